// Scroll views: drags move the content and the viewport's edges hold it.
#include "engine/ui/image.h"
#include "tests/support/scene_test.h"

#include "engine/core/time.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/scroll_rect.h"

namespace mordane::test
{
namespace
{

// A vertical list: the view is 200x200 around the screen's middle (y 260..460), the content
// 200x600 hangs from the view's top edge, so it can move up by 400.
class ScrollTest : public SceneTest
{
  protected:
    void SetUp() override
    {
        GameObject* panel = UiBuilder::Panel("Levels", "LevelSelection");
        // Horizontal scrolling is off and vertical is on, so the tests mostly watch the content's
        // y.
        scroll = UiBuilder::AddScrollView(panel, "List", Placement::Centered(0, 0, 200, 200), {200, 600},
                                          false, true);
        content = scroll->content.Get();
    }
    // Zero shows the top of the content and 400 its bottom: y grows as the content moves up, and
    // 600 - 200 pixels of it lie outside the view.
    float y() const { return content->anchoredPosition().y; }

    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(ScrollTest, DragMovesTheContentWithThePointer)
{
    scroll->movementType = ScrollRect::MovementType::Clamped;
    // With inertia off nothing coasts after the release, so y can be compared with the full 100
    // pixels of pointer travel.
    scroll->inertia = false;
    Drag({640, 300}, {640, 400});
    EXPECT_FLOAT_EQ(y(), 100.0f);
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, 0.0f) << "a vertical list never moves sideways";
}

struct ClampCase
{
    const char* what;
    float dragBy; // pointer movement up, pixels
    float y;      // content position after it
};

class ScrollClamp : public ScrollTest, public ::testing::WithParamInterface<ClampCase>
{
};

// The drag is written out instead of calling Drag() because y has to be read while the button is
// still down, before any coasting.
TEST_P(ScrollClamp, ClampedContentNeverLeavesTheView)
{
    scroll->movementType = ScrollRect::MovementType::Clamped;
    Down({640, 360});
    for (int i = 1; i <= 10; ++i)
    {
        // For 700 the steps are 70 pixels: five of them give 350, the sixth asks for 420 and is
        // held at 400. By then the pointer is sent to y 780, above the 720 high screen.
        MoveTo({640, 360 + GetParam().dragBy * static_cast<float>(i) / 10.0f});
    }
    EXPECT_FLOAT_EQ(y(), GetParam().y) << GetParam().what;
    Up({640, 360 + GetParam().dragBy});
    Frames(120);
    // The resting place depends on inertia settings this test leaves alone, so after two seconds
    // just the bounds are checked.
    EXPECT_GE(y(), 0.0f) << GetParam().what << ": coasting stays inside too";
    EXPECT_LE(y(), 400.0f) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(Edges, ScrollClamp,
                         ::testing::Values(ClampCase{"inside", 150.0f, 150.0f},
                                           ClampCase{"past the bottom", 700.0f, 400.0f},
                                           ClampCase{"past the top", -300.0f, 0.0f}));

// No movement type is set here, so the test relies on the scroll view's default being the elastic
// one.
TEST_F(ScrollTest, ElasticContentStretchesPastTheEdgeAndSpringsBack)
{
    Down({640, 360});
    MoveTo({640, 330});
    MoveTo({640, 260}); // 100 down past the top
    EXPECT_LT(y(), 0.0f);
    EXPECT_GT(y(), -100.0f) << "pulled past the edge it moves less than the pointer";
    Up({640, 260});
    Frames(60);
    EXPECT_NEAR(y(), 0.0f, 0.5f);
    EXPECT_EQ(scroll->velocity(), Vector2(0.0f));
}

TEST_F(ScrollTest, FlickCoastsThenStopsInRealTime)
{
    Time::timeScale = 0.0f; // a shop over a paused game still scrolls
    Down({640, 300});
    MoveTo({640, 320});
    // Two moves of 20 pixels, one frame apart, give the content a speed to coast with.
    MoveTo({640, 340});
    Up({640, 340});
    const float released = y();
    Frames(10);
    EXPECT_GT(y(), released) << "it keeps going after the release";
    Frames(400);
    EXPECT_EQ(scroll->velocity(), Vector2(0.0f));
    EXPECT_LE(y(), 400.5f);
    // The time scale is global and is put back by hand. A failed EXPECT does not end the test, so
    // this line is still reached.
    Time::timeScale = 1.0f;
}

// The value works out as 1 - y / 400, so 0.5 puts the content at 200.
TEST_F(ScrollTest, NormalizedPositionRunsFromBottomToTop)
{
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f) << "the top of the content is shown";
    scroll->SetVerticalNormalizedPosition(0.0f);
    EXPECT_FLOAT_EQ(y(), 400.0f);
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(y(), 200.0f);
}

class DragCounter final : public PointerHandler
{
  public:
    DragCounter() : PointerHandler(pointer_events::kDrag) {}
    int begins = 0;
    int ends = 0;
    void OnBeginDrag(const PointerEventData&) override { ++begins; }
    void OnEndDrag(const PointerEventData&) override { ++ends; }
};

TEST_F(ScrollTest, DragEventsReachOtherComponentsOnTheScrollView)
{
    // The counter sits on the same object as the ScrollRect, so this checks that neither component
    // keeps the drag from the other.
    DragCounter* snap = scroll->gameObject().AddComponent<DragCounter>();
    Drag({640, 300}, {640, 380});
    EXPECT_EQ(snap->begins, 1);
    EXPECT_EQ(snap->ends, 1);
    EXPECT_GT(y(), 0.0f) << "and the scroll view still moved";
}

TEST_F(ScrollTest, DraggingFromAButtonScrollsWithoutClicking)
{
    scroll->inertia = false;
    // The button's callback adds its name to `clicks`, so an empty list after the release means no
    // click was raised.
    CountingButton(&content->gameObject(), "SelectLevel(1)", Placement::At(Anchor::Top, 0, -50, 180, 80));
    Drag({640, 410}, {640, 450});
    EXPECT_TRUE(clicks.empty());
    EXPECT_GT(y(), 0.0f);
}

} // namespace
} // namespace mordane::test
