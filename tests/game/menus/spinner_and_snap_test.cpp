// Two small pieces of the shop screens: the turntable that spins a weapon preview, driven
// through the player's own mouse, and the scroll view's snap of an item onto the view's origin.
#include "game/menus/scroll_view_auto_scroll.h"
#include "game/menus/spinner.h"

#include "engine/ui/scroll_rect.h"
#include "tests/support/scene_test.h"

#include <cmath>
#include <string>
#include <vector>

namespace mordane::test
{
namespace
{

// ---- the spinner ----

constexpr float kNear = 1e-4f;
constexpr float kY = 360.0f; // the pointer's height; only its x matters

struct Step
{
    enum class Kind
    {
        Down,
        Move, // held
        Up,
        Idle, // as it was: held stays held
    };
    Kind kind;
    float x = 640.0f;
};

constexpr Step Down(float x)
{
    return {Step::Kind::Down, x};
}
constexpr Step Move(float x)
{
    return {Step::Kind::Move, x};
}
constexpr Step Up(float x)
{
    return {Step::Kind::Up, x};
}
constexpr Step Idle()
{
    return {Step::Kind::Idle};
}

struct SpinCase
{
    const char* what;
    std::vector<Step> steps;  // one frame each
    std::vector<float> turns; // degrees about the preview's up in each of those frames
    int direction;            // the way it goes on turning afterwards, untouched
};

// The preview is tilted, as a gun lying on a stand is, so its own up is not the world's.
class SpinnerTest : public SceneTest, public ::testing::WithParamInterface<SpinCase>
{
  protected:
    void SetUp() override
    {
        GameObject* preview = GameObject::Create("GunPreview");
        preview->transform().SetLocalEulerAngles({30.0f, 0.0f, 20.0f});
        spinner = preview->AddComponent<Spinner>();
    }

    // Runs one step as a frame and returns how far the preview turned about its own up.
    float Turn(const Step& s)
    {
        const Quaternion before = spinner->transform().localRotation();
        switch (s.kind)
        {
        case Step::Kind::Down:
            SceneTest::Down({s.x, kY});
            break;
        case Step::Kind::Move:
            MoveTo({s.x, kY});
            break;
        case Step::Kind::Up:
            SceneTest::Up({s.x, kY});
            break;
        case Step::Kind::Idle:
            Frame();
            break;
        }
        const Quaternion turn = glm::inverse(before) * spinner->transform().localRotation();
        EXPECT_NEAR(turn.x, 0.0f, kNear) << "it turns about its own up only";
        EXPECT_NEAR(turn.z, 0.0f, kNear);
        return 2.0f * std::atan2(turn.y, turn.w) * kRad2Deg;
    }

