// The console's view of the UI: buttons by name with the reason when one cannot be clicked,
// clicks through the pointer's path, and the listing of shown panels.
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "tests/support/scene_test.h"

#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_query.h"

namespace mordane::test
{
namespace
{

using UiQueryTest = SceneTest;

// On the 1280x720 screen this covers x 540..740 and y 320..400, with the screen's middle at its
// centre.
const Placement kBox = Placement::Centered(0, 0, 200, 80);

// One row arranges the panel through `setUp`, a plain function pointer, so its lambdas cannot
// capture anything. The test reads an empty `error` as success: a button is found and the click
// lands.
struct LookupCase
{
    const char* what;
    void (*setUp)(GameObject* panel, Button* play);
    const char* name;
    const char* error;
};

class FindButton : public SceneTest, public ::testing::WithParamInterface<LookupCase>
{
};

TEST_P(FindButton, SaysWhyAButtonCannotBeClicked)
{
    GameObject* panel = UiBuilder::Panel("Menu", "MainMenu");
    Button* play = CountingButton(panel, "Play", kBox);
    GetParam().setUp(panel, play);
    const ButtonLookup found = UiQuery::FindButton(GetParam().name);
    EXPECT_EQ(found.error, GetParam().error) << GetParam().what;
    // A button and an error exclude each other: the pointer is null exactly when a reason is
    // given.
    EXPECT_EQ(found.button == nullptr, *GetParam().error != '\0') << GetParam().what;
    // Click() is given the same name and must report the same reason as the lookup.
    const ClickResult click = UiQuery::Click(GetParam().name);
    EXPECT_EQ(click.error, GetParam().error) << GetParam().what;
    EXPECT_EQ(click.clicked, *GetParam().error == '\0') << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Reasons, FindButton,
    ::testing::Values(LookupCase{"shown", [](GameObject*, Button*) {}, "Play", ""},
                      LookupCase{"unknown name", [](GameObject*, Button*) {}, "Settings",
                                 "no active button named Settings"},
                      LookupCase{"inactive", [](GameObject*, Button* b) { b->gameObject().SetActive(false); },
                                 "Play", "no active button named Play"},
                      LookupCase{"panel hidden", [](GameObject* p, Button*) { p->SetActive(false); }, "Play",
                                 "no active button named Play"},
                      LookupCase{"not interactable", [](GameObject*, Button* b) { b->interactable = false; },
                                 "Play", "button Play is not interactable"},
                      LookupCase{"an interactable twin",
                                 [](GameObject* p, Button* b)
                                 {
                                     // The greyed button must not hide a usable one with the same
                                     // name, so its error is reported just when no usable twin
                                     // exists. The twin stands 200 pixels higher, at y 520..600,
                                     // clear of the first at 320..400, so neither covers the other
                                     // when clicked.
                                     b->interactable = false;
                                     UiBuilder::AddButton(p, "Play", "Play",
                                                          Placement::Centered(0, 200, 200, 80));
                                 },
                                 "Play", ""}));

// The panel made later is the topmost. The two buttons do not overlap, so the choice follows the
// panels' order and not which button covers the other.
TEST_F(UiQueryTest, TopmostOfTwoSameNamedButtonsIsFound)
{
    Button* under = CountingButton(UiBuilder::Panel("Menu", "MainMenu"), "Back", kBox);
    Button* over = CountingButton(UiBuilder::Panel("Settings", "SettingsMenu"), "Back",
                                  Placement::Centered(0, 200, 200, 80));
    EXPECT_EQ(UiQuery::FindButton("Back").button, over);
    over->gameObject().SetActive(false);
    EXPECT_EQ(UiQuery::FindButton("Back").button, under);
}

// The lookup succeeds, so `error` stays empty even though Play is not clicked. The press goes
// where a real pointer's would, and `coveredBy` names what took it. The 400x300 button covers all
// of Play, and its own callback does run.
TEST_F(UiQueryTest, ClickThroughACoveringPanelGoesToTheCover)
{
    CountingButton(UiBuilder::Panel("Menu", "MainMenu"), "Play", kBox);
    GameObject* dialog = UiBuilder::Panel("Quit", "QuitMenu");
    CountingButton(dialog, "No", Placement::Centered(0, 0, 400, 300));

    ClickResult r = UiQuery::Click("Play");
    EXPECT_EQ(r.error, "");
    EXPECT_FALSE(r.clicked);
    EXPECT_EQ(r.coveredBy, "No");
    EXPECT_EQ(clicks, (std::vector<std::string>{"No"}));

    // A plain picture over the button swallows the press and clicks nothing.
    dialog->SetActive(false);
    UiBuilder::AddImage(UiBuilder::Panel("Cover", "Loading"), "Blackout", Placement::Fill(), "",
                        Color::Black());
    // The click on No is still recorded from the first half and would hide whether this press
    // clicked anything.
    clicks.clear();
    r = UiQuery::Click("Play");
    EXPECT_FALSE(r.clicked);
    EXPECT_EQ(r.coveredBy, "Blackout");
    EXPECT_TRUE(clicks.empty());
}

TEST_F(UiQueryTest, ButtonScrolledOutOfItsViewportIsOutOfView)
{
    GameObject* panel = UiBuilder::Panel("Shop", "InventoryMenu");
    // The content is 600 wide in a 300 wide viewport and scrolls sideways only. ShowGun(0) lies at
    // x 500..580, inside the view; ShowGun(8) at 1000..1080, on the screen but clipped.
    ScrollRect* list =
        UiBuilder::AddScrollView(panel, "Guns", Placement::Centered(0, 0, 300, 100), {600, 100}, true, false);
    CountingButton(&list->content->gameObject(), "ShowGun(0)", Placement::At(Anchor::Left, 10, 0, 80, 80));
    // On screen, but right of the viewport (x 490..790): clipped away.
    CountingButton(&list->content->gameObject(), "ShowGun(8)", Placement::At(Anchor::Right, -10, 0, 80, 80));
    EXPECT_TRUE(UiQuery::Click("ShowGun(0)").clicked);
    const ClickResult r = UiQuery::Click("ShowGun(8)");
    // rfind with position 0 tests for a prefix, so the message may go on with details that this
    // test does not fix.
    EXPECT_EQ(r.error.rfind("button ShowGun(8) is out of view", 0), 0u) << r.error;
    EXPECT_EQ(clicks, (std::vector<std::string>{"ShowGun(0)"}));
}

// Panel() takes the object's name first and the menu's name second, while the listing prints them
// the other way round. Entries follow the order of creation, and the hidden text and the hidden
// panel leave no line.
TEST_F(UiQueryTest, ShownPanelsListTheirTextsAndButtons)
{
    GameObject* menu = UiBuilder::Panel("MainMenu(Clone)", "MainMenu");
    UiBuilder::AddText(menu, "totalCash", "3000", Placement::At(Anchor::TopRight, -20, -20, 200, 40));
    UiBuilder::AddButton(menu, "Play", "PLAY", kBox);
    Button* locked =
        UiBuilder::AddButton(menu, "SelectMode(2)", "SURVIVAL", Placement::Centered(0, -100, 200, 80));
    // A greyed button is still shown, so it stays in the listing with a note, unlike inactive
    // objects, which drop out.
    locked->interactable = false;
    Text* hidden = UiBuilder::AddText(menu, "Message", "Not Enough Money!", kBox);
    hidden->gameObject().SetActive(false);
    UiBuilder::Panel("Hidden", "QuitMenu")->SetActive(false);

    EXPECT_EQ(UiQuery::Describe(), (std::vector<std::string>{
                                       "panel MainMenu MainMenu(Clone)",
                                       "  text totalCash \"3000\"",
                                       "  button Play \"PLAY\"",
                                       "  button SelectMode(2) \"SURVIVAL\" (not interactable)",
                                   }));
    EXPECT_TRUE(UiQuery::TextShown("3000"));
    EXPECT_TRUE(UiQuery::TextShown("PLAY")) << "button labels are shown texts too";
    EXPECT_FALSE(UiQuery::TextShown("Not Enough Money!"));
    // The whole text has to match: "300" is part of the shown "3000" and still does not count.
    EXPECT_FALSE(UiQuery::TextShown("300"));
    // Panels are looked up by the menu's name, the second argument of Panel(), not by the object's
    // name "MainMenu(Clone)".
    EXPECT_TRUE(UiQuery::PanelShown("MainMenu"));
    EXPECT_FALSE(UiQuery::PanelShown("QuitMenu"));
}

} // namespace
} // namespace mordane::test
