/*
 * Builds the in-level screen: hit flashes, crosshair, minimap, health bar, buttons, weapon panel,
 * dialogue and heal flash. One HudMenuListener on the root is the meeting point: the builders
 * store in it the objects it will later show, hide or update, and most buttons call its methods.
 * It must therefore exist before any of the builders run. Parts that start hidden are deactivated
 * here and reached later through those stored handles. The minimap and weapon picture are not
 * stored in it and carry a shared name or tag instead. The order of the build calls is also the
 * drawing order.
 */
#include "content/templates/hud_template.h"

#include "kits/fps/hit_marker.h"

#include "content/templates/level_menus.h"
#include "content/templates/template_parts.h"
#include "game/menus/hud_menu_listener.h"
#include "game/menus/image_health_script.h"
#include "game/state/scene_names.h"

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "kits/fps/fps_names.h"
#include "kits/fps/pain_overlay.h"
#include "kits/fps/weapon_rack.h"

namespace mordane
{
namespace
{
using namespace screen_parts;

// Offsets count right and up from the anchor, so the margin is negated for a top or right edge and
// positive for a bottom or left one.
constexpr float kEdgeMargin = 20.0f;
constexpr float kMinimapSize = 200.0f;
constexpr float kHealthBarWidth = 300.0f;
constexpr float kHealthBarHeight = 28.0f;
constexpr float kCornerButtonSize = 84.0f;
constexpr float kItemButtonSize = 110.0f;
constexpr float kItemButtonGap = 14.0f;
constexpr float kWeaponPanelWidth = 290.0f;
constexpr float kWeaponPanelHeight = 190.0f;

constexpr Color kHudButtonColor{0.16f, 0.18f, 0.2f, 0.82f};
constexpr Color kHudPanelColor{0.05f, 0.07f, 0.08f, 0.55f};
constexpr Color kHealthColor{0.32f, 0.8f, 0.36f, 1.0f};
constexpr Color kHealthBackColor{0.05f, 0.05f, 0.05f, 0.75f};
constexpr Color kMinimapColor{0.06f, 0.1f, 0.08f, 0.72f};
constexpr Color kDimIconColor{1.0f, 1.0f, 1.0f, 0.45f};
constexpr Color kHealFlashColor{1.0f, 1.0f, 1.0f, 0.0f}; // faded in by the heal

// The four hit flashes along the screen edges; each fades in with the pain colour, then out.
void BuildHitOverlays(Transform& root, HudMenuListener& hud)
{
    // One row for each screen edge. The anchors are fractions of the screen, so the strips scale
    // with it: on a 1920 by 1080 canvas the top one is about 130 high and the left one about 163
    // wide.
    const struct
    {
        const char* name;
        const char* sprite;
        Vector2 anchorMin;
        Vector2 anchorMax;
        // Points at the listener's own handle, so the loop below can fill in the right one for
        // each edge.
        Handle<GameObject>* slot;
    } edges[] = {
        {"HitTop", "edge_top", {0.0f, 0.88f}, {1.0f, 1.0f}, &hud.hitOverlayTop},
        {"HitBottom", "edge_bottom", {0.0f, 0.0f}, {1.0f, 0.12f}, &hud.hitOverlayBottom},
        {"HitLeft", "edge_left", {0.0f, 0.0f}, {0.085f, 1.0f}, &hud.hitOverlayLeft},
        {"HitRight", "edge_right", {0.915f, 0.0f}, {1.0f, 1.0f}, &hud.hitOverlayRight},
    };
    for (const auto& e : edges)
    {
        Image* image =
            Picture(root, e.name, Placement::Stretch(e.anchorMin, e.anchorMax), Color::Clear(), e.sprite);
        // Starts fully clear and is then deactivated, so nothing shows before the first hit. The
        // handle is what lets the listener reach the hidden object.
        image->soft = true;
        auto* pain = image->gameObject().AddComponent<PainOverlay>();
        pain->image = image;
        pain->autoHide = true;
        image->gameObject().SetActive(false);
        *e.slot = &image->gameObject();
    }
}

void BuildMinimap(Transform& root)
{
    // Uses a shared name constant instead of a handle in the listener, so renaming the object here
    // alone would break a search by that name.
    Image* area =
        Picture(root, kMinimapObjectName,
                Placement::At(Anchor::TopLeft, kEdgeMargin, -kEdgeMargin, kMinimapSize, kMinimapSize),
                kMinimapColor, "circle");
    // Clips whatever is put under the map area to its rectangle, so markers can't spill over the
    // rest of the screen.
    area->gameObject().AddComponent<RectMask>();
    Transform& map = area->gameObject().transform();
    Picture(map, "MinimapRing", Placement::Fill(), Color(0.9f, 0.9f, 0.85f, 0.8f), "ring");
    // Fixed at the centre of the map area, which therefore stands for the player's place.
    Picture(map, "MinimapPlayer", Placement::Centered(0.0f, 0.0f, 22.0f, 22.0f), kAccentColor, "arrow");
}

void BuildHealthBar(Transform& root, HudMenuListener& hud)
{
    // Just below the minimap: -20 - 200 - 14 = -234 from the top. It follows if the minimap's size
    // changes.
    const float top = -kEdgeMargin - kMinimapSize - 14.0f;
    Image* back = Picture(root, "HealthBack",
                          Placement::At(Anchor::TopLeft, kEdgeMargin, top, kHealthBarWidth, kHealthBarHeight),
                          kHealthBackColor);
    Transform& b = back->gameObject().transform();
    // Inset by 3 on each side, so the dark back shows as a frame and also where health is missing.
    Image* fill = Picture(b, "HealthBar", Placement::Fill(3.0f), kHealthColor);
    // The bar is shortened by its fill amount, not by resizing, so its rectangle and the label
    // over it stay put.
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->fillOrigin = 0;
    hud.healthBar = fill->gameObject().AddComponent<ImageHealthScript>();
    Text* label = Label(b, "HealthLabel", Placement::Fill(), "HEALTH", 18, kTextColor, true);
    label->alignment = Text::Alignment::MiddleLeft;
    // Moves only the left edge in by 10, so the left-aligned text doesn't touch the frame.
    label->gameObject().GetComponent<RectTransform>()->SetOffsetMin({10.0f, 0.0f});
}

void BuildCornerButtons(Transform& root, HudMenuListener& hud)
{
    auto corner = [](float x, float y, float w, float h)
    { return Placement::At(Anchor::TopRight, x, y, w, h); };
    // Distance from one button to the next, 84 + 12 = 96. The three start at -20, -116 and -212
    // from the right edge.
    const float step = kCornerButtonSize + 12.0f;
    PushButton(root, "PauseGame", corner(-kEdgeMargin, -kEdgeMargin, kCornerButtonSize, kCornerButtonSize),
               "II", kHudButtonColor, Call(&hud, &HudMenuListener::PauseGame), 34);
    Button* more = PushButton(root, "MoreOptions",
                              corner(-kEdgeMargin - step, -kEdgeMargin, kCornerButtonSize, kCornerButtonSize),
                              "...", kHudButtonColor, Call(&hud, &HudMenuListener::MoreOptions), 34);
    hud.moreOptionsButton = &more->gameObject();
    // This button is 64 high beside neighbours of 84, so it sits 10 lower to be centred on them.
    // It is kept in a variable because the video offer below needs it.
    Button* watch = PushButton(
        root, "WatchVideoButton", corner(-kEdgeMargin - 2.0f * step, -kEdgeMargin - 10.0f, 200.0f, 64.0f),
        "WATCH VIDEO", kAccentColor, Call(&hud, &HudMenuListener::WatchVideoButton), 20);
    // Health for a video watched in the level.
    WatchVideoOffer(root, {}, Placement::At(Anchor::Top, 0.0f, -230.0f, 520.0f, 64.0f), OfferReward::Health,
                    watch);
}

// A use or buy button for grenades or medikits: the item's picture, with the count or "BUY".
GameObject* ItemButton(Transform& root, const std::string& name, float x, const char* icon, bool buy,
                       std::function<void()> onClick, Handle<Text>* counter)
{
    // `counter` is written only for a use button, so it must point to a handle when `buy` is false
    // and may be null when it is true.
    Button* button = PushButton(
        root, name, Placement::At(Anchor::BottomRight, x, kEdgeMargin, kItemButtonSize, kItemButtonSize), {},
        kHudButtonColor, std::move(onClick));
    Transform& t = button->gameObject().transform();
    // Dimmed on a buy button, to show that there is none of the item to use.
    Picture(t, "Icon", Placement::Fill(16.0f), buy ? kDimIconColor : Color::White(), icon);
    if (buy)
    {
        Label(t, "Buy", Placement::At(Anchor::Bottom, 0.0f, 4.0f, kItemButtonSize, 30.0f), "BUY", 20,
              kAccentColor, true);
    }
    else
    {
        // A placeholder until the listener writes the real count through the handle.
        Text* count = Label(t, "Count", Placement::At(Anchor::BottomRight, -6.0f, 4.0f, 56.0f, 36.0f), "0",
                            26, kAccentColor, true);
        count->alignment = Text::Alignment::LowerRight;
        *counter = count;
    }
    return &button->gameObject();
}

// Looks the rack up at each press, so the HUD can be built before the weapons exist. Without the
// weapons object or its rack, the press does nothing.
void ThrowOffhandGrenade()
{
    if (GameObject* weapons = GameObject::Find(fps::kWeaponsName))
    {
        if (auto* rack = weapons->GetComponent<WeaponRack>())
        {
            rack->ThrowGrenade();
        }
    }
}

void BuildItemButtons(Transform& root, HudMenuListener& hud)
{
    // Counts leftwards from the weapon panel: -20 - 290 - 14 = -324 for grenades, then -324 - 110
    // - 14 = -448 for medikits. The buttons move along if the panel's width changes.
    const float grenadeX = -kEdgeMargin - kWeaponPanelWidth - kItemButtonGap;
    const float medikitX = grenadeX - kItemButtonSize - kItemButtonGap;
    // The use and buy buttons share one position, so only one of each pair should be visible at a
    // time. Both are left active here, and their handles let the listener switch between them.
    hud.useGrenadeBtn = ItemButton(root, "ThrowGrenade", grenadeX, "grenade", false, ThrowOffhandGrenade,
                                   &hud.granadesLeftText);
    hud.buyGrenadeBtn = ItemButton(root, "ShowGranadesMenu", grenadeX, "grenade", true,
                                   Call(&hud, &HudMenuListener::ShowGranadesMenu), nullptr);
    hud.useMedikitBtn =
        ItemButton(root, "ConsumeAndUpdateMedikitStatus", medikitX, "medikit", false,
                   Call(&hud, &HudMenuListener::ConsumeAndUpdateMedikitStatus), &hud.medikitsLeftText);
    hud.buyMedikitBtn = ItemButton(root, "ShowMedikitMenu", medikitX, "medikit", true,
                                   Call(&hud, &HudMenuListener::ShowMedikitMenu), nullptr);
}

void BuildWeaponPanel(Transform& root, HudMenuListener& hud)
{
    Image* panel = Picture(
        root, "WeaponPanel",
        Placement::At(Anchor::BottomRight, -kEdgeMargin, kEdgeMargin, kWeaponPanelWidth, kWeaponPanelHeight),
        kHudPanelColor, kSpritePanel);
    Transform& p = panel->gameObject().transform();
    // Has no sprite yet; the picture depends on the weapon in hand.
    Image* picture =
        Picture(p, "CurrentWeapon", Placement::At(Anchor::Top, 0.0f, -12.0f, 260.0f, 96.0f), Color::White());
    // Weapon pictures differ in shape, and this keeps them from being stretched to 260 by 96.
    picture->preserveAspect = true;
    // The tag is the only link to this picture, since no handle to it is stored in the listener.
    picture->gameObject().tag = names::kWeaponImage;
    Text* ammo =
        Label(p, "Ammo", Placement::At(Anchor::Bottom, 0.0f, 14.0f, 260.0f, 56.0f), {}, 40, kTextColor, true);
    ammo->alignment = Text::Alignment::MiddleRight;
    hud.ammoText = ammo;
}

void BuildDialogue(Transform& root, HudMenuListener& hud)
{
    Image* panel = Picture(root, "DialogPanel", Placement::At(Anchor::Top, 0.0f, -120.0f, 760.0f, 100.0f),
                           kPanelColor, kSpritePanel);
    // Only the panel is stored, so the text has to be reached as its child.
    Label(panel->gameObject().transform(), "Message", Placement::Fill(16.0f), {}, 30, kTextColor, true);
    panel->gameObject().SetActive(false);
    hud.dialogPanel = &panel->gameObject();
}

void BuildHealFlash(Transform& root, HudMenuListener& hud)
{
    Image* flash = Picture(root, "HealEffect", Placement::Fill(), kHealFlashColor);
    // Unlike on the hit flashes, autoHide is left at its default here.
    flash->gameObject().AddComponent<PainOverlay>()->image = flash;
    flash->gameObject().SetActive(false);
    hud.healEffect = &flash->gameObject();
}
} // namespace

// Builds the whole screen and returns its root, with the listener's handles filled in.
GameObject* BuildHudMenu()
{
    template_parts::BuildScope scope;
    GameObject* root = ScreenRoot("HudMenu", names::kHudMenu);
    auto* hud = root->AddComponent<HudMenuListener>();
    Transform& r = root->transform();
    // Drawn in this order: flashes under the controls, the heal flash over everything.
    BuildHitOverlays(r, *hud);
    Picture(r, "Crosshair", Placement::Centered(0.0f, 0.0f, 48.0f, 48.0f), Color(1.0f, 1.0f, 1.0f, 0.85f),
            "crosshair");
    // Same centre and size as the crosshair, and added after it, so the marker is drawn on top.
    Image* marker =
        Picture(r, "HitMarker", Placement::Centered(0.0f, 0.0f, 48.0f, 48.0f), Color::White(), "hitmarker");
    marker->gameObject().AddComponent<HitMarker>();
    // Switches off only the image. The object stays active, so its HitMarker component is still
    // there to show it on a hit.
    marker->SetEnabled(false);
    BuildMinimap(r);
    BuildHealthBar(r, *hud);
    BuildCornerButtons(r, *hud);
    BuildWeaponPanel(r, *hud);
    BuildItemButtons(r, *hud);
    BuildDialogue(r, *hud);
    // Has to stay last: it covers the full screen, and anything added after it would be drawn over
    // the flash.
    BuildHealFlash(r, *hud);
    return root;
}

void RegisterHudTemplate()
{
    Resources::Register(kHudTemplatePath, BuildHudMenu);
}

} // namespace mordane
