#pragma once
// Camera shake, on the main camera. Anyone (an explosion, a heavy hit) raises the shared
// strength; the camera jitters around its rest position while it decays back to zero.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/session.h"

namespace mordane
{

class ScreenShake : public Component
{
  public:
    // Metres of jitter at the moment; decays by `decayPerSecond` each second. One for the game
    // session, shared by every camera so effect scripts need no reference to one.
    static float& shakeStrength() { return Session::Get<Shared>().strength; }

    float decayPerSecond = 1.5f;
    float maxOffsetMetres = 0.25f;

    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;

    // Raises the strength to at least `strength` (a shake never weakens a stronger one).
    static void Shake(float strength);

  private:
    struct Shared
    {
        float strength = 0.0f;
    };
    Vector3 restPosition_{0.0f};
    Vector3 appliedOffset_{0.0f};
};

} // namespace mordane
