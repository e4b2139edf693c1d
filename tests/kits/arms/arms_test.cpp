// The simple arms: the guns and their trigger, the hide flag, switching, the view's kick and the
// mouse look with its ladder turn.
#include "tests/support/scene_test.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/time.h"
#include "engine/graphics/light.h"
#include "engine/input/input_names.h"
#include "engine/input/key_code.h"
#include "engine/physics/rigidbody.h"
#include "kits/arms/arms_selector.h"
#include "kits/arms/bob_animator.h"
#include "kits/arms/look_rotator.h"
#include "kits/arms/recoil_camera.h"
#include "kits/arms/shot_receiver.h"

#include <ostream>
#include <vector>

namespace mordane::test
{
namespace
{

namespace in = input_names;

// Stands in for anything that can be shot: it keeps every hit in the order received, so tests can
// compare what arrived with what the gun fired.
class Plate final : public Component, public ShotReceiver
{
  public:
    struct Shot
    {
        float damage;
        Vector3 point;
        Vector3 direction;
    };
    std::vector<Shot> shots;
    void TakeShot(float damage, const Vector3& point, const Vector3& direction) override
    {
        shots.push_back({damage, point, direction});
    }
};

class ArmsTest : public SceneTest
{
  protected:
    // The time scale is global, and a test may stop early on a failed assertion, so it is put back
    // here and not at the end of the test that changes it.
    ~ArmsTest() override { Time::timeScale = 1.0f; }

    void SetUp() override
    {
        // Everything up to EndBuild is put together before the components wake, so the selector
        // finds its recoil camera and its guns already in place.
        engine.BeginBuild();
        GameObject* eye = GameObject::Create("Eye");
        eye->transform().SetPosition({0.0f, 1.5f, 0.0f});
        arms = eye->AddComponent<ArmsSelector>();
        recoil = eye->AddComponent<RecoilCamera>();
        arms->recoilCamera = recoil;
        // The order matters: tests refer to the pistol as gun 0 and to the carbine as gun 1.
        for (const auto& [name, automatic, gap] :
             {std::tuple{"Pistol", false, 0.25f}, {"Carbine", true, 0.1f}})
        {
            GameObject* model = GameObject::Create(name, &eye->transform());
            model->transform().SetLocalPosition({0.2f, -0.2f, 0.4f});
            GameObject* flash = GameObject::Create("Flash", &model->transform());
            flash->AddComponent<Light>();
            ArmsGun gun;
            gun.name = name;
            gun.model = &model->transform();
            gun.muzzleFlash = flash;
            gun.automatic = automatic;
            gun.secondsBetweenShots = gap;
            gun.damage = automatic ? 20.0f : 30.0f;
            gun.recoil = 1.5f;
            arms->guns.push_back(gun);
        }
        // A plate ten metres ahead, at eye height.
        GameObject* target = Box("Target", {0.0f, 1.5f, 10.0f}, {2.0f, 2.0f, 0.2f});
        plate = target->AddComponent<Plate>();
        engine.EndBuild();
        Seconds(0.5f); // the first gun comes up
    }

    static void Hold(const char* button, bool down) { Input::SetVirtualButton(button, down); }
    // Runs one frame with the button down and one with it up, so that a second call counts as a
    // new press.
    void Press(const char* button)
    {
        Hold(button, true);
        Frame();
        Hold(button, false);
        Frame();
    }
    Transform& Model(int i) const { return *arms->guns[static_cast<std::size_t>(i)].model; }

