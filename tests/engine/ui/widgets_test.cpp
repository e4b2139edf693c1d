// Images, sliders and toggles: what their values do when set by code and by the pointer.
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "tests/support/scene_test.h"

#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_draw_list.h"

#include <cmath>
#include <limits>

namespace mordane::test
{
namespace
{

using WidgetsTest = SceneTest;

struct FillCase
{
    float set;
    float shown;
};

class FillAmount : public SceneTest, public ::testing::WithParamInterface<FillCase>
{
};

TEST_P(FillAmount, StaysBetweenEmptyAndFull)
{
    Image* bar =
        UiBuilder::AddImage(UiBuilder::Panel("Hud", "HudMenu"), "Health", Placement::Centered(0, 0, 200, 20));
    bar->SetFillAmount(GetParam().set);
    EXPECT_FLOAT_EQ(bar->fillAmount(), GetParam().shown);
}

// Comparisons with NaN are false, so a plain range check can let it through. Here it must give an
// empty bar, as a ratio such as 0 / 0 would otherwise reach the drawing code.
INSTANTIATE_TEST_SUITE_P(Ratios, FillAmount,
                         ::testing::Values(FillCase{0.25f, 0.25f}, FillCase{1.0f, 1.0f}, FillCase{0.0f, 0.0f},
                                           FillCase{-0.4f, 0.0f}, FillCase{1.5f, 1.0f},
                                           FillCase{std::numeric_limits<float>::quiet_NaN(), 0.0f}));

// The four items are the bar, the button's image, the button's label and the picture of the later
// panel. A button therefore takes two entries, its image before its text.
TEST_F(WidgetsTest, DrawListIsInDrawOrderWithTopLeftRectsAndStateTints)
{
    GameObject* hud = UiBuilder::Panel("Hud", "HudMenu");
    Image* bar = UiBuilder::AddImage(hud, "Health", Placement::At(Anchor::TopLeft, 10, -10, 200, 20), "bar");
    Button* pause =
        UiBuilder::AddButton(hud, "PauseGame", "II", Placement::At(Anchor::TopRight, -10, -10, 60, 60));
    pause->interactable = false;
    UiBuilder::AddImage(UiBuilder::Panel("Pause", "PausedMenu"), "Dim", Placement::Fill(), "",
                        Color::Clear());

    std::vector<UiDrawItem> items;
    CollectUiDraws(items);
    // This is an ASSERT because the lines below index the list; carrying on with fewer items would
    // read past its end.
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].image, bar);
    // The draw list counts y downwards from the top, giving 10. The same bar has its bottom edge
    // at 720 - 10 - 20 = 690 in the bottom-left coordinates that the layout uses.
    EXPECT_EQ(items[0].rect, (Rect{10, 10, 200, 20})) << "top-left origin, y down";
    EXPECT_EQ(items[1].image, pause->image());
    // A greyed button's tint multiplies its own colour and does not replace it.
    EXPECT_FLOAT_EQ(items[1].color.a, UiBuilder::kButtonColor.a * pause->colors.disabled.a);
    EXPECT_EQ(items[2].kind, UiDrawItem::Kind::Text);
    EXPECT_EQ(items[3].image->name(), "Dim") << "the later panel last, on top";
}

struct SliderCase
{
    const char* what;
    bool wholeNumbers;
    std::vector<float> set;
    float value;
    int events;
};

class SliderValues : public SceneTest, public ::testing::WithParamInterface<SliderCase>
{
};

// Each slider runs from 0 to 10 and starts at 5. A value is clamped, and rounded if asked, before
// it is compared with the stored one, so listeners hear about real changes and not about calls.
TEST_P(SliderValues, ClampsRoundsAndReportsOnlyChanges)
{
    const SliderCase& c = GetParam();
    int events = 0;
    // Lies outside the slider's range, so it cannot be mistaken for a value that was reported.
    float last = -1.0f;
    Slider* s = UiBuilder::AddSlider(UiBuilder::Panel("Settings", "SettingsMenu"), "Volume",
                                     Placement::Centered(0, 0, 400, 30), 0.0f, 10.0f, 5.0f,
                                     [&](float v)
                                     {
                                         ++events;
                                         last = v;
                                     });
    s->wholeNumbers = c.wholeNumbers;
    for (float v : c.set)
    {
        s->SetValue(v);
    }
    EXPECT_FLOAT_EQ(s->value(), c.value) << c.what;
    EXPECT_EQ(events, c.events) << c.what;
    if (events > 0)
    {
        EXPECT_FLOAT_EQ(last, c.value) << c.what << ": listeners get the stored value";
    }
}

