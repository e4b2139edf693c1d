#pragma once
// A land mine: its trigger volume sets it off when the player or an NPC steps on it (after it
// has armed), and so does any damage. The blast itself is the KitExplosive on the same object.
#include "engine/core/component.h"

namespace mordane
{

class Collider;

class KitMine : public Component
{
  public:
    float armSeconds = 1.0f;    // game time after it appears before a step sets it off
    float triggerDelay = 0.35f; // the click before the blast

    void Update() override;
    void OnTriggerEnter(Collider& other) override;

    void ApplyDamage(float amount);
    bool armed() const { return age_ >= armSeconds; }
    bool triggered() const { return triggered_; }

  private:
    void SetOff(float delaySeconds);
    float age_ = 0.0f;
    bool triggered_ = false;
};

} // namespace mordane
