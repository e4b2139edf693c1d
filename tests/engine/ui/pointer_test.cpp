// The pointer over stacked panels: who takes the press, and when a press becomes a click.
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "tests/support/scene_test.h"

#include "engine/ui/back_key.h"

#include "engine/ui/pointer_handler.h"

namespace mordane::test
{
namespace
{

using PointerTest = SceneTest;

// Most tests press at kMiddle and expect to hit whatever fills kBox, so the two must keep
// matching. A button offset by 200 from the centre is centred at x = 640 + 200 = 840.
const Vector2 kMiddle{640, 360};
const Placement kBox = Placement::Centered(0, 0, 200, 80);

// Both buttons fill the same box, so the panel order decides. Comparing the whole list also shows
// that the covered button got no click of its own.
TEST_F(PointerTest, LaterPanelIsOnTopAndTakesTheClick)
{
    CountingButton(UiBuilder::Panel("Menu", "MainMenu"), "Play", kBox);
    CountingButton(UiBuilder::Panel("Quit", "QuitMenu"), "No", kBox);
    ClickAt(kMiddle);
    EXPECT_EQ(clicks, (std::vector<std::string>{"No"}));
}

TEST_F(PointerTest, SortingOrderWinsOverCreationOrder)
{
    GameObject* cover = UiBuilder::Panel("Loading", "Loading");
    // Cover is created first and would lose to the later Menu, as in the test above, so the raised
    // order alone puts it on top.
    cover->GetComponent<Canvas>()->sortingOrder = 10;
    CountingButton(cover, "Cover", kBox);
    CountingButton(UiBuilder::Panel("Menu", "MainMenu"), "Play", kBox);
    ClickAt(kMiddle);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Cover"}));
}

TEST_F(PointerTest, LaterSiblingIsOnTopAndTheLabelPassesThePressToItsButton)
{
    // Here both buttons share one panel, so the order among siblings decides and not the order of
    // canvases.
    GameObject* panel = UiBuilder::Panel("Menu", "MainMenu");
    CountingButton(panel, "Under", kBox);
    Button* over = CountingButton(panel, "Over", kBox);
    over->label()->raycastTarget = true; // a label that takes the pointer still counts for its button
    ClickAt(kMiddle);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Over"}));
}

TEST_F(PointerTest, ClickNeedsDownAndUpOnTheSameButton)
{
    GameObject* panel = UiBuilder::Panel("Menu", "MainMenu");
    Button* left = CountingButton(panel, "Left", Placement::Centered(-200, 0, 100, 80));
    CountingButton(panel, "Right", Placement::Centered(200, 0, 100, 80));
    Down(Centre(left));
    EXPECT_EQ(left->state(), Selectable::State::Pressed);
    // The centre of the Right button, so the release below lands on a real button and not on empty
    // space.
    MoveTo({840, 360});
    EXPECT_EQ(left->state(), Selectable::State::Normal) << "pressed but no longer under the pointer";
    Up({840, 360});
    EXPECT_TRUE(clicks.empty()) << "down on one, up on another: no click";

    // Leaving the button doesn't drop the press: what counts is where the pointer is at release,
    // not the path it took. The list was empty until now, so exactly one click was added.
    Down(Centre(left));
    MoveTo({840, 360});
    Up(Centre(left));
    EXPECT_EQ(clicks, (std::vector<std::string>{"Left"})) << "back over it before letting go";
}

TEST_F(PointerTest, TapInsideOneFrameClicks)
{
    CountingButton(UiBuilder::Panel("Menu", "MainMenu"), "Play", kBox);
    // The position goes in first so the press has a target. Down and up are both queued before a
    // frame runs, so code that only looked at whether the button is held now would miss the tap.
    Input::InjectPointerPosition(kMiddle);
    Input::InjectMouseButton(0, true);
    Input::InjectMouseButton(0, false);
    Frames(2);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Play"}));
}

// One way to make a button unpressable. spoil is a plain function pointer, so the lambdas that
// fill it can't capture and get the panel and the button as arguments instead.
struct Blocked
{
    const char* what;
    void (*spoil)(GameObject* panel, Button* play);
};

// Adds the parameter to the scene fixture, which TEST_P needs for GetParam.
class NoClick : public SceneTest, public ::testing::WithParamInterface<Blocked>
{
};

TEST_P(NoClick, ButtonThatCannotBePressedTakesNoClick)
{
    GameObject* panel = UiBuilder::Panel("Menu", "MainMenu");
    Button* play = CountingButton(panel, "Play", kBox);
    // Runs after the button is built and before the click, so the one change it makes is the only
    // reason for the click to be missing.
    GetParam().spoil(panel, play);
    ClickAt(kMiddle);
    EXPECT_TRUE(clicks.empty()) << GetParam().what;
}

// The changes are made on the button's object, its component, its flag, the panel above it and the
// panel's canvas; each has to be enough by itself. Another way to block a button needs just one
// more row.
INSTANTIATE_TEST_SUITE_P(
    Buttons, NoClick,
    ::testing::Values(Blocked{"inactive", [](GameObject*, Button* b) { b->gameObject().SetActive(false); }},
                      Blocked{"panel inactive", [](GameObject* p, Button*) { p->SetActive(false); }},
                      Blocked{"component disabled", [](GameObject*, Button* b) { b->SetEnabled(false); }},
                      Blocked{"not interactable", [](GameObject*, Button* b) { b->interactable = false; }},
                      Blocked{"canvas disabled",
                              [](GameObject* p, Button*) { p->GetComponent<Canvas>()->SetEnabled(false); }}));

TEST_F(PointerTest, NonInteractableButtonStillBlocksWhatIsUnderIt)
{
    CountingButton(UiBuilder::Panel("Menu", "MainMenu"), "Play", kBox);
    // Buy is on the later panel and so on top. It takes no click, yet Play beneath gets none
    // either: a greyed button still stops the pointer.
    Button* greyed = CountingButton(UiBuilder::Panel("Shop", "Shop"), "Buy", kBox);
    greyed->interactable = false;
    ClickAt(kMiddle);
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(greyed->state(), Selectable::State::Disabled);
}

TEST_F(PointerTest, ClickHandlerMayCloseItsOwnPanel)
{
    GameObject* panel = UiBuilder::Panel("Quit", "QuitMenu");
    // The handler destroys the panel, and with it the button whose click is being delivered, so
    // the click code must not rely on that button afterwards.
    UiBuilder::AddButton(panel, "No", "No", kBox, [panel] { Destroy(panel); });
    ClickAt(kMiddle);
    EXPECT_EQ(GameObject::FindWithTag("QuitMenu"), nullptr);
    ClickAt(kMiddle); // nothing left to press; the tracked objects are gone
}

// Records what reaches one object.
class Probe final : public PointerHandler
{
  public:
    // Asks for drag and scroll events and not for clicks, so a press over a button inside the
    // probed object is still the button's.
    Probe() : PointerHandler(pointer_events::kDrag | pointer_events::kScroll) {}
    // Not owned, and used without a null check, so it must be set before the first event arrives.
    std::vector<std::string>* log = nullptr;
    void OnBeginDrag(const PointerEventData&) override { log->push_back("begin"); }
    void OnDrag(const PointerEventData&) override { log->push_back("drag"); }
    void OnEndDrag(const PointerEventData&) override { log->push_back("end"); }
    void OnScroll(const PointerEventData& e) override
    {
        // The cast to int gives "scroll -1"; to_string on a float would add six decimals.
        log->push_back("scroll " + std::to_string(int(e.scrollDelta.y)));
    }
};

TEST_F(PointerTest, DragStartsPastTheThresholdAndCancelsTheClickUnderIt)
{
    GameObject* panel = UiBuilder::Panel("Shop", "Shop");
    Image* list = UiBuilder::AddImage(panel, "List", Placement::Centered(0, 0, 600, 200));
    std::vector<std::string> events;
    list->gameObject().AddComponent<Probe>()->log = &events;
    // The button sits inside the list, so one press could become a click on the button or a drag
    // of the list.
    CountingButton(&list->gameObject(), "ShowGun(3)", kBox);

    Down(kMiddle);
    // Two units is within the threshold, so the list hears nothing and the release still clicks
    // the button.
    MoveTo(kMiddle + Vector2(2, 0));
    EXPECT_TRUE(events.empty()) << "a wobble under the threshold is no drag";
    Up(kMiddle + Vector2(2, 0));
    EXPECT_EQ(clicks, (std::vector<std::string>{"ShowGun(3)"}));

    clicks.clear();
    // Two steps give two drag events between begin and end. The pointer moves 50 and the box
    // reaches 100 to each side, so the release is still over the button: the click is missing
    // because of the drag, not because the pointer left.
    Drag(kMiddle, kMiddle + Vector2(50, 0), 2);
    EXPECT_EQ(events, (std::vector<std::string>{"begin", "drag", "drag", "end"}));
    EXPECT_TRUE(clicks.empty()) << "dragging the list does not press the thumbnail";

    events.clear();
    // The pointer is still over the button, so the wheel event has to pass from it up to the list.
    Input::InjectWheel(-1);
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"scroll -1"}))
        << "the wheel goes to the scroller under the pointer";
}

