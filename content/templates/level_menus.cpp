/*
 * Supplies the widget helpers shared by the menus and builds the level's screens: clear, fail,
 * pause, loading and death message. Element creates a placed object, and Picture, Label and
 * PushButton add components to it. The clear, fail and pause builders put a script on the root,
 * lay out a centred window, bind its buttons to that script and hand it a hidden loading cover.
 * Creation order matters throughout, because later siblings lie over earlier ones.
 * RegisterLevelMenuTemplates makes the builders available by resource name.
 */
#include "content/templates/level_menus.h"

#include "content/templates/template_parts.h"
#include "game/ads/zv_watch_video.h"
#include "game/menus/game_paused_menu_listener.h"
#include "game/menus/level_clear_menu_script.h"
#include "game/menus/level_fail_menu_script.h"
#include "game/menus/loading.h"
#include "game/state/scene_names.h"

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace mordane
{

namespace screen_parts
{

// Attaches a video offer to a button and returns its component. Given a button, it uses that one
// and ignores `where`; given null, it makes its own there. The message panel is a child of
// `parent` either way, so `messageAt` is relative to that and not to the button.
zv_WatchVideo* WatchVideoOffer(Transform& parent, const Placement& where, const Placement& messageAt,
                               OfferReward reward, Button* button)
{
    if (button == nullptr)
    {
        button = PushButton(parent, "ShowWatchVideo", where, "WATCH VIDEO", kAccentColor, {}, 20);
    }
    Image* message = Picture(parent, "VideoMessage", messageAt, kPanelColor, kSpritePanel);
    Label(message->gameObject().transform(), "Message", Placement::Fill(6.0f), {}, 24, kTextColor, true);
    // Stays hidden until needed; the component gets the panel through _DialoguePanel.
    message->gameObject().SetActive(false);
    auto* offer = button->gameObject().AddComponent<zv_WatchVideo>();
    offer->WatchVideoButton = button;
    offer->_DialoguePanel = &message->gameObject();
    // The reward is bound to this same component. Any value other than Cash gives health, so a new
    // kind of reward needs its own case here.
    offer->RewadFunction.push_back(reward == OfferReward::Cash ? Call(offer, &zv_WatchVideo::CashReward)
                                                               : Call(offer, &zv_WatchVideo::HealthReward));
    return offer;
}

// Makes the bare canvas of a screen. The tag is separate from the object's name, and the caller
// adds the script and contents.
GameObject* ScreenRoot(const std::string& name, const std::string& tag)
{
    GameObject* root = GameObject::Create(name);
    root->tag = tag;
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>();
    return root;
}

// The base of the other parts: a child of `parent` with its rectangle set, and nothing drawn yet.
GameObject* Element(Transform& parent, const std::string& name, const Placement& where)
{
    GameObject* o = GameObject::Create(name, &parent);
    where.ApplyTo(*o->AddComponent<RectTransform>());
    return o;
}

// An empty sprite name is used for plain areas of colour. Pass takesPointer as true for surfaces
// that must keep presses from reaching what lies under them.
Image* Picture(Transform& parent, const std::string& name, const Placement& where, const Color& color,
               const std::string& sprite, bool takesPointer)
{
    auto* image = Element(parent, name, where)->AddComponent<Image>();
    image->color = color;
    image->sprite = sprite;
    // Only the panel and button sprites are sliced, which keeps their borders unstretched at any
    // size. Other pictures, such as icons and the vignette, are drawn whole.
    image->sliced = sprite == kSpritePanel || sprite == kSpriteButton;
    image->raycastTarget = takesPointer;
    return image;
}

// Text is always centred here; a caller wanting something else changes the alignment on the
// returned Text.
Text* Label(Transform& parent, const std::string& name, const Placement& where, const std::string& text,
            int fontSize, const Color& color, bool bold)
{
    auto* label = Element(parent, name, where)->AddComponent<Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = color;
    label->bold = bold;
    label->alignment = Text::Alignment::MiddleCenter;
    // Otherwise a caption lying over a button could take the press meant for it.
    label->raycastTarget = false;
    return label;
}

// Puts the face and the Button on one object, with the caption as a child filling it. The callback
// is moved into the click event, so whatever it points to must live as long as the button can be
// pressed.
Button* PushButton(Transform& parent, const std::string& name, const Placement& where,
                   const std::string& caption, const Color& color, std::function<void()> onClick,
                   int fontSize)
{
    GameObject* o = Element(parent, name, where);
    auto* face = o->AddComponent<Image>();
    face->sprite = kSpriteButton;
    face->sliced = true;
    face->color = color;
    auto* button = o->AddComponent<Button>();
    button->onClick.AddListener(std::move(onClick));
    // Without a caption no Text child is made, which lets the shop's thumbnails add a picture and
    // name of their own.
    if (!caption.empty())
    {
        Label(o->transform(), "Text", Placement::Fill(), caption, fontSize, kTextColor, true);
    }
    return button;
}

// A window nothing shows through, whatever the alpha of kPanelColor: an opaque sheet in the same
// colour lies behind the face.
GameObject* SolidWindow(Transform& parent, const std::string& name, const Placement& where)
{
    // Keeps the square sheet from showing past the edges of the face's sprite.
    constexpr float kBlindInset = 12.0f;
    GameObject* window = Element(parent, name, where);
    Picture(window->transform(), "Blind", Placement::Fill(kBlindInset), Color(kPanelColor.r, kPanelColor.g,
            kPanelColor.b, 1.0f));
    Picture(window->transform(), "Face", Placement::Fill(), kPanelColor, kSpritePanel, true);
    return window;
}

// Covers all of its parent and starts hidden. Create it after the parent's other children, or they
// would lie over it.
GameObject* LoadingCover(Transform& parent, const std::string& name)
{
    GameObject* cover = Element(parent, name, Placement::Fill());
    auto* back = cover->AddComponent<Image>();
    back->color = kCoverColor;
    // Takes the pointer so nothing under it can be pressed while the menus load.
    back->raycastTarget = true;
    Label(cover->transform(), "LoadingText", Placement::Centered(0.0f, 0.0f, 600.0f, 80.0f), "Loading...",
          44);
    cover->SetActive(false);
    return cover;
}

} // namespace screen_parts

namespace
{
using namespace screen_parts;

// The window must hold the widest row: three buttons take 3 * 200 + 2 * 24 = 648 of its 760.
constexpr float kWindowWidth = 760.0f;
constexpr float kWindowHeight = 470.0f;
constexpr int kTitleFontSize = 52;
constexpr float kButtonWidth = 200.0f;
constexpr float kButtonHeight = 72.0f;
constexpr float kButtonGap = 24.0f;
constexpr float kButtonRowY = 40.0f; // from the window's bottom edge
constexpr float kSmallButtonWidth = 200.0f;
constexpr float kSmallButtonHeight = 56.0f;

// The dimmed level behind a screen, and the window in the middle of it.
Transform& Window(GameObject& root, const std::string& title, const Color& titleColor)
{
    // Fills the screen and takes the pointer, so presses beside the window do not reach the
    // level's controls. It comes first so that the window lies over it.
    Picture(root.transform(), "Backdrop", Placement::Fill(), kBackdropColor, {}, true);
    Image* window =
        Picture(root.transform(), "Window", Placement::Centered(0.0f, 0.0f, kWindowWidth, kWindowHeight),
                kPanelColor, kSpritePanel, true);
    // This transform is returned, so callers place their contents relative to the window and not
    // to the screen.
    Transform& w = window->gameObject().transform();
    Label(w, "Title", Placement::At(Anchor::Top, 0.0f, -28.0f, kWindowWidth - 60.0f, 70.0f), title,
          kTitleFontSize, titleColor, true);
    Picture(w, "TitleRule", Placement::At(Anchor::Top, 0.0f, -108.0f, kWindowWidth - 120.0f, 3.0f),
            titleColor);
    return w;
}

// x of button i of `count` in a centred row.
float RowX(int i, int count, float width)
{
    // Gives the button's centre measured from the row's middle. Three buttons of 200 span 648, so
    // the first is at -324 + 100 = -224 and the others at 0 and 224; two give -112 and 112. Index
    // i counts from 0, and count must be the number really placed, or the row is off centre.
    const auto n = static_cast<float>(count);
    const float span = n * width + (n - 1.0f) * kButtonGap;
    return -span * 0.5f + width * 0.5f + static_cast<float>(i) * (width + kButtonGap);
}

// A caption over a big number, in the middle of the window.
Text* Figure(Transform& window, const std::string& caption, float y, const std::string& initial)
{
    // The caption sits 44 above the number and also names both objects, as in CASHCaption and
    // CASHValue. Only the number is returned, since it is the part that changes.
    Label(window, caption + "Caption", Placement::Centered(0.0f, y + 44.0f, 400.0f, 40.0f), caption, 26,
          Color(0.75f, 0.77f, 0.78f, 1.0f));
    return Label(window, caption + "Value", Placement::Centered(0.0f, y, 400.0f, 56.0f), initial, 48,
                 kAccentColor, true);
}

// Gives a place in the main row, 40 above the window's bottom edge; the buttons end at 112.
Placement RowButton(int i, int count)
{
    return Placement::At(Anchor::Bottom, RowX(i, count, kButtonWidth), kButtonRowY, kButtonWidth,
                         kButtonHeight);
}
} // namespace

// The zero and the empty stats line are placeholders for the script to overwrite through the
// pointers stored here.
GameObject* BuildLevelClearMenu()
{
    template_parts::BuildScope scope;
    GameObject* root = ScreenRoot("LevelClearMenu", names::kClearMenu);
    // The script comes before the buttons, because each callback is bound to its pointer.
    auto* script = root->AddComponent<LevelClearMenuScript>();
    Transform& w = Window(*root, "MISSION COMPLETE", kAccentColor);
    script->bonusCashText = Figure(w, "BONUS CASH", 56.0f, "0");
    script->statsText = Label(w, "Stats", Placement::Centered(0.0f, -16.0f, kWindowWidth - 80.0f, 40.0f), "",
                              26, Color(0.85f, 0.87f, 0.88f, 1.0f), true);
    PushButton(w, "Menu", RowButton(0, 3), "MENU", kSecondaryButtonColor,
               Call(script, &LevelClearMenuScript::Menu));
    PushButton(w, "Restart", RowButton(1, 3), "RESTART", kSecondaryButtonColor,
               Call(script, &LevelClearMenuScript::Restart));
    PushButton(w, "Next", RowButton(2, 3), "NEXT", kAccentColor, Call(script, &LevelClearMenuScript::Next));
    // A child of the root and not of the window, and made last, so it covers the whole screen,
    // buttons included.
    script->loadingPanel = LoadingCover(root->transform(), "LoadingPanel");
    return root;
}

// Has two main buttons instead of three, so both RowButton calls pass a count of 2.
GameObject* BuildLevelFailMenu()
{
    template_parts::BuildScope scope;
    GameObject* root = ScreenRoot("LevelFailMenu", names::kFailedMenu);
    auto* script = root->AddComponent<LevelFailMenuScript>();
    Transform& w = Window(*root, "MISSION FAILED", kDangerColor);
    Label(w, "Hint", Placement::Centered(0.0f, 40.0f, kWindowWidth - 120.0f, 60.0f),
          "Regroup and try again, commando.", 28, Color(0.78f, 0.8f, 0.8f, 1.0f));
    PushButton(w, "Menu", RowButton(0, 2), "MENU", kSecondaryButtonColor,
               Call(script, &LevelFailMenuScript::Menu));
    PushButton(w, "Restart", RowButton(1, 2), "RESTART", kDangerColor,
               Call(script, &LevelFailMenuScript::Restart));
    // The video message has the same rectangle as the hint above and is made later, so it covers
    // the hint while it is shown.
    WatchVideoOffer(w, Placement::Centered(0.0f, -40.0f, 260.0f, 56.0f),
                    Placement::Centered(0.0f, 40.0f, kWindowWidth - 120.0f, 60.0f), OfferReward::Health);
    script->loadingPanel = LoadingCover(root->transform(), "LoadingPanel");
    return root;
}

// The script stands on the root, and both button rows and the cash figure are tied to it.
GameObject* BuildGamePauseMenu()
{
    template_parts::BuildScope scope;
    GameObject* root = ScreenRoot("GamePauseMenu", names::kPausedMenu);
    auto* script = root->AddComponent<GamePausedMenuListener>();
    Transform& w = Window(*root, "PAUSED", kTextColor);
    script->cash = Figure(w, "CASH", 50.0f, "0");
    // Shops and settings: a row of smaller buttons above the main ones.
    const float smallRowY = kButtonRowY + kButtonHeight + 28.0f;
    // Each row holds the object name, the caption and the method to call. The object name repeats
    // the method's name, so change both together.
    const struct
    {
        const char* name;
        const char* caption;
        void (GamePausedMenuListener::*method)();
    } panels[] = {{"ShowSettings", "SETTINGS", &GamePausedMenuListener::ShowSettings},
                  {"ShowMedikitPanel", "MEDIKITS", &GamePausedMenuListener::ShowMedikitPanel},
                  {"ShowGrandesPanel", "GRENADES", &GamePausedMenuListener::ShowGrandesPanel}};
    // The 3 is both the table's length and the count given to RowX below; a new entry needs both
    // changed.
    for (int i = 0; i < 3; ++i)
    {
        // smallRowY is 40 + 72 + 28 = 140, so this row runs from 140 to 196, above the main
        // buttons that end at 112.
        PushButton(w, panels[i].name,
                   Placement::At(Anchor::Bottom, RowX(i, 3, kSmallButtonWidth), smallRowY, kSmallButtonWidth,
                                 kSmallButtonHeight),
                   panels[i].caption, kSecondaryButtonColor, Call(script, panels[i].method), 22);
    }
    PushButton(w, "Menu", RowButton(0, 3), "MENU", kSecondaryButtonColor,
               Call(script, &GamePausedMenuListener::Menu));
    PushButton(w, "Restart", RowButton(1, 3), "RESTART", kSecondaryButtonColor,
               Call(script, &GamePausedMenuListener::Restart));
    PushButton(w, "Resume", RowButton(2, 3), "RESUME", kAccentColor,
               Call(script, &GamePausedMenuListener::Resume));
    // The button sits in the window's top right corner, while its message appears in the middle,
    // over the cash number.
    WatchVideoOffer(w, Placement::At(Anchor::TopRight, -30.0f, -30.0f, 200.0f, 50.0f),
                    Placement::Centered(0.0f, 40.0f, kWindowWidth - 120.0f, 60.0f), OfferReward::Cash);
    script->loadingPanel = LoadingCover(root->transform(), "LoadingPanel");
    return root;
}

// Unlike LoadingCover this is a screen of its own, visible as soon as it is built. It sets no tag
// and so does not use ScreenRoot.
GameObject* BuildLoadingPanel()
{
    template_parts::BuildScope scope;
    GameObject* root = GameObject::Create("Loading");
    root->AddComponent<RectTransform>();
    // Over every screen of the level it replaces.
    root->AddComponent<Canvas>()->sortingOrder = 900;
    root->AddComponent<Loading>();
    // Takes the pointer, so nothing under the panel can be pressed while it is up.
    Picture(root->transform(), "Background", Placement::Fill(), kCoverColor, {}, true);
    Label(root->transform(), "LoadingText", Placement::Centered(0.0f, 0.0f, 600.0f, 80.0f), "Loading...", 44);
    return root;
}

// The moment after the player falls: the view darkens to red at the edges and says so, until the
// level's cover takes over.
GameObject* BuildDeathMessage()
{
    // Carries no script and no buttons: it only shows, and whoever created it has to remove it.
    template_parts::BuildScope scope;
    GameObject* root = ScreenRoot("DeathMessage", names::kDeathMessage);
    Picture(root->transform(), "Vignette", Placement::Fill(), Color(0.45f, 0.02f, 0.02f, 0.85f), "vignette");
    Label(root->transform(), "DeathText", Placement::Centered(0.0f, 40.0f, 900.0f, 90.0f), "KILLED IN ACTION",
          60, Color(0.95f, 0.9f, 0.86f, 1.0f), true);
    return root;
}

// Hands over the builder functions and not finished screens. Call it before anything loads one of
// these names.
void RegisterLevelMenuTemplates()
{
    Resources::Register(names::kDeathMessagePanel, BuildDeathMessage);
    Resources::Register(names::kLevelClearMenu, BuildLevelClearMenu);
    Resources::Register(names::kLevelFailMenu, BuildLevelFailMenu);
    Resources::Register(names::kGamePauseMenu, BuildGamePauseMenu);
    Resources::Register(names::kLoadingMenu, BuildLoadingPanel);
}

} // namespace mordane