    ArmsSelector* arms = nullptr;
    RecoilCamera* recoil = nullptr;
    Plate* plate = nullptr;
};

TEST_F(ArmsTest, AShotTellsWhatItHitAndKicksTheView)
{
    Press(in::kFire1);
    ASSERT_EQ(plate->shots.size(), 1u);
    EXPECT_FLOAT_EQ(plate->shots[0].damage, 30.0f);
    // The plate's centre is at 10 m and it is 0.2 m thick, so the near face is at 9.9.
    EXPECT_NEAR(plate->shots[0].point.z, 9.9f, 0.01f) << "its near face";
    EXPECT_NEAR(plate->shots[0].direction.z, 1.0f, 1e-4f);
    EXPECT_EQ(arms->shotsFired(), 1);
    // Below the gun's recoil of 1.5, because the kick may already have begun to settle in the two
    // frames of the press.
    EXPECT_GT(recoil->kickUp(), 1.0f);
    EXPECT_TRUE(arms->guns[0].muzzleFlash->GetComponent<Light>()->enabled());
    Seconds(0.2f);
    EXPECT_FALSE(arms->guns[0].muzzleFlash->GetComponent<Light>()->enabled()) << "a moment's flash";
}

struct TriggerCase
{
    const char* what;
    int gun;
    float holdSeconds;
    int shots;
};

// GoogleTest finds this by its name and argument type and uses it to describe a case in its
// output, where it would otherwise print raw bytes.
void PrintTo(const TriggerCase& c, std::ostream* os)
{
    *os << c.what;
}

class TriggerTest : public ArmsTest, public ::testing::WithParamInterface<TriggerCase>
{
};

TEST_P(TriggerTest, HoldingTheTrigger)
{
    const TriggerCase& c = GetParam();
    arms->Select(c.gun);
    // Waits for the chosen gun to come up, since it does not fire on the way.
    Seconds(0.5f);
    Hold(in::kFire1, true);
    Seconds(c.holdSeconds);
    Hold(in::kFire1, false);
    // One second at 0.1 s between shots makes ten, and the first shot at the start of the hold can
    // add one more, so the count may be off by one.
    EXPECT_NEAR(arms->shotsFired(), c.shots, 1);
    // Every shot counted by the selector must also have reached the plate.
    EXPECT_EQ(static_cast<int>(plate->shots.size()), arms->shotsFired());
}

INSTANTIATE_TEST_SUITE_P(Guns, TriggerTest,
                         ::testing::Values(TriggerCase{"a pistol shoots once a press", 0, 1.0f, 1},
                                           TriggerCase{"a carbine keeps firing at its rate", 1, 1.0f, 10}));

TEST_F(ArmsTest, HiddenArmsSinkAndHoldTheirFire)
{
    const float restY = Model(0).localPosition().y;
    arms->hideweapons = true;
    Seconds(0.5f);
    // Pressed only after the arms have had time to sink fully, so this covers the hidden state and
    // not the way down.
    Press(in::kFire1);
    EXPECT_EQ(arms->shotsFired(), 0);
    EXPECT_FLOAT_EQ(arms->lowered(), 1.0f);
    // Fully lowered means the whole drop is taken off the resting height, which was read before
    // hiding.
    EXPECT_NEAR(Model(0).localPosition().y, restY - arms->hiddenDropMetres, 1e-4f);

    arms->hideweapons = false;
    Seconds(0.5f);
    EXPECT_NEAR(Model(0).localPosition().y, restY, 1e-4f);
    Press(in::kFire1);
    // Exactly one, so the press made while hidden was dropped and not saved for later.
    EXPECT_EQ(arms->shotsFired(), 1);
}

TEST_F(ArmsTest, AnotherGunComesUpBeforeItFires)
{
    Press(in::kNextWeapon);
    EXPECT_EQ(arms->current, 1);
    EXPECT_FALSE(Model(0).gameObject().activeSelf());
    EXPECT_TRUE(Model(1).gameObject().activeSelf());
    // Calls the gun directly, past the trigger, to show that the wait for a rising gun is kept by
    // Fire itself.
    arms->Fire();
    EXPECT_EQ(arms->shotsFired(), 0) << "still on its way up";
    Seconds(0.5f);
    EXPECT_TRUE(arms->Fire());

    // The number keys pick a gun by its place, so the first key goes back to gun 0.
    Input::InjectKey(KeyCode::Alpha1, true);
    Frame();
    Input::InjectKey(KeyCode::Alpha1, false);
    Frame();
    EXPECT_EQ(arms->current, 0);
    // There are only two guns; an index out of range leaves the current one as it is.
    arms->Select(7);
    EXPECT_EQ(arms->current, 0) << "no such gun";
}

TEST_F(ArmsTest, AShotPushesABodyItHits)
{
    // Takes the plate out of the scene, so the crate is the only target ahead.
    plate->gameObject().SetActive(false);
    GameObject* crate = Box("Crate", {0.0f, 1.5f, 6.0f}, {1.0f, 1.0f, 1.0f});
    auto* body = crate->AddComponent<Rigidbody>();
    // Without gravity the crate stays in the line of fire, and any speed it has comes from the
    // shot.
    body->SetUseGravity(false);
    Frame();
    Press(in::kFire1);
    Seconds(0.1f);
    EXPECT_GT(body->velocity().z, 0.5f);
}

// ---- The view's kick ---------------------------------------------------------------------------

TEST_F(ArmsTest, TheKickIsCappedSettlesBackAndWaitsOutAPause)
{
    // Zero and negative amounts must add nothing, so a kick cannot push the view down.
    recoil->dorecoil(0.0f);
    recoil->dorecoil(-3.0f);
    EXPECT_FLOAT_EQ(recoil->kickUp(), 0.0f);
    recoil->dorecoil(300.0f);
    // No frame has run since the call, so the kick has not started to settle and equals the cap
    // exactly.
    EXPECT_FLOAT_EQ(recoil->kickUp(), recoil->maxKickDegrees);
    // The sideways kick can go either way, so its size is compared and not its sign.
    EXPECT_LE(std::abs(recoil->kickSide()), recoil->maxKickDegrees * recoil->sideShare);
    // A positive pitch looks down: the kick looks up.
    EXPECT_LT(recoil->transform().localEulerAngles().x, 360.0f);
    // Looking up is a negative pitch, which reads back as an angle just below 360: a kick of 10
    // degrees gives 350. Together with the check above, this tells a look up from a look down.
    EXPECT_GT(recoil->transform().localEulerAngles().x, 300.0f);

    // Frames still run while the scale is zero, but no game time passes, so the kick has nothing
    // to settle by.
    Time::timeScale = 0.0f;
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(recoil->kickUp(), recoil->maxKickDegrees) << "held while the game stands still";
    Time::timeScale = 1.0f;
    Seconds(1.0f);
    EXPECT_LT(recoil->kickUp(), 0.01f);
    EXPECT_NEAR(AngleBetween(recoil->transform().localRotation(), IdentityRotation()), 0.0f, 0.05f);
}

// ---- Looking -----------------------------------------------------------------------------------

class LookTest : public SceneTest
{
  protected:
    // Input is global, so axes set by one test would otherwise still turn the view in the next.
    ~LookTest() override { Input::ClearAll(); }
    void SetUp() override
    {
        engine.BeginBuild();
        body = GameObject::Create("Body");
        pivot = GameObject::Create("Pivot", &body->transform());
        look = body->AddComponent<LookRotator>();
        // The work is split between two objects: the body turns left and right, and the pivot
        // below it tilts up and down.
        look->cameraPivot = &pivot->transform();
        engine.EndBuild();
        Frame();
    }
    // One frame of mouse motion, in look units.
    void Mouse(float x, float y)
    {
        Input::SetVirtualAxis(in::kMouseX, x);
        Input::SetVirtualAxis(in::kMouseY, y);
        Frame();
        // Without this, any later frame in the test would repeat the same motion.
        Input::SetVirtualAxis(in::kMouseX, 0.0f);
        Input::SetVirtualAxis(in::kMouseY, 0.0f);
    }

