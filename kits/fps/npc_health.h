#pragma once
// A hostage's health. Its body parts forward their hits here. When the hit points reach zero the
// hostage dies once: its own death event, its voice stops, the game hears of it (FpsHooks::
// npcKilled), then the body slumps and is removed after `bodyRemoveDelay` seconds.
#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/hook_point.h"
#include "kits/fps/npc_damage_receiver.h"

namespace mordane
{

class NpcHealth : public Component, public NpcDamageReceiver
{
  public:
    float hitPoints = 100.0f;
    // Long enough for the game's own delayed reaction to a death (it schedules on this component).
    float bodyRemoveDelay = 10.0f;
    // Raised once, at death, before anything else happens.
    HookPoint<NpcHealth&> died;

    void ApplyDamage(float amount, const Vector3& attackDir, const Vector3& attackerPosition,
                     Transform* attacker, bool byPlayer, bool explosion, NpcBodyPart* hitBody = nullptr,
                     float bodyForce = 0.0f);
    void TakeNpcDamage(float amount, const Vector3& attackDir, const Vector3& attackerPosition,
                       Transform* attacker, bool byPlayer, bool explosion, NpcBodyPart* hitBody,
                       float bodyForce) override;

    bool dead() const { return dead_; }
    bool npcDead() const override { return dead_; }
    // Who dealt the last damage: the player, or something else (an enemy, a blast).
    bool lastHitByPlayer() const { return lastHitByPlayer_; }

    static constexpr float kSlumpSeconds = 0.7f;
    static constexpr float kPainSoundGapSeconds = 0.5f;

  private:
    void Die(const Vector3& attackDir);
    Coroutine SlumpSequence(Vector3 fallDir);

    bool dead_ = false;
    bool lastHitByPlayer_ = false;
    float nextPainSound_ = 0.0f;
};

} // namespace mordane
