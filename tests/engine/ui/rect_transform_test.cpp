// Rect layout: anchors, pivots and sizes inside a parent, screen scaling, moves by Transform.
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "tests/support/scene_test.h"

namespace mordane::test
{
namespace
{

using RectTransformTest = SceneTest;

struct LayoutCase
{
    const char* what;
    Vector2 anchorMin;
    Vector2 anchorMax;
    Vector2 pivot;
    Vector2 sizeDelta;
    Vector2 anchoredPosition;
    Rect screen; // bottom-left origin
};

class RectLayout : public SceneTest, public ::testing::WithParamInterface<LayoutCase>
{
};

// The parent is 400x200 in the middle of the 1280x720 screen: x 440..840, y 260..460.
TEST_P(RectLayout, ChildRectInParent)
{
    const LayoutCase& c = GetParam();
    GameObject* root = UiBuilder::Panel("Root", "Test");
    RectTransform* parent = UiBuilder::AddRect(root, "Parent", Placement::Centered(0, 0, 400, 200));
    GameObject* o = GameObject::Create("Child", &parent->transform());
    RectTransform* r = o->AddComponent<RectTransform>();
    r->SetAnchors(c.anchorMin, c.anchorMax);
    r->SetPivot(c.pivot);
    r->SetSizeDelta(c.sizeDelta);
    r->SetAnchoredPosition(c.anchoredPosition);
    EXPECT_EQ(r->ScreenRect(), c.screen) << c.what;
    const Vector3 pivotWorld = o->transform().position();
    EXPECT_FLOAT_EQ(pivotWorld.x, c.screen.x + c.pivot.x * c.screen.width)
        << c.what << ": the Transform sits on the pivot";
    EXPECT_FLOAT_EQ(pivotWorld.y, c.screen.y + c.pivot.y * c.screen.height) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Anchors, RectLayout,
    ::testing::Values(
        LayoutCase{
            "centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {590, 335, 100, 50}},
        LayoutCase{"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 20}, {450, 280, 100, 50}},
        LayoutCase{"top-right corner", {1, 1}, {1, 1}, {1, 1}, {100, 50}, {-10, -10}, {730, 400, 100, 50}},
        LayoutCase{
            "pivot at the right", {0.5f, 0.5f}, {0.5f, 0.5f}, {1, 0}, {100, 50}, {0, 0}, {540, 360, 100, 50}},
        LayoutCase{"stretched with a margin",
                   {0, 0},
                   {1, 1},
                   {0.5f, 0.5f},
                   {-20, -20},
                   {0, 0},
                   {450, 270, 380, 180}},
        LayoutCase{"stretched across, bottom pivot",
                   {0, 0.5f},
                   {1, 0.5f},
                   {0.5f, 0},
                   {0, 40},
                   {0, 10},
                   {440, 370, 400, 40}},
        LayoutCase{"stretched offset", {0, 0}, {1, 1}, {0, 0}, {-100, 0}, {50, 0}, {490, 260, 300, 200}}));

TEST_F(RectTransformTest, CanvasScalesWithTheScreen)
{
    Screen::SetSize(1920, 1080);
    GameObject* root = UiBuilder::Panel("Root", "Test");
    RectTransform* r = UiBuilder::AddRect(root, "Corner", Placement::At(Anchor::TopLeft, 20, -20, 100, 50));
    EXPECT_FLOAT_EQ(root->GetComponent<Canvas>()->scaleFactor(), 1.5f);
    EXPECT_EQ(r->ScreenRect(), (Rect{30, 1080 - 30 - 75, 150, 75}));

    Screen::SetSize(1280, 720); // the window is resized: the next layout pass follows
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(r->ScreenRect(), (Rect{20, 720 - 20 - 50, 100, 50}));
}

TEST_F(RectTransformTest, MovingTheTransformMovesTheAnchoredPosition)
{
    GameObject* root = UiBuilder::Panel("Root", "Test");
    RectTransform* target =
        UiBuilder::AddRect(root, "Target", Placement::At(Anchor::BottomLeft, 300, 100, 80, 80));
    RectTransform* frame =
        UiBuilder::AddRect(root, "Frame", Placement::At(Anchor::TopRight, -50, -50, 90, 90));
    // The weapon shop moves its highlight frame onto a thumbnail by world position.
    frame->transform().SetPosition(target->transform().position());
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(frame->transform().position(), target->transform().position())
        << "the layout pass keeps the move";
    // Its pivot (top-right) is now on the target's pivot (bottom-left), measured from the top-right.
    EXPECT_EQ(frame->anchoredPosition(), Vector2(300 - 1280, 100 - 720));

    // Re-parented with its world position kept: still where it was, measured from the new anchors.
    frame->transform().SetParent(&target->transform(), true);
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(frame->transform().position(), target->transform().position());
}

TEST_F(RectTransformTest, ScreenPointsMapIntoARectAndBack)
{
    GameObject* root = UiBuilder::Panel("Root", "Test");
    RectTransform* r = UiBuilder::AddRect(root, "Box", Placement::At(Anchor::BottomLeft, 100, 100, 200, 100));
    r->transform().SetLocalScale({2.0f, 2.0f, 1.0f});
    // The pivot is the bottom-left corner at (100, 100); the rect covers 100..500 x 100..300.
    Vector2 local(0.0f);
    ASSERT_TRUE(ScreenPointToLocalPointInRectangle(*r, {140, 110}, local));
    EXPECT_NEAR(local.x, 20.0f, 1e-4f) << "screen pixels halve under a scale of 2";
    EXPECT_NEAR(local.y, 5.0f, 1e-4f);
    EXPECT_EQ(r->LocalToScreen(local), Vector2(140, 110));
    EXPECT_TRUE(RectangleContainsScreenPoint(*r, {499, 299}));
    EXPECT_FALSE(RectangleContainsScreenPoint(*r, {99, 150}));
    EXPECT_FALSE(RectangleContainsScreenPoint(*r, {300, 301}));
}

} // namespace
} // namespace mordane::test
