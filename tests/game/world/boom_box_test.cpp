/*
 * Sets off explosions on objects built in code and checks what each part of a BoomBox leaves
 * behind: fragments, wreckage, pushes, effects, sound and camera shake. The fixture registers
 * small templates and makes a target with its parts off; a test switches on what it needs, runs
 * one frame so that the box sets itself up, then calls Explode. Results are read from the shared
 * containers, from objects found by name and from body velocities a frame later. Fragment counts
 * and pushes are random, so the tests check ranges or compare with the last push the box reports.
 */
#include "game/world/boom_box.h"

#include "engine/audio/audio.h"
#include "engine/audio/audio_clips.h"
#include "engine/audio/clip_names.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/log/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "kits/fps/screen_shake.h"

#include "tests/support/scene_test.h"

#include <gtest/gtest.h>

#include <string>

namespace mordane
{
namespace
{

// The length of one step. The velocity checks multiply a force by it, so they hold only while
// Frames(1) advances by the same time.
constexpr float kFrame = 1.0f / 60.0f;
// Neither mass is 1, so a push that ignored mass would give a wrong velocity. The value 3 also
// lies above the largest scale drawn in the scale test, 2.5, which lets that test tell untouched
// fragments by their mass.
constexpr float kFragmentMassKg = 3.0f;
constexpr float kWreckMassKg = 2.0f;

// Small stand-ins for the effect templates: plain named objects, and bodies without gravity so
// a push shows as a velocity.
GameObject* Body(const char* name, float massKg)
{
    GameObject* o = GameObject::Create(name);
    o->AddComponent<BoxCollider>()->SetSize({0.2f, 0.2f, 0.2f});
    auto* body = o->AddComponent<Rigidbody>();
    body->SetMass(massKg);
    body->SetUseGravity(false);
    return o;
}

class BoomBoxTest : public test::SceneTest
{
  protected:
    void SetUp() override
    {
        // A fixed seed makes the random draws, and so the outcome of the tests that count them,
        // the same on each run.
        Random::InitState(5);
        Resources::Register("Test/Fragment", [] { return Body("Fragment", kFragmentMassKg); });
        for (int i = 0; i < 3; ++i)
        {
            const std::string name = "Wreck " + std::to_string(i);
            // The name is captured by value because the template is made later, when the loop's
            // string is gone.
            Resources::Register("Test/" + name, [name] { return Body(name.c_str(), kWreckMassKg); });
        }
        for (const char* name : {"Particles", "Flash", "Smoke"})
        {
            Resources::Register(std::string("Test/") + name, [name] { return GameObject::Create(name); });
        }
    }
    // Every part off; each test switches on what it looks at.
    BoomBox* Boom(const Vector3& at, const Quaternion& rotation = IdentityRotation())
    {
        GameObject* o = GameObject::Create("Target");
        o->transform().SetPositionAndRotation(at, rotation);
        auto* boom = o->AddComponent<BoomBox>();
        // The template is set even though shrapnel is off, so a test has to set just the switch
        // and the range.
        boom->shrapnel.shrapnelFragments = {Resources::Load("Test/Fragment")};
        return boom;
    }
    // Counts the children of a container that all boxes in the scene share, so the number belongs
    // to one box only when no other throws. The container is read after the first frame, when
    // set-up has run.
    static int Fragments(const BoomBox& boom) { return boom.shrapnelParent()->transform().childCount(); }
};

TEST_F(BoomBoxTest, SetUpMakesTheContainersOnceAndDefaultsTheOriginToItself)
{
    BoomBox* a = Boom(vec3::zero);
    BoomBox* b = Boom({5.0f, 0.0f, 0.0f});
    Frames(1);
    ASSERT_NE(a->effectsParent(), nullptr);
    EXPECT_EQ(a->effectsParent()->name, BoomBox::kEffectsContainerName);
    EXPECT_EQ(a->shrapnelParent()->name, BoomBox::kShrapnelContainerName);
    // Two boxes end up with the same two containers: whichever sets itself up second takes the
    // existing ones.
    EXPECT_EQ(a->effectsParent(), b->effectsParent());
    EXPECT_EQ(a->shrapnelParent(), b->shrapnelParent());
    // No origin was given to this box, so set-up fills in its own transform. A test that wants
    // another origin assigns it before the first frame.
    EXPECT_EQ(b->shrapnel.shrapnelOrigin.Get(), &b->transform());
}

// A range that includes min and excludes max: 3 and 6 allow 3, 4 or 5 fragments.
struct ShrapnelCase
{
    int min;
    int max;
};

void PrintTo(const ShrapnelCase& c, std::ostream* os)
{
    *os << "[" << c.min << ", " << c.max << ")";
}

class ShrapnelCount : public BoomBoxTest, public ::testing::WithParamInterface<ShrapnelCase>
{
};

TEST_P(ShrapnelCount, EachBurstThrowsFromMinUpToButNotIncludingMax)
{
    const ShrapnelCase c = GetParam();
    BoomBox* boom = Boom(vec3::zero);
    boom->shrapnel.generateShrapnel = true;
    boom->shrapnel.shrapnelMin = c.min;
    boom->shrapnel.shrapnelMax = c.max;
    Frames(1);
    int seenMax = -1;
    // With three possible counts drawn evenly, 30 bursts would miss the top one about five times
    // in a million, so the check on seenMax rests on more than luck.
    for (int burst = 0; burst < 30; ++burst)
    {
        // No frame runs between bursts, so earlier fragments are still in the container and the
        // difference is what this burst threw.
        const int before = Fragments(*boom);
        boom->Explode();
        const int thrown = Fragments(*boom) - before;
        // An empty range throws nothing: 4 and 4 give 0 fragments, not 4.
        if (c.max <= c.min)
        {
            EXPECT_EQ(thrown, 0);
            continue;
        }
        EXPECT_GE(thrown, c.min);
        EXPECT_LT(thrown, c.max);
        seenMax = std::max(seenMax, thrown);
    }
    // Starting seenMax at -1 matters for the range 0 to 1, whose top count is 0: the check proves
    // that a burst was measured. Empty ranges skip it, as their bursts never set the value.
    if (c.max > c.min)
    {
        EXPECT_EQ(seenMax, c.max - 1) << "the top of the range does come up";
    }
}

INSTANTIATE_TEST_SUITE_P(Boom, ShrapnelCount,
                         ::testing::Values(ShrapnelCase{3, 6}, ShrapnelCase{2, 3}, ShrapnelCase{4, 4},
                                           ShrapnelCase{0, 1}, ShrapnelCase{0, 0}));

TEST_F(BoomBoxTest, FragmentsStartAtTheOriginUnderTheContainerPushedWithinTheForceRange)
{
    BoomBox* boom = Boom({1.0f, 0.0f, 2.0f});
    GameObject* origin = GameObject::Create("Origin", &boom->transform());
    // The origin is a child 1.5 above the box at (1, 0, 2), so fragments are expected at (1, 1.5,
    // 2). Starting at the box itself would fail the check.
    origin->transform().SetLocalPosition({0.0f, 1.5f, 0.0f});
    boom->shrapnel.shrapnelOrigin = &origin->transform();
    boom->shrapnel.generateShrapnel = true;
    // From 1 up to but not including 2: exactly one fragment, which can then be fetched as child
    // 0.
    boom->shrapnel.shrapnelMin = 1;
    boom->shrapnel.shrapnelMax = 2;
    boom->shrapnel.lifeSpan = 0.5f;
    boom->shrapnelForce.minForce = {-60.0f, 60.0f, -60.0f};
    boom->shrapnelForce.maxForce = {60.0f, 120.0f, 60.0f};
    Frames(1);

    boom->Explode();
    ASSERT_EQ(Fragments(*boom), 1);
    GameObject& fragment = boom->shrapnelParent()->transform().GetChild(0)->gameObject();
    // Checked before any frame runs, since the push moves the fragment as soon as physics steps.
    EXPECT_NEAR(glm::distance(fragment.transform().position(), Vector3(1.0f, 1.5f, 2.0f)), 0.0f, 1e-4f);
    const Vector3 force = boom->lastRandomForce();
    for (int axis = 0; axis < 3; ++axis)
    {
        EXPECT_GE(force[axis], boom->shrapnelForce.minForce[axis]);
        EXPECT_LE(force[axis], boom->shrapnelForce.maxForce[axis]);
    }
    Frames(1);
    // A force over one fixed step: velocity = F x dt / m.
    const Vector3 v = fragment.GetComponent<Rigidbody>()->velocity();
    // A force of 120 gives 120 / 60 / 3 = 0.67 upward, far above the tolerance of 0.05.
    EXPECT_NEAR(glm::distance(v, force * kFrame / kFragmentMassKg), 0.0f, 0.05f);

    // With the frame already run this makes about 0.57 s, past the life span of 0.5 s. The
    // fragment reference must not be used from here on.
    engine.Advance(0.55f, kFrame);
    EXPECT_EQ(Fragments(*boom), 0) << "gone after its life span";
}

TEST_F(BoomBoxTest, AScaleDrawAtOrBelowZeroKeepsTheTemplateScaleAndMass)
{
    BoomBox* boom = Boom(vec3::zero);
    boom->shrapnel.generateShrapnel = true;
    // Exactly ten fragments a burst, so ten bursts make the 100 counted at the end. No frame runs
    // in between, so none of them can expire.
    boom->shrapnel.shrapnelMin = 10;
    boom->shrapnel.shrapnelMax = 11;
    boom->shrapnel.randomizeScale = true;
    boom->shrapnel.scaleVariation = 1.5f; // draws in [-0.5, 2.5]
    Frames(1);
    for (int burst = 0; burst < 10; ++burst)
    {
        boom->Explode();
    }

    int kept = 0;
    int scaled = 0;
    for (Transform* t : boom->shrapnelParent()->transform().children())
    {
        const Vector3 s = t->localScale();
        const float mass = t->gameObject().GetComponent<Rigidbody>()->mass();
        // An exact comparison works because an untouched mass is still the template's 3, while a
        // scaled one is at most 2.5.
        if (mass == kFragmentMassKg)
        {
            EXPECT_EQ(s, vec3::one);
            ++kept;
            continue;
        }
        EXPECT_GT(s.x, 0.0f);
        EXPECT_FLOAT_EQ(s.y, s.x);
        EXPECT_FLOAT_EQ(s.z, s.x);
        // The mass becomes the scale itself, not the template's mass times the scale: a draw of 2
        // gives mass 2, not 6.
        EXPECT_FLOAT_EQ(mass, s.x);
        ++scaled;
    }
    EXPECT_EQ(kept + scaled, 100);
    // The draws span 3 units, of which 0.5 lies below zero, so about 17 of the 100 are expected to
    // be kept.
    EXPECT_GT(kept, 0) << "about one draw in six is at or below zero";
    EXPECT_GT(scaled, kept);
}

TEST_F(BoomBoxTest, TheAreaPushMovesBodiesInRangeAndRemovesTheObjectATenthOfASecondLater)
{
    BoomBox* boom = Boom(vec3::zero);
    boom->explosiveForce.addExplosiveForce = true;
    boom->explosiveForce.explosionRadius = 5.0f;
    boom->explosiveForce.explosionPower = 600.0f;
    Rigidbody* near = Body("Near", 1.0f)->GetComponent<Rigidbody>();
    near->transform().SetPosition({3.0f, 0.0f, 0.0f});
    Rigidbody* far = Body("Far", 1.0f)->GetComponent<Rigidbody>();
    far->transform().SetPosition({8.0f, 0.0f, 0.0f});
    // A second box with every part off, 50 away, shows that the removal comes with the area push
    // and not with Explode alone.
    BoomBox* calm = Boom({0.0f, 0.0f, 50.0f});
    Frames(1);
    // Handles can be asked whether the object still exists; a plain pointer would dangle once the
    // box is removed.
    const Handle<GameObject> exploded(&boom->gameObject());
    const Handle<GameObject> kept(&calm->gameObject());

    boom->Explode();
    calm->Explode();
    Frames(1);
    EXPECT_GT(near->velocity().x, 0.1f);
    EXPECT_GT(near->velocity().y, 0.0f) << "the upward modifier lifts it";
    // The body at 8 lies outside the radius of 5. Without gravity nothing else moves it, so its
    // speed has to stay at zero.
    EXPECT_FLOAT_EQ(glm::length(far->velocity()), 0.0f);

    Frames(3); // 4 frames since the blast: 0.067 s
    EXPECT_TRUE(exploded);
    Frames(4); // 0.117 s
    EXPECT_FALSE(exploded);
    EXPECT_TRUE(kept) << "no area push, no removal";
}

TEST_F(BoomBoxTest, WreckageLandsAtFixedOffsetsAndReusesTheLastFragmentPush)
{
    const Vector3 at{10.0f, 0.0f, 5.0f};
    // The quarter turn tells two rules apart: wreckage copies the box's rotation, but its offsets
    // stay on the world axes. Turned offsets would move the first wreck along z instead of x.
    const Quaternion turned = Euler(0.0f, 90.0f, 0.0f);
    BoomBox* boom = Boom(at, turned);
    boom->wreckage.generateWreckage = true;
    boom->wreckage.wreckedObject = {Resources::Load("Test/Wreck 0"), Resources::Load("Test/Wreck 1"),
                                    Resources::Load("Test/Wreck 2")};
    boom->shrapnel.generateShrapnel = true;
    boom->shrapnel.shrapnelMin = 1;
    boom->shrapnel.shrapnelMax = 2;
    // All lower bounds are well above zero, so the push on a wreck is at least 60 / 60 / 2 = 0.5
    // upward and cannot be mistaken for no push within the tolerance of 0.02.
    boom->shrapnelForce.minForce = {30.0f, 60.0f, 30.0f};
    boom->shrapnelForce.maxForce = {60.0f, 120.0f, 60.0f};
    Frames(1);

    boom->Explode();
    const Vector3 offsets[3] = {{2.5f, 2.5f, 0.0f}, {-2.5f, 5.0f, 0.0f}, {0.0f, 9.0f, 0.0f}};
    GameObject* first[3];
    for (int i = 0; i < 3; ++i)
    {
        first[i] = GameObject::Find("Wreck " + std::to_string(i) + "(Clone)");
        ASSERT_NE(first[i], nullptr);
        EXPECT_EQ(first[i]->transform().parent(), nullptr);
        EXPECT_NEAR(glm::distance(first[i]->transform().position(), at + offsets[i]), 0.0f, 1e-4f);
        EXPECT_NEAR(AngleBetween(first[i]->transform().rotation(), turned), 0.0f, 0.01f);
    }
    // Taken before the second blast, which draws a new force. Within one Explode the wreckage is
    // pushed before a fragment is thrown, so each blast's wrecks get the push left by the blast
    // before.
    const Vector3 lastPush = boom->lastRandomForce();
    Frames(1);
    EXPECT_FLOAT_EQ(glm::length(first[0]->GetComponent<Rigidbody>()->velocity()), 0.0f)
        << "no fragment had been thrown before the first wreck";
    for (GameObject* o : first)
    {
        // The first wrecks are renamed so that the search by name after the second blast can find
        // only the new ones.
        o->name = "Old";
    }

    boom->Explode();
    Frames(1);
    GameObject* second = GameObject::Find("Wreck 1(Clone)");
    ASSERT_NE(second, nullptr);
    const Vector3 v = second->GetComponent<Rigidbody>()->velocity();
    EXPECT_NEAR(glm::distance(v, lastPush * kFrame / kWreckMassKg), 0.0f, 0.02f);
}

TEST_F(BoomBoxTest, ParticlesFlashSoundAndShakeFromTheOriginSmokeFromTheObject)
{
    BoomBox* boom = Boom({2.0f, 0.0f, 0.0f});
    // One unit above the box, so that (2, 1, 0) for the origin and (2, 0, 0) for the box show
    // which of the two an effect used.
    GameObject* origin = GameObject::Create("Origin", &boom->transform());
    origin->transform().SetLocalPosition({0.0f, 1.0f, 0.0f});
    boom->shrapnel.shrapnelOrigin = &origin->transform();
    boom->explosiveForce.shakeTheCamera = true;
    boom->explosiveForce.shakePower = 0.4f;
    boom->explosionParticles = {true, Resources::Load("Test/Particles")};
    boom->lights = {true, Resources::Load("Test/Flash")};
    boom->smokeParticles = {true, Resources::Load("Test/Smoke")};
    boom->explosionAudio.playExplosionAudio = true;
    boom->explosionAudio.explosionSound = {AudioClips::Get(clips::kExplosion)};
    Frames(1);

    boom->Explode();

    EXPECT_FLOAT_EQ(ScreenShake::shakeStrength(), 0.4f);
    EXPECT_TRUE(Audio::WasPlayed(clips::kExplosion));
    for (const char* name : {"Particles(Clone)", "Flash(Clone)"})
    {
        GameObject* o = GameObject::Find(name);
        ASSERT_NE(o, nullptr) << name;
        // Particles and flash go under the shared effects container, while the smoke checked below
        // has no parent.
        EXPECT_EQ(o->transform().parent(), &boom->effectsParent()->transform());
        EXPECT_NEAR(glm::distance(o->transform().position(), Vector3(2.0f, 1.0f, 0.0f)), 0.0f, 1e-4f);
    }
    GameObject* smoke = GameObject::Find("Smoke(Clone)");
    ASSERT_NE(smoke, nullptr);
    EXPECT_EQ(smoke->transform().parent(), nullptr);
    EXPECT_NEAR(glm::distance(smoke->transform().position(), Vector3(2.0f, 0.0f, 0.0f)), 0.0f, 1e-4f);
}

TEST_F(BoomBoxTest, PartsThatAreSwitchedOffDoNothing)
{
    BoomBox* boom = Boom(vec3::zero);
    // Every template, the sound, the range and the shake power are filled in, so the switches
    // alone keep the parts quiet.
    boom->explosionParticles.explosionEffect = Resources::Load("Test/Particles");
    boom->lights.lightTemplate = Resources::Load("Test/Flash");
    boom->smokeParticles.smokeSystem = Resources::Load("Test/Smoke");
    boom->explosionAudio.explosionSound = {AudioClips::Get(clips::kExplosion)};
    boom->shrapnel.shrapnelMin = 3;
    boom->shrapnel.shrapnelMax = 5;
    boom->explosiveForce.shakePower = 0.4f;
    Frames(1);
    // Counted after the first frame, because set-up makes the containers then and they would
    // otherwise count as new objects.
    const std::size_t before = engine.ObjectCount();

    boom->Explode();
    // Ten frames are about 0.17 s, longer than the tenth of a second after which an area push
    // removes its box, so the equal count also shows that the box stays.
    Frames(10);

    EXPECT_EQ(engine.ObjectCount(), before);
    EXPECT_FLOAT_EQ(ScreenShake::shakeStrength(), 0.0f);
    EXPECT_FALSE(Audio::WasPlayed(clips::kExplosion));
}

} // namespace
} // namespace mordane
