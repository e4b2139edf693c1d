#pragma once
// A small level for the enemy's brain on top of the common scene: a floor, walls on demand, a
// player (tag "Player", capsule on the player layer, PlayerVitals, a head camera) and stock soldiers.
#include "engine/core/tags.h"
#include "engine/physics/character_controller.h"
#include "kits/ai/ai_hooks.h"
#include "kits/ai/npc_brain.h"
#include "kits/ai/soldier_rig.h"
#include "kits/fps/fps_hooks.h"
#include "kits/fps/player_vitals.h"
#include "tests/support/scene_test.h"

namespace mordane::test
{

class AiTest : public SceneTest
{
  protected:
    AiTest() { Wall({0.0f, -0.5f, 0.0f}, {200.0f, 1.0f, 200.0f}, "Ground"); }

    static GameObject* Wall(const Vector3& centre, const Vector3& size, const char* name = "Wall")
    {
        return Box(name, centre, size);
    }

    // The player stands at `feet`, facing +Z; its head camera is 1.6 m up.
    static PlayerVitals* Player(const Vector3& feet)
    {
        GameObject* p = GameObject::Create("Player");
        p->tag = tags::kPlayer;
        p->layer = layers::kPlayer;
        p->transform().SetPosition(feet);
        auto* cc = p->AddComponent<CharacterController>();
        cc->SetHeight(1.8f);
        cc->SetRadius(0.4f);
        cc->SetCenter({0.0f, 0.9f, 0.0f});
        GameObject* camera = GameObject::Create("Main Camera", &p->transform());
        camera->tag = tags::kMainCamera;
        camera->transform().SetLocalPosition({0.0f, 1.6f, 0.0f});
        return p->AddComponent<PlayerVitals>();
    }

    // A stock soldier at `feet` facing `yawDegrees`; `tune` sets its brain before it wakes.
    template <class F> NpcBrain* Enemy(const Vector3& feet, float yawDegrees, F&& tune)
    {
        engine.BeginBuild();
        SoldierRig rig = SoldierRig::Build();
        rig.root->transform().SetPositionAndRotation(feet, Euler(0.0f, yawDegrees, 0.0f));
        tune(*rig.brain);
        engine.EndBuild();
        return rig.brain;
    }
    NpcBrain* Enemy(const Vector3& feet, float yawDegrees)
    {
        return Enemy(feet, yawDegrees, [](NpcBrain&) {});
    }
};

// Degrees between where the brain's body faces and the flat direction to `point`.
inline float FacingError(const NpcBrain& brain, const Vector3& point)
{
    Vector3 to = point - brain.transform().position();
    to.y = 0.0f;
    Vector3 f = brain.transform().forward();
    f.y = 0.0f;
    return Angle(f, to);
}

} // namespace mordane::test
