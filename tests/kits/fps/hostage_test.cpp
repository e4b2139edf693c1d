/*
 * Checks how a ZoneTrigger frees a hostage when the player stands in it, and how NpcHealth reports
 * the hostage's death. The fixture places a hostage well away from the trigger box and counts
 * rescues through the hostageRescued hook, so the tests watch the count while walkers stand in the
 * box. A rescue sets the follower walking to the zone's destination. The death test records the
 * order of the events and the state of the voice and follower at each one.
 */
#include "kits/fps/fps_hooks.h"
#include "tests/support/scene_test.h"

#include "engine/audio/audio_clips.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_names.h"
#include "engine/core/tags.h"
#include "engine/physics/character_controller.h"
#include "kits/fps/npc_body_part.h"
#include "kits/fps/npc_follower.h"
#include "kits/fps/npc_health.h"
#include "kits/fps/zone_trigger.h"

#include <string>
#include <vector>

namespace mordane::test
{
namespace
{

class HostageTest : public SceneTest
{
  protected:
    void SetUp() override
    {
        Floor();
        GameObject* h = GameObject::Create("Hostage");
        // The hostage stands at x = 10, outside the trigger, which reaches from -1.5 to 1.5 in x
        // and z, so it cannot set off its own rescue.
        h->tag = "npcMove";
        h->transform().SetPosition({10.0f, 0.0f, 0.0f});
        voice = h->AddComponent<AudioSource>();
        follower = h->AddComponent<NpcFollower>();
        follower->voiceSource = voice;
        health = h->AddComponent<NpcHealth>();
        hostage = h;

        trigger = Box("Rescue Trigger", {0.0f, 1.0f, 0.0f}, {3.0f, 2.0f, 3.0f}, layers::kIgnoreRaycast);
        trigger->GetComponent<BoxCollider>()->SetIsTrigger(true);
        zone = trigger->AddComponent<ZoneTrigger>();
        zone->npcToMove = follower;
        zone->destination = {10.0f, 0.0f, 8.0f};
        zone->voiceSounds.push_back(AudioClips::Get(clips::kHostageVoice));

        // The follower must already be marked as followed and be moving when the hook runs, so
        // game code called from it sees a rescue under way.
        FpsHooks::Get().hostageRescued.Add(
            [this](ZoneTrigger& z, NpcFollower& f)
            {
                EXPECT_EQ(&z, zone);
                EXPECT_EQ(&f, follower);
                EXPECT_TRUE(f.followed && f.moving());
                ++rescues;
            });
    }

    // Makes a body that the trigger can notice, with its feet at the given point; the tag is what
    // sets the player apart from the others.
    GameObject* Walker(const std::string& name, const std::string& tag, const Vector3& at)
    {
        GameObject* o = GameObject::Create(name);
        o->tag = tag;
        o->transform().SetPosition(at);
        auto* cc = o->AddComponent<CharacterController>();
        cc->SetHeight(1.8f);
        cc->SetRadius(0.4f);
        cc->SetCenter({0.0f, 0.9f, 0.0f});
        return o;
    }

