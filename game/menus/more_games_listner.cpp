/*
 * Closes the other-games panel, or opens the store page of the game whose number a button passes
 * in.
 */
#include "game/menus/more_games_listner.h"

#include "game/menus/menu_sounds.h"

#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "kits/platform/app_store.h"

#include <string>

namespace mordane
{

void MoreGamesListner::CloseMoreGames()
{
    Destroy(&gameObject());
}

void MoreGamesListner::OpenGame(int number)
{
    PlayMenuSound(clips::kButtonClick);
    const auto& games = AppStore::Settings().otherGames;
    // Number 1 opens games[0]. Zero, negatives and numbers past the list's end are logged and go
    // no further.
    if (number < 1 || number > static_cast<int>(games.size()))
    {
        Log::Warning("No other game number " + std::to_string(number) + " in the store settings");
        return;
    }
    AppStore::OpenDetails(games[static_cast<std::size_t>(number - 1)].id);
}

} // namespace mordane
