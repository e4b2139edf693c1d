/*
 * Checks the stock soldier as it is built: which part a shot from the player strikes, which tags,
 * layers and names its objects carry, and whether it can stand and walk. Shots are plain raycasts
 * with a mask like that of the player's weapon, so the result depends on the layers given to the
 * root and to the body parts.
 */
#include "tests/kits/ai/soldiers.h"

#include "engine/physics/collider.h"
#include "kits/fps/npc_body_part.h"

namespace mordane::test
{
namespace
{

// What the player's weapon casts against: everything but the player and "Ignore Raycast".
constexpr LayerMask kPlayerShotMask = kDefaultRaycastLayers & ~LayerBit(layers::kPlayer);

struct ShotCase
{
    const char* name;
    float height;
    const char* part;
    float multiplier;
};

class SoldierShotTest : public AiTest, public ::testing::WithParamInterface<ShotCase>
{
};

// A shot from 10 m in front reaches the body part at that height, not the walking capsule.
TEST_P(SoldierShotTest, PlayerShotsLandOnBodyParts)
{
    const ShotCase& c = GetParam();
    Enemy(vec3::zero, 0.0f);
    // Gives the new colliders a frame to reach the physics scene before the ray is cast.
    Frames(1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, c.height, 10}, vec3::back, hit, 20.0f, kPlayerShotMask));
    GameObject& struck = hit.collider->gameObject();
    EXPECT_EQ(struck.name, c.part);
    EXPECT_EQ(struck.layer, layers::kNpcDamage);
    const auto* part = struck.GetComponent<NpcBodyPart>();
    // Stops the test here when the part is missing, since the lines below use the pointer.
    ASSERT_NE(part, nullptr);
    EXPECT_FLOAT_EQ(part->damageMultiplier, c.multiplier);
    EXPECT_NE(part->receiver(), nullptr);
}

// The chest shot expects an object named "Body", so a case's own name is not always the part's.
const ShotCase kShotCases[] = {
    {"Head", 1.62f, "Head", SoldierRig::kHeadMultiplier},
    {"Chest", 1.2f, "Body", SoldierRig::kBodyMultiplier},
    {"Legs", 0.4f, "Legs", SoldierRig::kLegMultiplier},
};

INSTANTIATE_TEST_SUITE_P(Shots, SoldierShotTest, ::testing::ValuesIn(kShotCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AiTest, OnlyTheRootCarriesTheEnemyTagAndTheGunIsNamedForTheGame)
{
    NpcBrain* b = Enemy(vec3::zero, 0.0f);
    Enemy({5, 0, 0}, 0.0f);
    // Two soldiers must give two objects. If body parts carried the tag as well, each soldier
    // would be counted several times.
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Flesh").size(), 2u) << "the mission counts enemies by it";
    // This layer is outside the shot mask, which is what lets a shot pass the walking capsule and
    // reach the parts.
    EXPECT_EQ(b->gameObject().layer, layers::kIgnoreRaycast);
    ASSERT_TRUE(b->gunObject);
    EXPECT_EQ(b->gunObject->name, SoldierRig::kGunName);
}

TEST_F(AiTest, SoldierStandsOnTheFloorAndWalksWithoutSnaggingOnItsOwnBody)
{
    NpcBrain* b = Enemy({0, 0.5f, 0}, 0.0f);
    Seconds(1.0f);
    EXPECT_NEAR(b->transform().position().y, 0.08f, 0.05f) << "settled on the floor";
    // Called once for a whole second: 2 m/s gives the 2 m expected below, and a body that caught
    // on its own colliders would fall short.
    b->mover().Walk(vec3::forward, 2.0f);
    Seconds(1.0f);
    EXPECT_NEAR(b->transform().position().z, 2.0f, 0.2f);
}

} // namespace
} // namespace mordane::test