    Spinner* spinner = nullptr;
};

TEST_P(SpinnerTest, FollowsTheDragThenEasesToTheCoastingSpeed)
{
    const SpinCase& c = GetParam();
    ASSERT_EQ(c.steps.size(), c.turns.size());
    float speed = Spinner::kCoastDegreesPerFrame;
    for (std::size_t i = 0; i < c.steps.size(); ++i)
    {
        const float turn = Turn(c.steps[i]);
        EXPECT_NEAR(turn, c.turns[i], 1e-3f) << "frame " << i;
        speed = std::fabs(turn);
    }
    // Let go: 0.05 a frame toward 0.5, then it holds within 0.5..0.55, in the last direction.
    constexpr float kLow = Spinner::kCoastDegreesPerFrame;
    constexpr float kHigh = kLow + Spinner::kEaseDegreesPerFrame;
    for (int frame = 0; frame < 500; ++frame)
    {
        const float turn = Turn(Idle());
        ASSERT_EQ(turn > 0.0f ? 1 : -1, c.direction) << "coasting frame " << frame;
        const float now = std::fabs(turn);
        if (speed >= kLow - kNear && speed <= kHigh + kNear)
        {
            ASSERT_GE(now, kLow - kNear) << "settled, it stays: coasting frame " << frame;
            ASSERT_LE(now, kHigh + kNear) << "coasting frame " << frame;
        }
        else
        {
            const float eased =
                speed > kLow ? speed - Spinner::kEaseDegreesPerFrame : speed + Spinner::kEaseDegreesPerFrame;
            ASSERT_NEAR(now, eased, 1e-3f) << "coasting frame " << frame;
        }
        speed = now;
    }
    EXPECT_GE(speed, kLow - kNear);
    EXPECT_LE(speed, kHigh + kNear);
}

// "Mouse X" reads a tenth of the pointer's pixels: 100 pixels right is 10. A drag frame turns
// by the pointer's movement plus the previous drag frame's, against the drag.
INSTANTIATE_TEST_SUITE_P(
    Drags, SpinnerTest,
    ::testing::Values(SpinCase{"never touched", {Idle(), Idle(), Idle()}, {0.5f, 0.5f, 0.5f}, 1},
                      SpinCase{"a fast drag to the right",
                               {Down(640), Move(740), Move(840), Up(840)},
                               {0.0f, -10.0f, -20.0f, -19.95f},
                               -1},
                      SpinCase{"a drag to the left", {Down(640), Move(600), Up(600)}, {0.0f, 4.0f, 3.95f}, 1},
                      SpinCase{"a touch, let go without moving", {Down(640), Up(640)}, {0.0f, 0.05f}, 1},
                      SpinCase{
                          "held still", {Down(640), Idle(), Idle(), Up(640)}, {0.0f, 0.0f, 0.0f, 0.05f}, 1},
                      SpinCase{"a touch after a drag to the right",
                               {Down(640), Move(740), Up(740), Down(740), Up(740)},
                               {0.0f, -10.0f, -9.95f, 0.0f, -0.05f},
                               -1}),
    [](const auto& info)
    {
        std::string name = info.param.what;
        std::erase_if(name, [](char ch) { return ch == ' ' || ch == ','; });
        return name;
    });

// ---- the scroll view's snap ----

struct SnapCase
{
    const char* what;
    Placement item;
    bool centrePivot;   // the item's pivot moved to its middle
    Vector2 scrolledBy; // where the content starts
    bool wireView;
    bool wireContent;
    bool lands;        // the item ends on the view's origin
    bool contentMoves; // the first snap shifts the content
};

// The weapon shop's strip of guns: a 400x100 view low on the screen, a 1200x100 content whose
// anchors sit on the view's centre (the snap measures the content from the view's origin).
class SnapTest : public SceneTest, public ::testing::WithParamInterface<SnapCase>
{
  protected:
    void SetUp() override
    {
        GameObject* panel = UiBuilder::Panel("Shop", "InventoryMenu");
        view = UiBuilder::AddScrollView(panel, "Guns", Placement::Centered(0, -200, 400, 100), {1200, 100},
                                        true, false);
        content = view->content.Get();
        content->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        snap = view->gameObject().AddComponent<ScrollViewAutoScroll>();
    }

    ScrollRect* view = nullptr;
    RectTransform* content = nullptr;
    ScrollViewAutoScroll* snap = nullptr;
};

TEST_P(SnapTest, SnapPutsTheItemOnTheViewsOrigin)
{
    const SnapCase& c = GetParam();
    content->SetAnchoredPosition(c.scrolledBy);
    RectTransform* item = UiBuilder::AddRect(&content->gameObject(), "Gun4", c.item);
    if (c.centrePivot)
    {
        item->SetPivot({0.5f, 0.5f});
    }
    if (c.wireView)
    {
        snap->scrollRect = view;
    }
    if (c.wireContent)
    {
        snap->contentPanel = content;
    }
    const Vector2 before = content->anchoredPosition();
    snap->SnapTo(*item);
    EXPECT_EQ(content->anchoredPosition() != before, c.contentMoves) << c.what;
    if (!c.lands)
    {
        EXPECT_NE(item->transform().position(), view->transform().position()) << c.what;
        return;
    }
    EXPECT_EQ(item->transform().position(), view->transform().position()) << c.what;
    const Vector2 snapped = content->anchoredPosition();
    snap->SnapTo(*item);
    EXPECT_EQ(content->anchoredPosition(), snapped) << c.what << ": already at the origin: nothing moves";
}

const Placement kFourthGun = Placement::At(Anchor::Left, 350, 0, 100, 100);

INSTANTIATE_TEST_SUITE_P(
    Items, SnapTest,
    ::testing::Values(SnapCase{"an item off to the side", kFourthGun, true, {0, 0}, true, true, true, true},
                      SnapCase{
                          "an item of a scrolled strip", kFourthGun, true, {-700, 0}, true, true, true, true},
                      SnapCase{"an item already on the origin",
                               Placement::At(Anchor::TopLeft, 0, 0, 100, 100),
                               false,
                               {0, 0},
                               true,
                               true,
                               true,
                               false},
                      SnapCase{"no scroll view", kFourthGun, true, {0, 0}, false, true, false, false},
                      SnapCase{"no content", kFourthGun, true, {0, 0}, true, false, false, false}),
    [](const auto& info)
    {
        std::string name = info.param.what;
        std::erase(name, ' ');
        return name;
    });

} // namespace
} // namespace mordane::test