// The pick of a set stays lit while the pointer is elsewhere; hover and press show over it, and
// a pick that cannot be used reads as disabled.
TEST_F(PointerTest, ThePickOfASetShowsUnderHoverAndPress)
{
    GameObject* panel = UiBuilder::Panel("Menu", "MainMenu");
    Button* pick = CountingButton(panel, "Pick", Placement::Centered(-200, 0, 100, 80));
    pick->selected = true;
    // Moves well away from the button, whose centre is at x = 440, so that neither hover nor press
    // hides the selected state.
    MoveTo({840, 360});
    EXPECT_EQ(pick->state(), Selectable::State::Selected);
    MoveTo(Centre(pick));
    EXPECT_EQ(pick->state(), Selectable::State::Highlighted);
    Down(Centre(pick));
    EXPECT_EQ(pick->state(), Selectable::State::Pressed);
    Up(Centre(pick));
    // The button is still selected and under the pointer here, so Disabled has to win over both.
    pick->interactable = false;
    EXPECT_EQ(pick->state(), Selectable::State::Disabled);
}

// Escape presses one way back: the highest priority up, the newest of equals, once a press.
TEST_F(PointerTest, TheBackKeyPressesOneBackButton)
{
    GameObject* screen = UiBuilder::Panel("Screen", "Screen");
    CountingButton(screen, "ScreenBack", Placement::Centered(-200, 0, 100, 80))
        ->gameObject()
        .AddComponent<BackKey>();
    Button* close = CountingButton(UiBuilder::Panel("Window", "Window"), "WindowClose",
                                   Placement::Centered(200, 0, 100, 80));
    // Puts the window's button ahead of the screen's, whose priority is left at its default.
    close->gameObject().AddComponent<BackKey>()->priority = 1;
    Input::TapKey(KeyCode::Escape);
    Frames(2);
    // Both back buttons were available, so a single entry shows that one tap presses one of them.
    EXPECT_EQ(clicks, (std::vector<std::string>{"WindowClose"}));
    // The button stays on screen with its higher priority, but the next tap must go to ScreenBack.
    close->interactable = false;
    Input::TapKey(KeyCode::Escape);
    Frames(2);
    EXPECT_EQ(clicks, (std::vector<std::string>{"WindowClose", "ScreenBack"}))
        << "a closed way back is passed over";
}

} // namespace
} // namespace mordane::test
