/*
 * Checks the rules that turn a bullet's flight into an angle, the angle into one of four damage
 * direction flags, and a weapon number into a picture name. The flags and pictures live in the
 * global Constants, so the tests write them there before calling the rule.
 */
#include "game/mission/game_manager.h"
#include "game/mission/kit_hooks.h"
#include "game/state/constants.h"

#include "tests/support/scene_test.h"

#include <gtest/gtest.h>

namespace mordane
{
namespace
{

struct Flags
{
    bool front, back, left, right;
    // Compares all four flags, so a case also fails when an extra flag is raised.
    bool operator==(const Flags&) const = default;
};

Flags RaisedFor(float f)
{
    Constants& c = Constants::Get();
    // Clears what the previous case left, because the flags are shared.
    c.frontDamage = c.backDamage = c.leftDamage = c.rightDamage = false;
    RaiseDirectionalFlag(f);
    return {c.frontDamage, c.backDamage, c.leftDamage, c.rightDamage};
}

using DirectionalHitFlags = test::SceneTest;

TEST_F(DirectionalHitFlags, BandsAndTheirExclusiveBounds)
{
    struct Case
    {
        float f;
        Flags expected;
    };
    // Front, right, back and left lie around 0, 90, 180 and 270, but those exact angles raise
    // nothing, nor do the gaps between bands. For example, 43.9 is still front, while 44 and 45
    // are neither front nor right.
    const Case cases[] = {
        {0.0f, {false, false, false, false}},  {10.0f, {true, false, false, false}},
        {43.9f, {true, false, false, false}},  {44.0f, {false, false, false, false}},
        {44.5f, {false, false, false, false}}, {45.0f, {false, false, false, false}},
        {60.0f, {false, false, false, true}},  {90.0f, {false, false, false, false}},
        {90.5f, {false, false, false, false}}, {100.0f, {false, false, false, true}},
        {134.0f, {false, false, false, false}}, {150.0f, {false, true, false, false}},
        {180.0f, {false, false, false, false}}, {200.0f, {false, true, false, false}},
        {224.5f, {false, false, false, false}}, {250.0f, {false, false, true, false}},
        {270.0f, {false, false, false, false}}, {300.0f, {false, false, true, false}},
        {314.5f, {false, false, false, false}}, {315.0f, {false, false, false, false}},
        {359.0f, {true, false, false, false}},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(RaisedFor(c.f), c.expected) << "f = " << c.f;
    }
}

TEST_F(DirectionalHitFlags, AngleFromTheBulletsFlight)
{
    const Vector3 facing{0, 0, 1};
    // Flying the way the player faces: it came from behind, f = 180 (no flag).
    EXPECT_NEAR(BulletHitAngle(facing, {0, 0, 1}, {0, 1, 5}), 180.0f, 1e-3f);
    // Flying at the player's face: f = 0 (no flag).
    EXPECT_NEAR(BulletHitAngle(facing, {0, 0, -1}, {0, 1, 5}), 0.0f, 1e-3f);
    // Across the player's path: the sign of the side picks 90 or 270.
    const float a = BulletHitAngle(facing, {1, 0, 0}, {0, 1, 5});
    const float b = BulletHitAngle(facing, {-1, 0, 0}, {0, 1, 5});
    // Opposite flights mirror each other, so their angles add up to a full turn. The next check
    // accepts either side as 90.
    EXPECT_NEAR(a + b, 360.0f, 1e-3f);
    EXPECT_TRUE((std::fabs(a - 90.0f) < 1e-3f && std::fabs(b - 270.0f) < 1e-3f) ||
                (std::fabs(a - 270.0f) < 1e-3f && std::fabs(b - 90.0f) < 1e-3f));
    for (float f : {a, b, BulletHitAngle(facing, Normalized({1, 0, -1}), {3, 1, 2})})
    {
        EXPECT_GE(f, 0.0f);
        // A full turn must come out as 0, not 360.
        EXPECT_LT(f, 360.0f);
    }
}

using WeaponPictureRule = test::SceneTest;

TEST_F(WeaponPictureRule, EntryForEachWeaponNumber)
{
    for (int i = 0; i < Constants::kWeaponPictureCount; ++i)
    {
        // Each entry's text holds its own index, so a wrong lookup shows which entry was read.
        Constants::Get().gunsImagesArray[static_cast<std::size_t>(i)] = "gun" + std::to_string(i);
    }
    struct Case
    {
        int weapon;
        std::string picture;
    };
    // Weapon n uses entry n - 1, so 5 gives "gun4". Zero shares the eleventh entry with weapon 11,
    // and 12 and -1 lie outside the range and get no picture.
    const Case cases[] = {{1, "gun0"}, {5, "gun4"}, {11, "gun10"}, {0, "gun10"}, {12, ""}, {-1, ""}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(GameManager::WeaponPicture(c.weapon), c.picture) << "weapon " << c.weapon;
    }
}

} // namespace
} // namespace mordane
