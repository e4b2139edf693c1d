/*
 * Builds the main menu as one object tree and registers the building function under a resource
 * name. The listener components go on the root first, because the section helpers that follow bind
 * button clicks to them and store the cash text and the exit panel in the menu's fields. Clicks
 * travel through Call, which holds a handle to its target, so a press after the target is gone
 * does nothing. The exit question is built with the rest but left inactive.
 */
#include "content/templates/main_menu.h"

#include "game/world/test.h"
#include "engine/ui/button.h"

#include "content/templates/level_menus.h"
#include "content/templates/template_parts.h"
#include "game/menus/main_menu_listener.h"
#include "game/menus/privacy.h"
#include "game/menus/share.h"
#include "game/state/scene_names.h"

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace mordane
{
namespace
{
using namespace screen_parts;

constexpr Color kMenuBackdrop{0.03f, 0.04f, 0.05f, 0.94f};
constexpr float kMainButtonWidth = 380.0f;
constexpr float kRowButtonWidth = 210.0f;
constexpr float kRowButtonHeight = 60.0f;
constexpr float kRowGap = 16.0f;
// The notice is placed 18 up and is kNoticeHeight tall, so it ends at 18 + 74 = 92 and leaves 20
// pixels under this row. A taller notice needs this value raised too.
constexpr float kRowY = 112.0f; // from the bottom edge, above the privacy notice
constexpr float kAdButtonWidth = 230.0f;
constexpr float kAdButtonHeight = 52.0f;
constexpr float kNoticeHeight = 74.0f;

const char* const kPrivacyNoticeText =
    "Your progress stays in a profile on this computer; the game sends nothing about you. "
    "See PRIVACY for the details.";

// One button of the ad column. A plain member pointer is enough because these operations all
// belong to MainMenuListener; the bottom row also calls Share and so keeps ready-made handlers.
struct MenuButton
{
    const char* name;
    const char* caption;
    void (MainMenuListener::*method)();
};

// The y values are centres: PLAY covers 40 to 140, WEAPONS -48 to 28 and SETTINGS -134 to -58.
// Changing one height means moving its neighbours by hand.
void MainColumn(Transform& root, MainMenuListener& menu)
{
    PushButton(root, "Play", Placement::Centered(0.0f, 90.0f, kMainButtonWidth, 100.0f), "PLAY", kAccentColor,
               Call(&menu, &MainMenuListener::Play), 40);
    PushButton(root, "Inventory", Placement::Centered(0.0f, -10.0f, kMainButtonWidth, 76.0f), "WEAPONS",
               kSecondaryButtonColor, Call(&menu, &MainMenuListener::Inventory), 30);
    PushButton(root, "Settings", Placement::Centered(0.0f, -96.0f, kMainButtonWidth, 76.0f), "SETTINGS",
               kSecondaryButtonColor, Call(&menu, &MainMenuListener::Settings), 30);
}

void BottomRow(Transform& root, MainMenuListener& menu, Share& share)
{
    // std::function hides the target's class, which lets handlers on two different components
    // stand in one table.
    struct Entry
    {
        const char* name;
        const char* caption;
        std::function<void()> onClick;
    };
    const Entry row[] = {
        {"RateUs", "RATE US", Call(&menu, &MainMenuListener::RateUs)},
        {"OnAndroidTextSharingClick", "SHARE", Call(&share, &Share::OnAndroidTextSharingClick)},
        {"MoreGames", "MORE GAMES", Call(&menu, &MainMenuListener::MoreGames)},
        {"PrivacyPolicy", "PRIVACY", Call(&menu, &MainMenuListener::PrivacyPolicy)},
        {"Quit", "QUIT", Call(&menu, &MainMenuListener::Quit)}};
    const auto count = static_cast<float>(std::size(row));
    // Five buttons and the four gaps between them: 5 * 210 + 4 * 16 = 1114 pixels. A sixth would
    // need 1340, more than the 1280 of the reference canvas.
    const float span = count * kRowButtonWidth + (count - 1.0f) * kRowGap;
    // The centre of the first button, -557 + 105 = -452. Steps of 226 then give -226, 0, 226 and
    // 452, so the row stays centred when an entry is added or removed.
    float x = -span * 0.5f + kRowButtonWidth * 0.5f;
    for (const Entry& e : row)
    {
        // The name is a char pointer, so one side is made a std::string to compare the letters and
        // not the addresses.
        PushButton(root, e.name, Placement::At(Anchor::Bottom, x, kRowY, kRowButtonWidth, kRowButtonHeight),
                   e.caption, e.name == std::string("Quit") ? kDangerColor : kSecondaryButtonColor, e.onClick,
                   22);
        x += kRowButtonWidth + kRowGap;
    }
}

void AdColumn(Transform& root, MainMenuListener& menu)
{
    const MenuButton ads[] = {{"VireoAd", "VIDEO AD", &MainMenuListener::VireoAd},
                              {"Interstitial", "INTERSTITIAL", &MainMenuListener::Interstitial},
                              {"QuilloReward", "REWARD AD", &MainMenuListener::QuilloReward},
                              {"VireoRewardAd", "VIDEO REWARD", &MainMenuListener::VireoRewardAd}};
    Label(root, "AdsCaption", Placement::At(Anchor::Left, 40.0f, 166.0f, kAdButtonWidth, 36.0f), "FREE STUFF",
          22, kHintColor, true);
    // Rows step down by 52 + 12 = 64, to 112, 48, -16 and -80. The loop leaves y at -144 for the
    // test button, so a new entry in the table pushes that button down by itself.
    float y = 112.0f;
    for (const MenuButton& b : ads)
    {
        PushButton(root, b.name, Placement::At(Anchor::Left, 40.0f, y, kAdButtonWidth, kAdButtonHeight),
                   b.caption, kSecondaryButtonColor, Call(&menu, b.method), 20);
        y -= kAdButtonHeight + 12.0f;
    }
    // The ads test button: whatever is loaded, interstitial first, else a secondary-network video.
    Button* testButton = PushButton(root, "Vireo", Placement::At(Anchor::Left, 40.0f, y, kAdButtonWidth, kAdButtonHeight),
                              "TEST AD", kSecondaryButtonColor, {}, 20);
    // The handler lives on the button's own object, so the button has to exist first. That is why
    // it is made with an empty click handler and gets its listener afterwards.
    auto* handler = testButton->gameObject().AddComponent<world::test>();
    testButton->onClick.AddListener(Call(handler, &world::test::Vireo));
}

void CashBox(Transform& root, MainMenuListener& menu)
{
    Image* box = Picture(root, "CashBox", Placement::At(Anchor::TopRight, -36.0f, -32.0f, 260.0f, 96.0f),
                         kPanelColor, kSpritePanel);
    Transform& b = box->gameObject().transform();
    Label(b, "CashCaption", Placement::At(Anchor::Top, 0.0f, -8.0f, 240.0f, 30.0f), "CASH", 20, kHintColor,
          true);
    // The menu keeps this text so that the total can be written later; until then it reads "0".
    menu.totalCash = Label(b, "CashValue", Placement::At(Anchor::Bottom, 0.0f, 10.0f, 240.0f, 48.0f), "0", 40,
                           kAccentColor, true);
}

void PrivacyNotice(Transform& root)
{
    Image* strip =
        Picture(root, "PrivacyNotice", Placement::At(Anchor::Bottom, 0.0f, 18.0f, 1180.0f, kNoticeHeight),
                kPanelColor, kSpritePanel, true);
    GameObject& notice = strip->gameObject();
    // The component sits on the strip itself, and the OK button, a child of the strip, calls Close
    // on it.
    auto* privacy = notice.AddComponent<Privacy>();
    Text* text =
        Label(notice.transform(), "NoticeText", Placement::At(Anchor::Left, 24.0f, 0.0f, 950.0f, 60.0f),
              kPrivacyNoticeText, 20, kHintColor);
    text->alignment = Text::Alignment::MiddleLeft;
    PushButton(notice.transform(), "Close", Placement::At(Anchor::Right, -16.0f, 0.0f, 160.0f, 52.0f), "OK",
               kAccentColor, Call(privacy, &Privacy::Close), 22);
}

void ExitQuestion(Transform& root, MainMenuListener& menu)
{
    GameObject* panel = Element(root, "ExitPanel", Placement::Fill());
    Transform& p = panel->transform();
    Picture(p, "Backdrop", Placement::Fill(), kBackdropColor, {}, true);
    Image* window = Picture(p, "Window", Placement::Centered(0.0f, 0.0f, 620.0f, 300.0f), kPanelColor,
                            kSpritePanel, true);
    Transform& w = window->gameObject().transform();
    Label(w, "Question", Placement::At(Anchor::Top, 0.0f, -40.0f, 560.0f, 90.0f), "EXIT THE GAME?", 40,
          kTextColor, true);
    PushButton(w, "No", Placement::At(Anchor::Bottom, -120.0f, 40.0f, 200.0f, 72.0f), "NO",
               kSecondaryButtonColor, Call(&menu, &MainMenuListener::No));
    PushButton(w, "Yes", Placement::At(Anchor::Bottom, 120.0f, 40.0f, 200.0f, 72.0f), "YES", kDangerColor,
               Call(&menu, &MainMenuListener::Yes));
    // The menu needs this reference to reach the panel, which starts inactive with the whole
    // question under it.
    menu.ExitPanel = panel;
    panel->SetActive(false);
}
} // namespace

GameObject* BuildMainMenu()
{
    template_parts::BuildScope scope;
    GameObject* root = ScreenRoot("MainMenu", names::kMainMenu);
    auto* menu = root->AddComponent<MainMenuListener>();
    auto* share = root->AddComponent<Share>();
    Transform& r = root->transform();
    Picture(r, "Backdrop", Placement::Fill(), kMenuBackdrop, {}, true);
    Label(r, "Title", Placement::At(Anchor::Top, 0.0f, -46.0f, 800.0f, 90.0f), "MORDANE", 76, kAccentColor,
          true);
    Label(r, "Tagline", Placement::At(Anchor::Top, 0.0f, -132.0f, 800.0f, 36.0f), "COMMANDO OPERATIONS", 24,
          kHintColor, true);
    CashBox(r, *menu);
    MainColumn(r, *menu);
    AdColumn(r, *menu);
    BottomRow(r, *menu, *share);
    PrivacyNotice(r);
    ExitQuestion(r, *menu);
    return root;
}

void RegisterMainMenuTemplate()
{
    // Hands over the function itself, so no menu is built at registration.
    Resources::Register(names::kMainMenuPanel, BuildMainMenu);
}

} // namespace mordane
