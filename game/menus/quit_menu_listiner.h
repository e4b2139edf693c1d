#pragma once
// The quit question ("Menus/QuitMenu"), on its panel's root: Yes ends the game, No takes this
// one question away (the back key may have opened several).
#include "engine/core/component.h"

namespace mordane
{

class QuitMenuListiner final : public Component
{
  public:
    void Yes();
    void No();
};

} // namespace mordane
