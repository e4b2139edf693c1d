/*
 * Builds the panels that open over another screen: the quit question, the privacy policy, the list
 * of other games and the extra options. All four take the same path: PanelRoot makes a canvas with
 * a sorting order and a dark backdrop, the panel's listener is added to it, Window puts an opaque
 * titled window in the middle, and the buttons are bound to the listener. The options panel also
 * carries a Share component and a hidden message box that its listener keeps a pointer to.
 */
#include "content/templates/menu_panels.h"

#include "content/templates/level_menus.h"
#include "content/templates/template_parts.h"
#include "game/menus/more_games_listner.h"
#include "game/menus/other_options_listner.h"
#include "game/menus/privacy_poilicy_listiner.h"
#include "game/menus/quit_menu_listiner.h"
#include "game/menus/share.h"
#include "game/state/scene_names.h"

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "kits/platform/app_store.h"

#include <string>

namespace mordane
{
namespace
{
using namespace screen_parts;

// Darker than a level screen's: the menu's own buttons must not read through the window.
constexpr Color kPanelBackdrop{0.0f, 0.0f, 0.0f, 0.82f};
constexpr float kButtonWidth = 220.0f;
constexpr float kButtonHeight = 68.0f;
// Over the screen that opened them (the settings panel sits at 50 too); the quit question, which
// the back key opens over anything, above them.
constexpr int kPanelSortingOrder = 50;
constexpr int kQuitSortingOrder = 60;

const char* const kPolicyText =
    "Mordane keeps your progress (cash, weapons, grenades, medikits and the missions you have cleared) "
    "in a profile file on this computer, and nowhere else.\n\n"
    "The game sends nothing about you over the network. Its ads are played inside the game and learn "
    "nothing about you.\n\n"
    "SHARE only copies the game's store link to your clipboard. RATE US and the other games open their "
    "store pages in your web browser.\n\n"
    "Your settings (volume, controls, window) are kept in a settings file of their own. Delete the "
    "profile to start again from nothing.";

GameObject* PanelRoot(const std::string& name, const std::string& tag, int sortingOrder)
{
    GameObject* root = ScreenRoot(name, tag);
    // Relies on ScreenRoot having added the Canvas. The order places the whole panel against other
    // canvases, while the order of children only settles what overlaps inside it.
    root->GetComponent<Canvas>()->sortingOrder = sortingOrder;
    Picture(root->transform(), "Backdrop", Placement::Fill(), kPanelBackdrop, {}, true);
    return root;
}

Transform& Window(GameObject& root, float width, float height, const std::string& title)
{
    // Uses SolidWindow, unlike the level screens' Window, because these panels can lie over a
    // screen full of text. The returned transform belongs to the window, so contents are placed
    // relative to it.
    GameObject* window =
        SolidWindow(root.transform(), "Window", Placement::Centered(0.0f, 0.0f, width, height));
    Transform& w = window->transform();
    Label(w, "Title", Placement::At(Anchor::Top, 0.0f, -24.0f, width - 60.0f, 64.0f), title, 44, kTextColor,
          true);
    return w;
}

Placement FooterButton(float x)
{
    return Placement::At(Anchor::Bottom, x, 32.0f, kButtonWidth, kButtonHeight);
}
} // namespace

GameObject* BuildQuitMenu()
{
    template_parts::BuildScope scope;
    GameObject* root = PanelRoot("QuitMenu", "QuitMenu", kQuitSortingOrder);
    auto* quit = root->AddComponent<QuitMenuListiner>();
    Transform& w = Window(*root, 640.0f, 320.0f, "QUIT");
    Label(w, "Question", Placement::Centered(0.0f, 20.0f, 560.0f, 60.0f), "Leave the battlefield for now?",
          28, kHintColor);
    // With buttons 220 wide, centres at -130 and 130 leave a gap of 40 between them and keep the
    // pair within 240 of the middle, inside the 640 wide window.
    PushButton(w, "No", FooterButton(-130.0f), "NO", kSecondaryButtonColor,
               Call(quit, &QuitMenuListiner::No));
    PushButton(w, "Yes", FooterButton(130.0f), "YES", kDangerColor, Call(quit, &QuitMenuListiner::Yes));
    return root;
}

GameObject* BuildPrivacyPolicy()
{
    template_parts::BuildScope scope;
    GameObject* root = PanelRoot("PrivacyPolicy", "PrivacyPolicy", kPanelSortingOrder);
    auto* policy = root->AddComponent<PrivacyPoilicyListiner>();
    constexpr float kWidth = 940.0f;
    Transform& w = Window(*root, kWidth, 600.0f, "PRIVACY POLICY");
    Text* text = Label(w, "PolicyText", Placement::At(Anchor::Top, 0.0f, -104.0f, kWidth - 80.0f, 370.0f),
                       kPolicyText, 22, kHintColor);
    // Replaces the centring that Label() sets, so the paragraphs start at the top left. The text
    // box ends 104 + 370 = 474 below the window's top and the button starts at 600 - 32 - 68 =
    // 500, so longer text needs a taller window.
    text->alignment = Text::Alignment::UpperLeft;
    PushButton(w, "Accept", FooterButton(0.0f), "ACCEPT", kAccentColor,
               Call(policy, &PrivacyPoilicyListiner::Accept));
    return root;
}

GameObject* BuildMoreGamesPanel()
{
    template_parts::BuildScope scope;
    GameObject* root = PanelRoot("MoreGamesPanel", "MoreGamesPanel", kPanelSortingOrder);
    auto* games = root->AddComponent<MoreGamesListner>();
    constexpr float kWidth = 820.0f;
    Transform& w = Window(*root, kWidth, 440.0f, "MORE GAMES");
    // Read once, while the panel is built: a later change to the list does not alter a panel that
    // already exists. With an empty list the loop adds nothing and only CLOSE remains.
    const auto& others = AppStore::Settings().otherGames;
    const auto count = static_cast<float>(others.size());
    constexpr float kGameWidth = 340.0f;
    // Centre of the first button in a centred row. Two games give -(680 + 30) / 2 + 170 = -185,
    // then 185, a row 710 wide. The window stays 820 wide whatever the count, so a longer list
    // needs narrower buttons or a wider window.
    float x = -(count * kGameWidth + (count - 1.0f) * 30.0f) * 0.5f + kGameWidth * 0.5f;
    for (std::size_t i = 0; i < others.size(); ++i)
    {
        // OpenGame is given a number counted from 1, so others[0] becomes "OpenGame(1)". The cast
        // to int matters as well: Call() deduces one type from both the method's parameter and the
        // value, and a std::size_t beside an int parameter would not compile.
        const int number = static_cast<int>(i) + 1;
        PushButton(w, "OpenGame(" + std::to_string(number) + ")",
                   Placement::Centered(x, 20.0f, kGameWidth, 140.0f), others[i].title, kSecondaryButtonColor,
                   Call(games, &MoreGamesListner::OpenGame, number));
        x += kGameWidth + 30.0f;
    }
    PushButton(w, "CloseMoreGames", FooterButton(0.0f), "CLOSE", kAccentColor,
               Call(games, &MoreGamesListner::CloseMoreGames));
    return root;
}

GameObject* BuildOtherOptions()
{
    template_parts::BuildScope scope;
    GameObject* root = PanelRoot("OtherOptions", names::kOtherOptionsPanel, kPanelSortingOrder);
    auto* options = root->AddComponent<OtherOptionsListner>();
    auto* share = root->AddComponent<Share>();
    constexpr float kWidth = 800.0f;
    Transform& w = Window(*root, kWidth, 420.0f, "MORE OPTIONS");
    // Handlers are stored ready-made because the row calls two components. RATE US goes to Share
    // here, while the main menu's button of that name goes to its own listener.
    const struct
    {
        const char* name;
        const char* caption;
        std::function<void()> onClick;
    } row[] = {{"NoAds", "NO ADS", Call(options, &OtherOptionsListner::NoAds)},
               {"OnAndroidTextSharingClick", "SHARE", Call(share, &Share::OnAndroidTextSharingClick)},
               {"RateUs", "RATE US", Call(share, &Share::RateUs)}};
    // Centred for exactly three buttons: x runs -244, 0, 244. Unlike the row of games, it does not
    // follow the table's size, so another entry calls for a new starting value.
    float x = -(kButtonWidth + 24.0f);
    for (const auto& b : row)
    {
        PushButton(w, b.name, Placement::Centered(x, 10.0f, kButtonWidth, 84.0f), b.caption,
                   kSecondaryButtonColor, b.onClick, 26);
        x += kButtonWidth + 24.0f;
    }
    PushButton(w, "CloseOtherOptions", FooterButton(0.0f), "CLOSE", kAccentColor,
               Call(options, &OtherOptionsListner::CloseOtherOptions));

    // Over the title, so the buttons stay free while a message shows.
    Image* dialog = Picture(w, "DialogPanel", Placement::Centered(0.0f, 150.0f, 680.0f, 96.0f), kCoverColor);
    Label(dialog->gameObject().transform(), "DialogText", Placement::Fill(12.0f), "", 32, kAccentColor, true);
    // The listener gets the box itself, so showing or hiding it takes the text along. The box
    // covers 102 to 198 above the window's centre and the buttons reach only to 52, so the two
    // never overlap.
    options->dialogPanel = &dialog->gameObject();
    dialog->gameObject().SetActive(false);
    return root;
}

void RegisterMenuPanelTemplates()
{
    // These names are what the panels are loaded by; they are separate from the root tags set in
    // PanelRoot, so changing one does not change the other.
    Resources::Register(names::kQuitMenuPanel, BuildQuitMenu);
    Resources::Register(names::kPrivacyPolicyPanel, BuildPrivacyPolicy);
    Resources::Register(names::kMoreGamesPanel, BuildMoreGamesPanel);
    Resources::Register(names::kOtherOptionsMenu, BuildOtherOptions);
}

} // namespace mordane
