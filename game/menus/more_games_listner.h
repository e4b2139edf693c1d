#pragma once
// The other games of the same maker ("Menus/MoreGamesPanel"), on its panel's root: each game
// button opens that game's store page; CloseMoreGames closes the panel. The games are the
// store settings' (AppStore::Settings().otherGames), numbered from 1.
#include "engine/core/component.h"

namespace mordane
{

class MoreGamesListner final : public Component
{
  public:
    void CloseMoreGames();
    void OpenGame(int number);
};

} // namespace mordane