// 11 and 30 both become 10, so the second raises no event. 5.2 rounds to the starting 5 and raises
// none at all, while 6.4 becomes 6 and is reported once.
INSTANTIATE_TEST_SUITE_P(
    Values, SliderValues,
    ::testing::Values(SliderCase{"in range", false, {2.5f}, 2.5f, 1},
                      SliderCase{"above the top", false, {12.0f}, 10.0f, 1},
                      SliderCase{"below the bottom", false, {-3.0f}, 0.0f, 1},
                      SliderCase{"same value twice", false, {7.0f, 7.0f}, 7.0f, 1},
                      SliderCase{"unchanged from the start", false, {5.0f}, 5.0f, 0},
                      SliderCase{"clamped twice to the same end", false, {11.0f, 30.0f}, 10.0f, 1},
                      SliderCase{"whole numbers round", true, {6.4f}, 6.0f, 1},
                      SliderCase{"whole numbers, same after rounding", true, {5.2f}, 5.0f, 0}));

// The value is the pointer's share of the width: (540 - 440) / 400 = 0.25 and (740 - 440) / 400 =
// 0.75. At x 1000 the share would be 1.4 and is held at 1.
TEST_F(WidgetsTest, SliderFollowsThePointerAndStopsAtItsEnds)
{
    std::vector<float> heard;
    Slider* s = UiBuilder::AddSlider(UiBuilder::Panel("Settings", "SettingsMenu"), "Music",
                                     Placement::Centered(0, 0, 400, 30), 0.0f, 1.0f, 0.5f,
                                     [&](float v) { heard.push_back(v); });
    // The slider spans x 440..840.
    Down({540, 360});
    EXPECT_FLOAT_EQ(s->value(), 0.25f) << "a press sets the value at once";
    MoveTo({740, 365});
    EXPECT_FLOAT_EQ(s->value(), 0.75f);
    MoveTo({1000, 360});
    EXPECT_FLOAT_EQ(s->value(), 1.0f) << "dragging past the end stops there";
    Up({1000, 360});
    // The release happens where the last move ended, so it changes nothing and adds no fourth
    // event.
    EXPECT_EQ(heard, (std::vector<float>{0.25f, 0.75f, 1.0f}));
    EXPECT_FLOAT_EQ(s->fillRect->anchorMax().x, 1.0f) << "the fill follows";

    s->interactable = false;
    // The left end would set the value to 0 if the press were taken, so a value still at 1 shows
    // that it was ignored.
    ClickAt({440, 360});
    EXPECT_FLOAT_EQ(s->value(), 1.0f) << "a greyed slider ignores the pointer";
}

TEST_F(WidgetsTest, ToggleFlipsOnClickAndShowsItsCheckMark)
{
    std::vector<bool> heard;
    Toggle* t =
        UiBuilder::AddToggle(UiBuilder::Panel("Settings", "SettingsMenu"), "Music", "Music",
                             Placement::Centered(0, 0, 300, 40), true, [&](bool on) { heard.push_back(on); });
    // The toggle is 300 wide around x 640, so its left edge is at 490 and this presses 20 pixels
    // inside it.
    ClickAt({640 - 150 + 20, 360}); // on its box
    EXPECT_FALSE(t->isOn());
    EXPECT_FALSE(t->graphic->enabled());
    t->SetIsOn(true);
    // Setting the value from code is reported just like a click. The initial true is not in the
    // list, so creating the toggle raises no event.
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
}

} // namespace
} // namespace mordane::test
