/*
 * Checks what using a KitPickup does: whether the item is taken, which sound plays and whether the
 * object goes away. Food and health items first try to serve the player's vitals; if those have no
 * need, or the item is a plain one, the game's pickupUsed hook decides by its answer. The tests
 * count the hook calls to tell the two paths apart. Use() is called directly except in the last
 * test, where a walking player sets it off through the item's trigger.
 */
#include "kits/fps/fps_hooks.h"
#include "tests/support/scene_test.h"

#include "engine/audio/clip_names.h"
#include "engine/core/tags.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/sphere_collider.h"
#include "kits/fps/kit_pickup.h"
#include "kits/fps/player_vitals.h"

#include <optional>
#include <string>

namespace mordane::test
{
namespace
{

class KitPickupTest : public SceneTest
{
  protected:
    void SetUp() override
    {
        player = GameObject::Create("Player");
        player->tag = tags::kPlayer;
        vitals = player->AddComponent<PlayerVitals>();
    }

    // The item lies 5 units ahead of the player with a reach of 1, so the two do not touch until a
    // test moves the player.
    KitPickup* Item(const std::string& name, KitPickupKind kind = KitPickupKind::Item)
    {
        GameObject* o = GameObject::Create(name);
        o->transform().SetPosition({0.0f, 0.0f, 5.0f});
        auto* reach = o->AddComponent<SphereCollider>();
        reach->SetRadius(1.0f);
        reach->SetIsTrigger(true);
        auto* pickup = o->AddComponent<KitPickup>();
        pickup->kind = kind;
        return pickup;
    }

    GameObject* player = nullptr;
    PlayerVitals* vitals = nullptr;
};

struct AnswerCase
{
    const char* label;
    std::optional<bool> answer; // none: no handler registered
    bool taken;
};

TEST_F(KitPickupTest, TheGamesAnswerDecidesSoundAndRemoval)
{
    const AnswerCase cases[] = {
        {"no handler", std::nullopt, false},
        {"game takes it", true, true},
        {"game leaves it", false, false},
    };
    for (const AnswerCase& c : cases)
    {
        // The hooks and the sound log outlive a pass of the loop; without this reset a case would
        // also see the handler and sounds of the one before.
        FpsHooks::Get() = {};
        sound().ClearLog();
        int asked = 0;
        if (c.answer)
        {
            FpsHooks::Get().pickupUsed.Add(
                [&asked, &c](KitPickup& p)
                {
                    ++asked;
                    EXPECT_EQ(p.gameObject().name, "File(Clone)");
                    return *c.answer;
                });
        }
        KitPickup* pickup = Item("File(Clone)");
        // With no handler the item counts as refused, exactly as if the game had answered no.
        EXPECT_EQ(pickup->Use(*player), c.taken) << c.label;
        EXPECT_EQ(asked, c.answer ? 1 : 0);
        EXPECT_EQ(sound().WasPlayed(clips::kPickup), c.taken) << c.label;
        EXPECT_EQ(sound().WasPlayed(clips::kEmpty), !c.taken) << c.label;
        // A taken item is looked for after a frame has run, since its removal need not be finished
        // when Use() returns.
        Frames(1);
        EXPECT_EQ(GameObject::Find("File(Clone)") == nullptr, c.taken) << c.label;
        if (!c.taken)
        {
            // A refused item is still in the scene and would be found by name in the next pass, so
            // it has to go at once.
            DestroyImmediate(&pickup->gameObject());
        }
    }
}

TEST_F(KitPickupTest, KeepingTheItemWhenRemoveOnUseIsOff)
{
    FpsHooks::Get().pickupUsed.Add([](KitPickup&) { return true; });
    KitPickup* pickup = Item("Newspaper(Clone)");
    pickup->removeOnUse = false;
    EXPECT_TRUE(pickup->Use(*player));
    Frames(1);
    EXPECT_NE(GameObject::Find("Newspaper(Clone)"), nullptr);
    EXPECT_TRUE(sound().WasPlayed(clips::kPickup));
}

TEST_F(KitPickupTest, FoodFeedsOnlyAHungryPlayerElseTheGameIsAsked)
{
    int asked = 0;
    FpsHooks::Get().pickupUsed.Add(
        [&](KitPickup&)
        {
            ++asked;
            return false;
        });
    KitPickup* food = Item("Ration", KitPickupKind::Food);
    food->foodPoints = 30.0f;
    // The kit has no use for the food yet, so the game is asked, and its refusal leaves the item
    // in place for the second try.
    EXPECT_FALSE(food->Use(*player)); // hunger off by default
    EXPECT_EQ(asked, 1);

    vitals->usePlayerHunger = true;
    vitals->hungerPoints = 50.0f;
    vitals->hitPoints = 50.0f;
    EXPECT_TRUE(food->Use(*player));
    EXPECT_EQ(asked, 1);
    // Hunger points count up with hunger: 30 points of food bring 50 down to 20. The hook count
    // stays at 1 because the kit dealt with this use itself.
    EXPECT_FLOAT_EQ(vitals->hungerPoints, 20.0f);
    EXPECT_GT(vitals->hitPoints, 50.0f);
}

TEST_F(KitPickupTest, HealthPickupHealsAHurtPlayerAndIsLeftAtFullHealth)
{
    int asked = 0;
    FpsHooks::Get().pickupUsed.Add(
        [&](KitPickup&)
        {
            ++asked;
            return false;
        });
    KitPickup* medkit = Item("Health Pickup", KitPickupKind::Health);
    medkit->healthPoints = 25.0f;
    // At full health the medkit falls through to the game, which refuses it; at 60 it heals to 85
    // without asking.
    EXPECT_FALSE(medkit->Use(*player));
    EXPECT_EQ(asked, 1);
    vitals->hitPoints = 60.0f;
    EXPECT_TRUE(medkit->Use(*player));
    EXPECT_FLOAT_EQ(vitals->hitPoints, 85.0f);
    EXPECT_EQ(asked, 1);
}

TEST_F(KitPickupTest, WalkingIntoTheItemUsesIt)
{
    int asked = 0;
    FpsHooks::Get().pickupUsed.Add(
        [&](KitPickup&)
        {
            ++asked;
            return true;
        });
    Item("Birefcase Silver(Clone)");
    auto* cc = player->AddComponent<CharacterController>();
    cc->SetHeight(1.8f);
    cc->SetRadius(0.4f);
    cc->SetCenter({0.0f, 0.9f, 0.0f});
    Frames(1);
    // The capsule of radius 0.4 meets the item's reach near z = 3.7, about 37 steps in, so 60
    // steps leave room to spare. The loop stops at the first call.
    for (int i = 0; i < 60 && asked == 0; ++i)
    {
        cc->Move({0.0f, 0.0f, 0.1f});
        Frames(1);
    }
    EXPECT_EQ(asked, 1);
    // The player stays within reach for these frames, so a repeated use would show up in the
    // count.
    Frames(5);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(GameObject::Find("Birefcase Silver(Clone)"), nullptr);
}

} // namespace
} // namespace mordane::test
