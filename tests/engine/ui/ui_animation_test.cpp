// Keyed UI animations: what they show between, before and after their keys, replays, the clock
// they run on, and targets that go away under them.
#include "engine/ui/ui_animation.h"

#include "engine/ui/image.h"
#include "tests/support/scene_test.h"

#include "engine/core/time.h"

namespace mordane::test
{
namespace
{

// Times are sums of 1/60 second steps in floating point, so poses are compared with a small
// tolerance.
constexpr float kNear = 1e-3f;

// A window with a frame (authored alpha 0.8), a title (1) and a hidden hint (0.5); the window
// animates itself: it slides in two legs, grows to full size and fades in.
class UiAnimationTest : public SceneTest
{
  protected:
    // The tracks end at different times on purpose of the samples below: scale at 0.2 s, alpha at
    // 0.4 s and position at 0.5 s. The latest key sets the length, 30 frames. The position track
    // also starts late, at 0.1 s, which leaves a stretch before its first key.
    void SetUp() override
    {
        GameObject* panel = UiBuilder::Panel("Menu", "MainMenu");
        window = &UiBuilder::AddRect(panel, "Window", Placement::Centered(0, 0, 400, 300))->gameObject();
        frame = UiBuilder::AddImage(window, "Frame", Placement::Fill(), "", {1, 1, 1, 0.8f});
        title = UiBuilder::AddText(window, "Title", "MODES", Placement::Centered(0, 100, 300, 60));
        hint =
            UiBuilder::AddImage(window, "Hint", Placement::Centered(0, -100, 300, 40), "", {1, 1, 1, 0.5f});
        // Hidden before any Play(), so the animation has to reach inactive children as well when
        // it fades the window.
        hint->gameObject().SetActive(false);
        anim = window->AddComponent<UiAnimation>();
        anim->positionKeys = {{0.1f, {0, 0, 0}}, {0.3f, {100, 50, 0}}, {0.5f, {100, 150, 0}}};
        anim->scaleKeys = {{0.0f, {0.5f, 0.5f, 1}}, {0.2f, {1, 1, 1}}};
        anim->alphaKeys = {{0.0f, 0.0f}, {0.4f, 1.0f}};
    }
    // The clock test stops the global time scale; resetting it here keeps later tests running at
    // normal speed.
    void TearDown() override { Time::timeScale = 1.0f; }

    // The window's pose and its opacity (the title's alpha, authored 1).
    void ExpectShows(const Vector3& position, float scale, float alpha) const
    {
        const Transform& t = window->transform();
        EXPECT_NEAR(t.localPosition().x, position.x, kNear);
        EXPECT_NEAR(t.localPosition().y, position.y, kNear);
        EXPECT_NEAR(t.localScale().x, scale, kNear);
        EXPECT_NEAR(t.localScale().z, 1.0f, kNear) << "keys set every axis";
        EXPECT_NEAR(title->color.a, alpha, kNear);
        // The animated alpha multiplies the authored one instead of replacing it: at alpha 0.5 the
        // frame shows 0.4 and the hint 0.25.
        EXPECT_NEAR(frame->color.a, 0.8f * alpha, kNear) << "each graphic keeps its share of alpha";
        EXPECT_NEAR(hint->color.a, 0.5f * alpha, kNear) << "hidden parts fade too";
    }

