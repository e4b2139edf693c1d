#pragma once
// The effects test scene's clear button: releasing a tap on it removes every box and every
// shrapnel fragment left lying about.
#include "engine/ui/pointer_handler.h"

namespace mordane
{

class ClearScene final : public PointerHandler
{
  public:
    static constexpr const char* kBoxTag = "box";
    static constexpr const char* kShrapnelTag = "shrapnel";

    ClearScene() : PointerHandler(pointer_events::kPress) {}

    void OnPointerUp(const PointerEventData& e) override;

    // What the release does.
    void ClearBoxesAndShrapnel();
};

} // namespace mordane
