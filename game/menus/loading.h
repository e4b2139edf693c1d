#pragma once
// The loading panel ("Menus/Loading"): before its first frame it loads the scene whose number is
// Constants::Get().sceneToLoad. The restart buttons and the story start use it.
#include "engine/core/component.h"

namespace mordane
{

class Loading final : public Component
{
  public:
    void Start() override;
};

} // namespace mordane