    GameObject* hostage = nullptr;
    AudioSource* voice = nullptr;
    NpcFollower* follower = nullptr;
    NpcHealth* health = nullptr;
    GameObject* trigger = nullptr;
    ZoneTrigger* zone = nullptr;
    int rescues = 0;
};

TEST_F(HostageTest, PlayerStandingInTheTriggerRescuesOnce)
{
    GameObject* next = GameObject::Create("Next Trigger");
    next->SetActive(false);
    zone->nextTrigger = next;
    GameObject* player = Walker("Player", tags::kPlayer, {0.0f, 0.0f, -6.0f});
    Frames(2);
    EXPECT_EQ(rescues, 0);
    for (int i = 0; i < 60; ++i)
    {
        // Sixty steps of 0.1 bring the player from z = -6 to the middle of the box. The capsule's
        // edge reaches the box at about z = -1.9, some 41 steps in, so the player is inside for
        // many frames and the count must still be 1. The small downward part keeps the controller
        // pressed to the floor.
        player->GetComponent<CharacterController>()->Move({0.0f, -0.05f, 0.1f});
        Frames(1);
    }
    EXPECT_EQ(rescues, 1);
    EXPECT_TRUE(zone->fired());
    EXPECT_TRUE(next->activeSelf());
    EXPECT_TRUE(sound().WasPlayed(clips::kHostageVoice));
    // The hostage walks off towards its destination.
    Seconds(5.0f);
    // The player has been standing in the trigger the whole time, and the rescue is not repeated.
    EXPECT_EQ(rescues, 1);
    EXPECT_GT(hostage->transform().position().z, 6.0f);
    Seconds(3.0f);
    EXPECT_FALSE(follower->moving());
    EXPECT_LT(Distance(hostage->transform().position(), zone->destination), 0.6f);
}

TEST_F(HostageTest, OthersInTheTriggerRescueNobody)
{
    Walker("Enemy", "Flesh", {0.0f, 0.0f, 0.0f});
    // This one carries the same tag as the hostage itself, and still does not count as a rescuer.
    Walker("Another Hostage", "npcMove", {0.5f, 0.0f, 0.5f});
    Seconds(1.0f);
    EXPECT_EQ(rescues, 0);
    EXPECT_FALSE(follower->followed);
}

TEST_F(HostageTest, NoRescueOfADisabledOrAlreadyFollowingHostage)
{
    follower->SetEnabled(false);
    // The player starts inside the box and never leaves it. The rescue at the end therefore shows
    // that the zone keeps checking while someone stays inside, and that the refusals before it did
    // not use the zone up.
    GameObject* player = Walker("Player", tags::kPlayer, {0.0f, 0.0f, 0.0f});
    Seconds(0.5f);
    EXPECT_EQ(rescues, 0);
    follower->SetEnabled(true);
    follower->followed = true;
    Seconds(0.5f);
    EXPECT_EQ(rescues, 0);
    follower->followed = false;
    Seconds(0.5f);
    EXPECT_EQ(rescues, 1);
    (void)player;
}

TEST_F(HostageTest, DeathRaisesTheEventStopsTheVoiceThenTellsTheGameOnce)
{
    std::vector<std::string> order;
    // Each entry notes whether the voice was playing at that moment, so one list proves both the
    // order of the events and when the voice stops.
    health->died.Add([&](NpcHealth&) { order.push_back(voice->isPlaying() ? "died, voice on" : "died"); });
    FpsHooks::Get().npcKilled.Add(
        [&](NpcHealth& h)
        {
            order.push_back(voice->isPlaying() ? "killed, voice on" : "killed");
            EXPECT_EQ(&h, health);
            EXPECT_TRUE(follower->enabled()); // the kit's own death handling comes after
        });
    voice->clip = AudioClips::Get(clips::kHostageVoice);
    // A looping clip does not end by itself, so silence later on can only come from the death.
    voice->loop = true;
    voice->Play();
    Frames(1);

    GameObject* head = Box("Head", {10.0f, 1.6f, 0.0f}, {0.2f, 0.2f, 0.2f}, layers::kNpcDamage);
    head->transform().SetParent(&hostage->transform());
    auto* part = head->AddComponent<NpcBodyPart>();
    part->damageMultiplier = 3.0f;
    // The multiplier turns 20 into 60, which leaves 40 hit points. The part passes the damage on
    // to the NpcHealth of the object it hangs from.
    part->ApplyDamage(20.0f, vec3::forward, vec3::zero, nullptr, true, false);
    EXPECT_FLOAT_EQ(health->hitPoints, 40.0f);
    EXPECT_TRUE(order.empty());
    part->ApplyDamage(20.0f, vec3::forward, vec3::zero, nullptr, true, false);
    // The second hit of 60 kills; this third one lands on a dead hostage and must add nothing to
    // the list.
    part->ApplyDamage(20.0f, vec3::forward, vec3::zero, nullptr, true, false);
    EXPECT_EQ(order, (std::vector<std::string>{"died, voice on", "killed"}));
    EXPECT_TRUE(health->dead());
    EXPECT_FALSE(follower->enabled());
    EXPECT_TRUE(health->lastHitByPlayer());
    // The body stays long enough for the game's delayed reaction.
    Seconds(3.0f);
    EXPECT_NE(GameObject::Find("Hostage"), nullptr);
    // The wait comes on top of the 3 seconds already passed, so the body has to go somewhere
    // between 3 seconds and bodyRemoveDelay + 3.
    Seconds(health->bodyRemoveDelay);
    EXPECT_EQ(GameObject::Find("Hostage"), nullptr);
}

} // namespace
} // namespace mordane::test
