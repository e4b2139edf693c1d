/*
 * Checks how soldiers fire, how their bullets travel and hit, and how they die. A test places a
 * player and soldiers through the AiTest helpers, steps the game, and reads shot counts, hit
 * points or calls to the hooks. NpcBrain fires NpcBullet objects; a bullet that meets the player
 * calls bulletHitPlayer if it has a handler, and otherwise deals the damage itself. Damage to a
 * soldier goes to its brain, which calls its own died listeners and then the shared npcDied hook.
 * AiHooks is shared by the whole game, so a handler that holds locals by reference must not
 * outlive them.
 */
#include "tests/kits/ai/soldiers.h"

#include "engine/core/tags.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/physics/collider.h"
#include "kits/ai/ai_hit_zone.h"
#include "kits/ai/npc_bullet.h"
#include "kits/fps/npc_body_part.h"

#include <vector>

namespace mordane::test
{
namespace
{

class FiringTest : public AiTest
{
  protected:
    // A soldier at the origin facing +Z that fires dead on and stays put.
    NpcBrain* Marksman(float fireRate, int burstShots, float burstPause, float reaction = 0.0f)
    {
        return Enemy(vec3::zero, 0.0f,
                     [=](NpcBrain& b)
                     {
                         b.fireRate = fireRate;
                         b.burstShots = burstShots;
                         b.burstPauseSeconds = burstPause;
                         b.reactionDelay = reaction;
                         b.accuracy = 1.0f;
                         b.useCover = false;
                         // The tests here put the player 12 m away, so the soldier is already at
                         // the distance it wants and has no reason to walk.
                         b.preferredDistance = 12.0f;
                         b.strafeSpeed = 0.0f;
                     });
    }
    // Seconds until the first shot, then the shots in `window` seconds after it.
    std::pair<float, int> FirstShotAndCount(NpcBrain& b, float window)
    {
        // Gives up after 600 frames, 10 s at 60 frames a second, so a soldier that never fires
        // makes the test fail instead of hang.
        int frames = 0;
        while (b.shotsFired() == 0 && frames < 600)
        {
            Frames(1);
            ++frames;
        }
        // Shots up to and including the first firing frame are taken off, leaving those inside the
        // window.
        const int first = b.shotsFired();
        Seconds(window);
        return {static_cast<float>(frames) * kStep, b.shotsFired() - first};
    }
};

TEST_F(FiringTest, FiresAtItsFireRateInsideABurst)
{
    Player({0, 0, 12});
    // A burst of 1000 cannot end within the window, so no pause disturbs the rate: 5 shots a
    // second for 2 s make 10, give or take one for frame rounding.
    NpcBrain* b = Marksman(5.0f, 1000, 1.0f);
    const auto [first, shots] = FirstShotAndCount(*b, 2.0f);
    EXPECT_LT(first, 1.0f);
    EXPECT_NEAR(shots, 10, 1);
}

TEST_F(FiringTest, PausesBetweenBursts)
{
    Player({0, 0, 12});
    NpcBrain* b = Marksman(10.0f, 3, 1.0f);
    // Bursts of 3 at 0.1 s apart, 1 s between bursts: after the first shot, 2.5 s hold the rest
    // of the first burst (2), a full burst at 1.2 s and one more at 2.4 s.
    const auto [first, shots] = FirstShotAndCount(*b, 2.5f);
    // The expected count is 2 + 3 + 1 = 6, with one shot of slack either way for where the frames
    // fall.
    EXPECT_GE(shots, 5);
    EXPECT_LE(shots, 7);
}

TEST_F(FiringTest, WaitsItsReactionTimeBeforeTheFirstShot)
{
    Player({0, 0, 12});
    NpcBrain* quick = Marksman(5.0f, 3, 1.0f, 0.0f);
    const float quickFirst = FirstShotAndCount(*quick, 0.0f).first;
    // Silenced so that the first soldier takes no part while the second is timed.
    quick->SetEnabled(false);
    NpcBrain* slow = Enemy({3, 0, 0}, 0.0f,
                           [](NpcBrain& b)
                           {
                               b.reactionDelay = 1.5f;
                               b.useCover = false;
                           });
    const float slowFirst = FirstShotAndCount(*slow, 0.0f).first;
    // The time counts from the soldier's creation and so includes noticing the player. Both
    // soldiers need that, so the difference below isolates the 1.5 s delay, with 0.3 s of slack.
    EXPECT_GE(slowFirst, 1.5f);
    EXPECT_GE(slowFirst - quickFirst, 1.2f);
}

TEST_F(FiringTest, HoldsFireWithoutASightOfThePlayer)
{
    Player({0, 0, 12});
    // Centred 1.5 m up and 3 m high, the wall reaches from the ground to above head height,
    // halfway between the two.
    Wall({0, 1.5f, 6}, {6.0f, 3.0f, 0.4f});
    NpcBrain* b = Marksman(5.0f, 3, 0.5f);
    b->ApplyDamage(1.0f); // alerted, so it would fight if it could see
    Seconds(0.5f);
    ASSERT_EQ(b->state(), NpcState::Combat);
    // Stop drops the path it is already on, and zero speeds prevent a new one. Otherwise it could
    // walk round the wall and rightly open fire.
    b->mover().Stop();
    b->walkSpeed = b->runSpeed = 0.0f; // keep it behind the wall
    Seconds(2.0f);
    EXPECT_EQ(b->shotsFired(), 0);
}

TEST_F(FiringTest, BulletsScatterByAccuracy)
{
    // Bullets that miss a tiny target far away tell the spread; a perfect shot never misses.
    for (const float accuracy : {1.0f, 0.0f})
    {
        // A fixed seed makes the scatter the same on each run, so the hit count below is
        // repeatable.
        Random::InitState(11);
        Player({0, 0, 40});
        NpcBrain* b = Enemy(vec3::zero, 0.0f,
                            [=](NpcBrain& n)
                            {
                                n.accuracy = accuracy;
                                n.maxSpreadDegrees = 6.0f;
                                n.reactionDelay = 0.0f;
                                n.fireRate = 10.0f;
                                n.burstShots = 1000;
                                n.useCover = false;
                                // Sight must reach beyond the 40 m to the player or no shot is
                                // fired. Zero speeds below keep that distance from changing.
                                n.sightRange = 60.0f;
                                n.preferredDistance = 40.0f;
                                n.walkSpeed = n.runSpeed = n.strafeSpeed = 0.0f;
                            });
        int hits = 0;
        AiHooks::Get().bulletHitPlayer.Add([&](NpcBullet&, PlayerVitals&, const Vector3&) { ++hits; });
        Seconds(3.0f);
        // The count is read first, then a second is allowed for the bullets in the air to land.
        // The soldier goes on firing in that second, so hits may exceed this number, hence the "at
        // least" below.
        const int fired = b->shotsFired();
        Seconds(1.0f);
        ASSERT_GT(fired, 10);
        if (accuracy == 1.0f)
        {
            EXPECT_GE(hits, fired);
        }
        else
        {
            // A bullet 6 degrees off its line passes about 4.2 m to the side at 40 m (40 × tan
            // 6°), far wider than a man.
            EXPECT_LT(hits, fired * 3 / 4) << "6 degrees of scatter misses a man at 40 m often";
        }
        // The handler holds this pass's hit counter by reference, so it must go before the counter
        // does. The soldier and the player go too, leaving the next pass with just its own pair.
        AiHooks::Get() = {};
        b->SetEnabled(false);
        DestroyImmediate(GameObject::FindWithTag(tags::kPlayer));
    }
}

class BulletTest : public AiTest
{
  protected:
    NpcBullet* Fire(const Vector3& from, const Vector3& dir, float damage = 9.0f,
                    Transform* shooter = nullptr, float speed = NpcBullet::kDefaultSpeed)
    {
        // "Flesh" is the side the bullet fights for, the same as that of the soldiers made by
        // Enemy, which is why it passes through them. By default there is no shooter to ignore.
        return NpcBullet::Spawn(from, dir, damage, shooter, "Flesh", speed);
    }
};

TEST_F(BulletTest, HitOnThePlayerCallsTheHookOnceAndTheHookDealsTheDamage)
{
    PlayerVitals* vitals = Player({0, 0, 20});
    std::vector<Vector3> points;
    AiHooks::Get().bulletHitPlayer.Add(
        [&](NpcBullet& bullet, PlayerVitals& v, const Vector3& at)
        {
            EXPECT_EQ(&v, vitals);
            EXPECT_FLOAT_EQ(bullet.damage, 9.0f);
            points.push_back(at);
        });
    // The handle turns false once the bullet is destroyed, where a plain pointer would dangle.
    Handle<NpcBullet> bullet = Fire({0, 1.2f, 0}, vec3::forward);
    Seconds(1.0f);
    ASSERT_EQ(points.size(), 1u);
    // The player stands at 20 m and the capsule's front is 0.4 m nearer, so the point reported is
    // where the surface was met, not the player's centre.
    EXPECT_NEAR(points[0].z, 19.6f, 0.05f) << "on the front of the player's capsule";
    EXPECT_FLOAT_EQ(vitals->hitPoints, 100.0f) << "the handler deals the damage, not the bullet";
    EXPECT_FALSE(bullet) << "the bullet is gone";
}

TEST_F(BulletTest, WithoutAHandlerTheBulletDamagesThePlayerItself)
{
    PlayerVitals* vitals = Player({0, 0, 20});
    for (int i = 0; i < 3; ++i)
    {
        // The three start at x = -0.1, 0 and 0.1, side by side and all within the player's body.
        // Each takes 7, which leaves 79.
        Fire({0.1f * static_cast<float>(i - 1), 1.2f, 0}, vec3::forward, 7.0f);
    }
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(vitals->hitPoints, 100.0f - 3 * 7.0f);
}

TEST_F(BulletTest, FastBulletStopsAtAThinWallAndNeverTunnels)
{
    PlayerVitals* vitals = Player({0, 0, 20});
    Wall({0, 1.5f, 10}, {4.0f, 3.0f, 0.05f});
    int hits = 0;
    AiHooks::Get().bulletHitPlayer.Add([&](NpcBullet&, PlayerVitals&, const Vector3&) { ++hits; });
    // The first frame would carry the bullet from 0 to 15 m, over the 5 cm wall at 10 m, and the
    // next from 15 to 30 m, over the player. It has to test the whole path of a step, not just
    // where it ends.
    Handle<NpcBullet> bullet = Fire({0, 1.2f, 0}, vec3::forward, 9.0f, nullptr, 900.0f); // 15 m a frame
    Seconds(0.5f);
    EXPECT_EQ(hits, 0);
    EXPECT_FLOAT_EQ(vitals->hitPoints, 100.0f);
    EXPECT_FALSE(bullet);
}

TEST_F(BulletTest, FliesThroughItsShooterAndItsFriendsButNotOthers)
{
    PlayerVitals* vitals = Player({0, 0, 20});
    NpcBrain* shooter = Enemy({0, 0, 0}, 0.0f);
    Enemy({0, 0, 8}, 180.0f); // a friend in the way
    // Keeps the shooter from firing bullets of its own, which would upset the damage count. The
    // friend faces away from the player.
    shooter->SetEnabled(false);
    Frames(2);
    // From inside the shooter's own chest, through a friend, into the player.
    Fire({0, 1.15f, -0.1f}, vec3::forward, 5.0f, &shooter->transform());
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(vitals->hitPoints, 95.0f);

    // A soldier of another side is hit instead.
    Handle<NpcBullet> stopped = NpcBullet::Spawn({0, 1.15f, 1.0f}, vec3::forward, 5.0f, nullptr, "Rebels");
    Seconds(1.0f);
    // The hit points stay at the 95 left by the first bullet, so this one was stopped by a soldier
    // on the way.
    EXPECT_FALSE(stopped);
    EXPECT_FLOAT_EQ(vitals->hitPoints, 95.0f);
}

TEST_F(BulletTest, BulletThatHitsNothingIsRemovedAtItsRange)
{
    Handle<NpcBullet> bullet = Fire({0, 1.2f, 0}, vec3::up);
    // Range divided by speed is the flight time, plus 0.2 s of slack. Fired straight up, the
    // bullet meets nothing that could remove it sooner.
    Seconds(NpcBullet::kDefaultRangeMetres / NpcBullet::kDefaultSpeed + 0.2f);
    EXPECT_FALSE(bullet);
}

// A tracer passing by the eye is not drawn as a bar across the screen; further off it shows whole.
TEST_F(BulletTest, TracersAreHiddenByTheEyeAndFadeInAway)
{
    GameObject* eye = GameObject::Create("Eye");
    eye->tag = tags::kMainCamera;
    eye->transform().SetPosition({0.0f, 1.2f, 0.5f});
    eye->AddComponent<Camera>();
    struct Case
    {
        float z;
        bool drawn;
        float alpha;
    };
    // With the eye at z = 0.5 the distances are 0.5, 4.5 and 29.5 m: hidden, half faded in, and
    // solid. The nearest has its renderer switched off, not just an alpha of 0.
    for (const Case c : {Case{1.0f, false, 0.0f}, Case{5.0f, true, 0.5f}, Case{30.0f, true, 1.0f}})
    {
        // At a thousandth of a metre a second the bullet stays practically where it was put, so
        // the distance is the one in the table.
        NpcBullet* bullet = Fire({0.0f, 1.2f, c.z}, vec3::up, 1.0f, nullptr, 0.001f);
        Frames(1);
        const auto* mesh = bullet->GetComponent<MeshRenderer>();
        EXPECT_EQ(mesh->enabled(), c.drawn) << c.z;
        EXPECT_NEAR(mesh->color.a, c.alpha, 0.01f) << c.z;
        DestroyImmediate(&bullet->gameObject());
    }
}

TEST_F(AiTest, EnemyBulletsReachThePlayerThroughTheHook)
{
    Player({0, 0, 12});
    NpcBrain* b = Enemy(vec3::zero, 0.0f,
                        [](NpcBrain& n)
                        {
                            n.accuracy = 1.0f;
                            n.reactionDelay = 0.0f;
                            n.useCover = false;
                            n.walkSpeed = n.runSpeed = n.strafeSpeed = 0.0f;
                        });
    int calls = 0;
    AiHooks::Get().bulletHitPlayer.Add([&](NpcBullet&, PlayerVitals&, const Vector3&) { ++calls; });
    Seconds(3.0f);
    // Disabled first so that the shot count stands still while the last bullets land; then the two
    // numbers can be compared exactly.
    b->SetEnabled(false);
    Seconds(0.5f); // the bullets in the air land
    EXPECT_GT(b->shotsFired(), 3);
    EXPECT_EQ(calls, b->shotsFired()) << "one call for every bullet, every bullet hits";
}

class DeathTest : public AiTest
{
  protected:
    // Registered before the test body runs, so this handler comes ahead of those a test adds. The
    // state must already be Dead when the hook is called.
    void SetUp() override
    {
        AiHooks::Get().npcDied.Add(
            [this](NpcBrain& b)
            {
                ++deaths;
                EXPECT_EQ(b.state(), NpcState::Dead);
            });
    }
    int deaths = 0;
};

TEST_F(DeathTest, DiesOnceFallsAndIsRemovedAfterTheDelay)
{
    NpcBrain* b = Enemy(vec3::zero, 0.0f,
                        [](NpcBrain& n)
                        {
                            n.hitPoints = 30.0f;
                            n.bodyRemoveDelay = 3.0f;
                        });
    int ownListeners = 0;
    b->died.Add(
        [&](NpcBrain&)
        {
            ++ownListeners;
            EXPECT_EQ(deaths, 0) << "the object hears before the game";
        });
    Handle<GameObject> body(&b->gameObject());
    Frames(2);
    // 30 hit points less 20 leave 10, so the soldier lives; the second 20 overshoots. Death is
    // reported inside the ApplyDamage call, as no frame runs before the check.
    b->ApplyDamage(20.0f);
    EXPECT_EQ(deaths, 0);
    b->ApplyDamage(20.0f);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(ownListeners, 1);
    EXPECT_TRUE(b->isDead());
    b->ApplyDamage(50.0f);
    b->TakeNpcDamage(50.0f, vec3::forward, vec3::zero, nullptr, true, true, nullptr, 0.0f);
    EXPECT_EQ(deaths, 1) << "damage to a dead body calls nothing";

    // The colliders are off from the moment of death, before the fall has begun, so a body does
    // not shield those behind it.
    for (Collider* c : body->GetComponentsInChildren<Collider>(true))
    {
        EXPECT_FALSE(c->enabled()) << c->gameObject().name << " still blocks shots";
    }
    Seconds(NpcBrain::kFallSeconds + 0.1f);
    const Transform* model = body->transform().Find(SoldierRig::kModelName);
    ASSERT_NE(model, nullptr);
    EXPECT_GT(std::fabs(model->localEulerAngles().x - 360.0f), 60.0f) << "lying down";
    // Together with the step above this reaches 2.8 s after the death, and the next 0.4 s reaches
    // 3.2 s, on either side of the 3 s delay.
    Seconds(3.0f - NpcBrain::kFallSeconds - 0.3f);
    EXPECT_TRUE(body) << "still there just before the delay";
    Seconds(0.4f);
    EXPECT_FALSE(body);
    EXPECT_EQ(deaths, 1);
}

TEST_F(DeathTest, BodyPartDamageCountsItsMultiplier)
{
    Player({0, 0, 10});
    NpcBrain* b = Enemy(vec3::zero, 0.0f, [](NpcBrain& n) { n.hitPoints = 100.0f; });
    Frames(2);
    const Transform* head = b->transform().Find(SoldierRig::kModelName)->Find("Head");
    ASSERT_NE(head, nullptr);
    head->gameObject().GetComponent<NpcBodyPart>()->ApplyDamage(30.0f, vec3::back, {0, 1, 10}, nullptr, true,
                                                                false);
    // 30 damage took 60 of the 100 hit points, so the head counts double. The hit also alerts the
    // soldier.
    EXPECT_FLOAT_EQ(b->hitPoints, 40.0f);
    EXPECT_EQ(b->state(), NpcState::Alerted);
    // A hit zone forwards a plain amount.
    auto* zone = head->gameObject().AddComponent<AiHitZone>();
    // A multiplier of 1 passes the 40 on unchanged, which brings the remaining 40 to exactly 0,
    // and that already counts as dead.
    zone->damageMultiplier = 1.0f;
    zone->ApplyDamage(40.0f);
    EXPECT_EQ(deaths, 1);
}

TEST_F(DeathTest, NoDeathWhileTheBrainIsDisabledUntilItIsEnabledAgain)
{
    NpcBrain* b = Enemy(vec3::zero, 0.0f, [](NpcBrain& n) { n.hitPoints = 10.0f; });
    Frames(2);
    b->SetEnabled(false);
    // The damage is taken from the 10 hit points at once, but the death waits. Once enabled, the
    // brain notices within a frame and reports it without a further hit.
    b->ApplyDamage(25.0f);
    Seconds(1.0f);
    EXPECT_EQ(deaths, 0);
    EXPECT_FALSE(b->isDead());
    b->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(deaths, 1);
}

TEST_F(DeathTest, AHandlerDestroyingTheBodyAtOnceIsSafe)
{
    NpcBrain* b = Enemy(vec3::zero, 0.0f);
    AiHooks::Get().npcDied.Add([](NpcBrain& dead) { Destroy(&dead.gameObject()); });
    // Taken before the damage, because the brain's pointer may no longer be used once the body is
    // destroyed.
    Handle<GameObject> body(&b->gameObject());
    Frames(2);
    // The handler asks for the body's destruction while the brain is still inside its own death
    // code, which must cope with that and still report one death.
    b->ApplyDamage(1000.0f);
    Frames(2);
    EXPECT_FALSE(body);
    EXPECT_EQ(deaths, 1);
}

} // namespace
} // namespace mordane::test
