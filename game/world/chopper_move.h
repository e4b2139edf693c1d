#pragma once
// Flies its object (the chopper) straight at MoveTowards at up to moveSpeed, in game time, and
// parks on it. The destination may move; the chopper follows it.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace mordane
{

class Transform;

class chopperMove final : public Component
{
  public:
    Handle<Transform> MoveTowards;
    float moveSpeed = 0.0f; // units per second

    void Update() override;
};

} // namespace mordane