    GameObject* window = nullptr;
    Image* frame = nullptr;
    Text* title = nullptr;
    Image* hint = nullptr;
    UiAnimation* anim = nullptr;
};

struct SampleCase
{
    const char* what;
    int frames; // after Play(), at 60 a second
    Vector3 position;
    float scale;
    float alpha;
    bool playing;
};

class UiAnimationSample : public UiAnimationTest, public ::testing::WithParamInterface<SampleCase>
{
};

// Three frames are 0.05 s: position waits at its first key, scale is 0.5 + 0.5 * 0.25 = 0.625 and
// alpha 0.05 / 0.4 = 0.125. Twelve frames are 0.2 s, midway between the position keys at 0.1 and
// 0.3, hence (50, 25). The case with no frames requires Play() itself to apply the starting pose.
TEST_P(UiAnimationSample, ShowsTheBlendOfTheKeysAroundNow)
{
    const SampleCase& c = GetParam();
    anim->Play();
    Frames(c.frames);
    ExpectShows(c.position, c.scale, c.alpha);
    EXPECT_EQ(anim->playing(), c.playing);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, UiAnimationSample,
    ::testing::Values(SampleCase{"at the start", 0, {0, 0, 0}, 0.5f, 0.0f, true},
                      SampleCase{"before the first position key", 3, {0, 0, 0}, 0.625f, 0.125f, true},
                      SampleCase{"halfway between keys", 12, {50, 25, 0}, 1.0f, 0.5f, true},
                      SampleCase{"past the scale and alpha tracks", 24, {100, 100, 0}, 1.0f, 1.0f, true},
                      SampleCase{"after the last key", 60, {100, 150, 0}, 1.0f, 1.0f, false}),
    [](const auto& info)
    {
        // GoogleTest accepts no spaces in parameter names, so "at the start" becomes "atthestart".
        // The names must also stay unique within the suite.
        std::string name = info.param.what;
        std::erase(name, ' ');
        return name;
    });

TEST_F(UiAnimationTest, PlayRestartsFromTheStartAndRunsItsWholeLength)
{
    anim->Play();
    Frames(12);
    anim->Play();
    ExpectShows({0, 0, 0}, 0.5f, 0.0f);
    // Had the second Play() kept the old time, 12 + 29 = 41 frames would already be past the end.
    // Counted from the restart, one of the 30 frames is left.
    Frames(29);
    EXPECT_TRUE(anim->playing()) << "the length counts from the restart";
    Frames(1);
    EXPECT_FALSE(anim->playing());
    ExpectShows({100, 150, 0}, 1.0f, 1.0f);
}

TEST_F(UiAnimationTest, ReplaysFadeFromTheAuthoredAlphaNotTheFadedOne)
{
    anim->alphaKeys = {{0.0f, 1.0f}, {0.5f, 0.5f}}; // ends half faded
    anim->Play();
    Frames(60);
    EXPECT_NEAR(frame->color.a, 0.4f, kNear);
    anim->Play();
    // At 0.25 s the alpha track is at 0.75 and the frame shows 0.6. A replay that took this as the
    // authored alpha would end at 0.3 instead of 0.4.
    Frames(15);
    anim->Play(); // again mid-fade
    Frames(60);
    EXPECT_NEAR(frame->color.a, 0.4f, kNear) << "a replay does not dim it further";
    // The frame rests at 0.4 when this is written. The next play must take 0.6 as the new authored
    // alpha, so it starts at 0.6 * 1 and ends at 0.6 * 0.5 = 0.3.
    frame->color.a = 0.6f; // the game's own change, between plays
    anim->Play();
    EXPECT_NEAR(frame->color.a, 0.6f, kNear);
    Frames(60);
    EXPECT_NEAR(frame->color.a, 0.3f, kNear);
}

TEST_F(UiAnimationTest, HiddenMidwayItJumpsToTheEndAndPlaysAgainWhenShown)
{
    anim->playOnEnable = true;
    anim->Play();
    Frames(12);
    // Hiding the window must finish the animation within this call, since no frame runs before the
    // checks. Otherwise the window could be left half faded.
    window->SetActive(false);
    EXPECT_FALSE(anim->playing());
    ExpectShows({100, 150, 0}, 1.0f, 1.0f);
    window->SetActive(true);
    EXPECT_TRUE(anim->playing());
    ExpectShows({0, 0, 0}, 0.5f, 0.0f);
}

struct ClockCase
{
    const char* what;
    bool realTime;
    bool finishes;
};

class UiAnimationClock : public UiAnimationTest, public ::testing::WithParamInterface<ClockCase>
{
};

// Sixty frames are twice the animation's length, so the real-time case is over. In game time no
// time passes: the animation still counts as playing and holds its starting pose.
TEST_P(UiAnimationClock, StoppedGameTimeFreezesOnlyGameTimeAnimations)
{
    const ClockCase& c = GetParam();
    anim->realTime = c.realTime;
    Time::timeScale = 0.0f;
    anim->Play();
    Frames(60);
    EXPECT_EQ(anim->playing(), !c.finishes) << c.what;
    if (c.finishes)
    {
        ExpectShows({100, 150, 0}, 1.0f, 1.0f);
    }
    else
    {
        ExpectShows({0, 0, 0}, 0.5f, 0.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Clocks, UiAnimationClock,
                         ::testing::Values(ClockCase{"game time", false, false},
                                           ClockCase{"real time", true, true}));

TEST_F(UiAnimationTest, ATargetDestroyedMidwayStopsIt)
{
    // Another object animates the window, which goes away half way.
    UiAnimation* remote = GameObject::Create("Animator")->AddComponent<UiAnimation>();
    // The animator is a separate object, so it outlives the window and has to notice by itself
    // that its target is gone.
    remote->target = window;
    remote->positionKeys = anim->positionKeys;
    remote->alphaKeys = anim->alphaKeys;
    remote->Play();
    Frames(12);
    EXPECT_NEAR(window->transform().localPosition().x, 50.0f, kNear);
    Destroy(window);
    Frames(2);
    EXPECT_FALSE(remote->playing());
    Frames(60); // nothing left to touch
    remote->Play();
    EXPECT_FALSE(remote->playing()) << "nothing to play on";
}

TEST_F(UiAnimationTest, AGraphicDestroyedMidwayLeavesTheRestFading)
{
    anim->Play();
    Frames(12);
    Destroy(&title->gameObject());
    // ExpectShows() reads the title, which is destroyed by now, so the frame and the window are
    // checked directly.
    Frames(61);
    EXPECT_FALSE(anim->playing());
    EXPECT_NEAR(frame->color.a, 0.8f, kNear);
    EXPECT_NEAR(window->transform().localPosition().y, 150.0f, kNear);
}

} // namespace
} // namespace mordane::test