    GameObject* body = nullptr;
    GameObject* pivot = nullptr;
    LookRotator* look = nullptr;
};

TEST_F(LookTest, TheMouseTurnsTheBodyAndPitchesThePivotWithinItsLimit)
{
    Mouse(10.0f, 5.0f);
    // The stock sensitivity works out at 2 degrees per unit: 10 across gives 20 of yaw, and 5 up
    // gives a pitch of -10, as negative pitch looks up.
    EXPECT_NEAR(look->yaw(), 20.0f, 1e-3f);
    EXPECT_NEAR(look->pitch(), -10.0f, 1e-3f) << "up looks up";
    EXPECT_NEAR(body->transform().eulerAngles().y, 20.0f, 1e-2f);
    EXPECT_NEAR(AngleBetween(pivot->transform().localRotation(), Euler(-10.0f, 0.0f, 0.0f)), 0.0f, 0.01f);
    look->invertY = true;
    Mouse(0.0f, 5.0f);
    // The same upward motion now adds 10 degrees, which takes the pitch from -10 back to level.
    EXPECT_NEAR(look->pitch(), 0.0f, 1e-3f);
    Mouse(0.0f, 500.0f);
    // Those 500 units would be 1000 degrees, so the pitch must stop at its limit.
    EXPECT_FLOAT_EQ(look->pitch(), look->maxPitchDegrees);
}

TEST_F(LookTest, OnALadderTheBodyTurnsToItAndTheMouseOnlyPitches)
{
    look->climbing = true;
    look->ladderforward = {-1.0f, 0.2f, 0.0f}; // the ladder's heading is -X: yaw 270
    // Off the ladder, 40 units across would turn the body 80 degrees; here only the 5 units up may
    // count.
    Mouse(40.0f, 5.0f);
    EXPECT_NEAR(look->pitch(), -10.0f, 1e-3f);
    // From 0 the short way to 270 is 90 degrees backwards, so after one frame the yaw is one step
    // below zero. DeltaAngle makes the check hold whether that is stored as a negative angle or as
    // one just under 360.
    EXPECT_NEAR(DeltaAngle(0.0f, look->yaw()), -look->climbTurnDegreesPerSecond * kStep, 1e-2f)
        << "turning toward it, not with the mouse";
    // Enough frames to finish the 90 degree turn at the stock rate, after which the heading must
    // stay put.
    Frames(30);
    EXPECT_NEAR(DeltaAngle(look->yaw(), 270.0f), 0.0f, 1e-2f);
    look->climbing = false;
    Mouse(5.0f, 0.0f);
    // The mouse takes over from the ladder's heading: 270 plus 5 units at 2 degrees each, with no
    // jump back to the yaw held before the climb.
    EXPECT_NEAR(DeltaAngle(look->yaw(), 280.0f), 0.0f, 1e-2f);
}

TEST_F(LookTest, ABodyPutSomewhereElseLooksOnFromThere)
{
    body->transform().SetRotation(Euler(0.0f, 135.0f, 0.0f));
    Mouse(1.0f, 0.0f);
    // The 135 set from outside plus 2 for the mouse. A look that kept to its own stored yaw would
    // give 2 and snap the body back.
    EXPECT_NEAR(look->yaw(), 137.0f, 1e-2f);
}

// ---- The bob -----------------------------------------------------------------------------------

using BobTest = SceneTest;

TEST_F(BobTest, TheBobFollowsTheStrideAndComesBackToRest)
{
    GameObject* arms = GameObject::Create("Arms");
    // A resting place away from the origin shows that the bob is added to it and does not replace
    // it.
    arms->transform().SetLocalPosition({0.1f, -0.2f, 0.3f});
    auto* bob = arms->AddComponent<BobAnimator>();
    bob->SetBool(BobAnimator::kGrounded, true);
    float highest = 0.0f;
    for (int i = 0; i < 60; ++i)
    {
        bob->SetFloat(BobAnimator::kSpeed, 4.0f);
        Frame();
        // Adding 0.2 cancels the resting height of -0.2 and leaves only the rise of the bob.
        highest = std::max(highest, arms->transform().localPosition().y + 0.2f);
    }
    EXPECT_GT(highest, bob->bobUpMetres * 0.5f);
    // The upper bound allows a tiny excess for rounding.
    EXPECT_LE(highest, bob->bobUpMetres + 1e-4f);
    bob->SetFloat(BobAnimator::kSpeed, 0.0f);
    Frames(30);
    // With the speed at zero the arms must return to where they started, not stop in mid-stride.
    EXPECT_NEAR(Distance(arms->transform().localPosition(), {0.1f, -0.2f, 0.3f}), 0.0f, 1e-3f);
    // Eased toward a value, a damped one gets there without going past it.
    for (int i = 0; i < 300; ++i)
    {
        // This form takes a damping time and a time step and moves only part of the way on each
        // call. With 300 frames of 1/60 s that makes 5 s, ten times the damping time of 0.5 s.
        bob->SetFloat("speed", 8.0f, 0.5f, kStep);
        ASSERT_LE(bob->GetFloat("speed"), 8.0f);
    }
    EXPECT_NEAR(bob->GetFloat("speed"), 8.0f, 0.01f);
}

} // namespace
} // namespace mordane::test
