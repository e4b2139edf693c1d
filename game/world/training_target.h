#pragma once
// A plate on a post at the training ground's range. A shot knocks it flat on its hinge with a
// flash and counts for the range; it stands back up a few seconds later. Shots at a plate that
// is down count for nothing.
#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/graphics/mesh_renderer.h"
#include "kits/arms/shot_receiver.h"

namespace mordane
{

class Transform;

class TrainingTarget final : public Component, public ShotReceiver
{
  public:
    Handle<Transform> hinge;   // turned about its own X to lay the plate down
    Handle<MeshRenderer> face; // lit up by a hit
    float fallDegrees = 85.0f; // backwards, away from the shooter
    float fallSeconds = 0.18f;
    float downSeconds = 3.0f; // lying flat before it rises again
    float riseSeconds = 0.5f;
    float flashSeconds = 0.15f;
    Color flashColor{1.0f, 0.85f, 0.35f, 1.0f};

    void TakeShot(float damage, const Vector3& point, const Vector3& direction) override;

    bool down() const { return down_; }
    int hits() const { return hits_; }

  private:
    Coroutine KnockDownSequence();
    Coroutine FlashSequence();
    void Tilt(float degrees);

    bool down_ = false;
    int hits_ = 0;
};

} // namespace mordane
