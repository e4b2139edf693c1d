#pragma once
// The 3D half of a sky screen (the choppers, the level wheel): a world object of its own, since
// the screen's canvas is no place for meshes. It stands where the menu scene's camera looks from
// the screen's first frame and goes with the screen.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace mordane
{

class GameObject;

class PreviewStageSky final : public Component
{
  public:
    Handle<GameObject> stage;

    void Start() override;
    void OnDestroy() override;
};

} // namespace mordane
