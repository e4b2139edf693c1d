/*
 * Builds the sky operations' title screen and the mode selection, and registers them together with
 * the two stage screens. The title screen binds its buttons straight to its listener's methods.
 * The mode selection is laid out from a table of cards, and its buttons get an empty click
 * callback and a listener component each instead. Those listeners share one message panel, which
 * is therefore made before the buttons.
 */
#include "content/templates/sky_menus.h"

#include "content/templates/level_menus.h"
#include "content/templates/sky_screen_parts.h"
#include "content/templates/sky_stage_screens.h"
#include "content/templates/template_parts.h"
#include "game/menus_alt/game_mode_selection_listener.h"
#include "game/menus_alt/main_menu_listener_sky.h"
#include "game/state/pref_keys.h"
#include "game/state/scene_names.h"

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

#include <string_view>

namespace mordane
{
namespace
{
using namespace screen_parts;
using sky_parts::FooterButton;
using sky_parts::kLockColor;

constexpr Color kMenuBackdrop{0.03f, 0.04f, 0.05f, 0.94f};
constexpr float kModeCardWidth = 340.0f;
constexpr float kModeCardHeight = 300.0f;
constexpr float kModeCardGap = 36.0f;

// `name` becomes the button's object name and is not shown on the card; `caption` and `about` are
// what the player reads.
struct ModeCard
{
    const char* name;
    const char* caption;
    const char* about;
    std::string_view unlockKey; // empty: always open
};

// The table's order is the order on screen, from left to right.
const ModeCard kModeCards[] = {
    {"OneOnOne", "ONE-ON-ONE", "Your squad, your chopper,\none mission at a time.", {}},
    {"TagTeam", "TAG TEAM", "Wave after wave,\nback to back.", prefkeys::kUnlockModeTT},
    {"RoyalRumble", "ROYAL RUMBLE", "The whole war\nin one story.", prefkeys::kUnlockModeRR},
};

// A mode card: caption over its line, dimmed under a lock while its key does not open it.
Button* ModeButton(Transform& parent, const ModeCard& card, float x)
{
    // The button's own caption stays empty because the card has two labels of its own, placed
    // separately. The click callback is empty too; the caller adds the listener.
    Button* b = PushButton(parent, card.name, Placement::Centered(x, 20.0f, kModeCardWidth, kModeCardHeight),
                           "", kSecondaryButtonColor, {});
    Transform& t = b->gameObject().transform();
    Label(t, "Caption", Placement::At(Anchor::Top, 0.0f, -40.0f, kModeCardWidth - 30.0f, 50.0f), card.caption,
          32, kTextColor, true);
    Label(t, "About", Placement::Centered(0.0f, -10.0f, kModeCardWidth - 40.0f, 90.0f), card.about, 22,
          kHintColor);
    // Only the value 1 opens a mode: a key that was never saved reads as 0 and leaves it locked.
    // The key is read once, while the screen is built, so a mode unlocked later keeps this lock
    // until the screen is built again. The lock is a picture with a text; the button itself is not
    // disabled here.
    if (!card.unlockKey.empty() && PlayerPrefs::GetInt(card.unlockKey, 0) != 1)
    {
        Image* lock = Picture(t, "Lock", Placement::Fill(), kLockColor, kSpriteButton);
        Label(lock->gameObject().transform(), "LockText",
              Placement::At(Anchor::Bottom, 0.0f, 26.0f, 200.0f, 34.0f), "LOCKED", 24, kDangerColor, true);
    }
    return b;
}
} // namespace

GameObject* BuildSkyMainMenu()
{
    template_parts::BuildScope scope;
    GameObject* root = ScreenRoot("SkyMainMenu", names::kSkyMainMenu);
    // Added before the buttons, since Play and Back are bound to this component.
    auto* menu = root->AddComponent<MainMenuListenerSky>();
    Transform& r = root->transform();
    Picture(r, "Backdrop", Placement::Fill(), kMenuBackdrop, {}, true);
    Label(r, "Title", Placement::At(Anchor::Top, 0.0f, -60.0f, 800.0f, 90.0f), "SKY OPS", 76, kAccentColor,
          true);
    Label(r, "Tagline", Placement::At(Anchor::Top, 0.0f, -146.0f, 800.0f, 36.0f), "THE SQUAD FLIES IN", 24,
          kHintColor, true);
    Label(r, "About", Placement::Centered(0.0f, 60.0f, 900.0f, 80.0f),
          "Pick a mode, the chopper that takes your squad in,\nand one of twelve levels on the wheel.", 26,
          kHintColor);
    PushButton(r, "Play", Placement::Centered(0.0f, -70.0f, 380.0f, 100.0f), "PLAY", kAccentColor,
               Call(menu, &MainMenuListenerSky::Play), 40);
    FooterButton(r, "Back", false, "BACK", Call(menu, &MainMenuListenerSky::Back));
    return root;
}

GameObject* BuildGameModeSelection()
{
    template_parts::BuildScope scope;
    GameObject* root = ScreenRoot("GameModeSelection", names::kGameModeSelection);
    Transform& r = root->transform();
    Picture(r, "Backdrop", Placement::Fill(), kMenuBackdrop, {}, true);
    Label(r, "Title", Placement::At(Anchor::Top, 0.0f, -40.0f, 900.0f, 70.0f), "SELECT MODE", 48, kTextColor,
          true);

    // One message panel for every mode button, between the cards and the footer.
    Image* dialog = Picture(r, "DialogPanel", Placement::At(Anchor::Bottom, 0.0f, 130.0f, 1120.0f, 64.0f),
                            kPanelColor, kSpritePanel);
    Label(dialog->gameObject().transform(), "DialogText", Placement::Fill(10.0f), "", 22, kAccentColor, true);
    Handle<GameObject> panel(&dialog->gameObject());

    // One step is 340 + 36 = 376, so the cards stand at -376, 0 and 376. Starting one step to the
    // left centres exactly three cards; a fourth would need another start.
    const float step = kModeCardWidth + kModeCardGap;
    float x = -step;
    for (const ModeCard& card : kModeCards)
    {
        // Each listener is given the same panel and nothing else here, so the object it sits on is
        // what sets one mode apart from another. Changing a card's name therefore touches more
        // than its look.
        auto* listener = ModeButton(r, card, x)->gameObject().AddComponent<GameModeSelectionListener>();
        listener->DialogPanel = panel;
        x += step;
    }
    Button* back = FooterButton(r, "BackButton", false, "BACK", {});
    // Back uses the same listener class as the modes, with its object name "BackButton" as the
    // difference.
    back->gameObject().AddComponent<GameModeSelectionListener>()->DialogPanel = panel;
    return root;
}

void RegisterSkyMenuTemplates()
{
    // The last two builders come from sky_stage_screens; they are registered here so that one call
    // covers all four screens.
    Resources::Register(names::kSkyMainMenuPanel, BuildSkyMainMenu);
    Resources::Register(names::kGameModeSelectionPanel, BuildGameModeSelection);
    Resources::Register(names::kVahicleSelectionSkyPanel, BuildVahicleSelectionSky);
    Resources::Register(names::kLevelSelectionSkyPanel, BuildLevelSelectionSky);
}

} // namespace mordane
