#pragma once
// The effects test scene's box spawner: each tap drops one of `boxes` near `emitter`, turned at
// random, to be blown up or cleared away (ClearScene).
#include "engine/core/handle.h"
#include "engine/ui/pointer_handler.h"

#include <vector>

namespace mordane
{

struct Template;
class Transform;

class BoxEmitter final : public PointerHandler
{
  public:
    // Boxes land this far (whole metres, the top excluded) from the emitter along x and z.
    static constexpr int kScatterMin = -4;
    static constexpr int kScatterMax = 4;

    std::vector<const Template*> boxes;
    Handle<Transform> emitter;

    BoxEmitter() : PointerHandler(pointer_events::kPress) {}

    void OnPointerDown(const PointerEventData& e) override;

    // What a tap does; returns the new box (nullptr when there is nothing to drop or nowhere).
    GameObject* EmitBox();
};

} // namespace mordane
