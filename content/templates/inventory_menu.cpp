/*
 * Builds the weapon shop screen from a weapon list and wires it to one InventoryManager, which
 * sits on the screen's root and receives pointers to the widgets made here. BuildInventoryMenu
 * first makes the 3D preview as a separate world object, then lays out the bars, panels, buttons
 * and thumbnail strip, binding the clicks to methods of that manager. The weapon's index in the
 * list ties everything together: model, picture, thumbnail, ShowGun argument and StoreElements
 * entry for a weapon share it, so these orders must stay the same. The widget helpers come from
 * screen_parts in level_menus.cpp.
 */
#include "content/templates/inventory_menu.h"

#include "content/templates/level_menus.h"
#include "content/templates/player_template.h"
#include "content/templates/template_parts.h"
#include "content/weapon_list.h"
#include "content/weapon_pictures.h"
#include "game/menus/inventory_manager.h"
#include "game/menus/scroll_view_auto_scroll.h"
#include "game/menus/spinner.h"
#include "game/state/scene_names.h"

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/tags.h"
#include "engine/graphics/light.h"
#include "engine/graphics/mesh_parts.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"

#include <string>
#include <vector>

namespace mordane
{
namespace
{
using namespace screen_parts;

// The fourth component is alpha: the strip and side panels stay slightly see-through, while the
// colours with 1.0 hide what lies behind them.
constexpr Color kStripColor{0.05f, 0.06f, 0.07f, 0.9f};
constexpr Color kSideColor{0.06f, 0.07f, 0.08f, 0.86f};
constexpr Color kBarBackColor{0.16f, 0.17f, 0.19f, 1.0f};
constexpr Color kThumbColor{0.13f, 0.15f, 0.17f, 1.0f};
// Must stay fully opaque, because the lock plate hides the OWNED label lying under it.
constexpr Color kLockedColor{0.07f, 0.08f, 0.09f, 1.0f};
constexpr Color kStudioWall{0.11f, 0.12f, 0.14f, 1.0f};
constexpr Color kStudioFloor{0.16f, 0.16f, 0.17f, 1.0f};

// Sizes and offsets are in canvas units. Vertical offsets from a top anchor are negative and those
// from a bottom anchor positive.
constexpr float kSideWidth = 330.0f;
constexpr float kSideTop = -120.0f;
constexpr float kSideHeight = 360.0f;
constexpr float kStripHeight = 120.0f;
constexpr float kThumbWidth = 150.0f;
constexpr float kThumbGap = 14.0f;
constexpr float kStripY = 96.0f; // bottom of the strip above the screen's bottom
// The footer buttons are 64 high, so they end at 22 + 64 = 86, just under the strip's bottom edge
// at 96. Raise kStripY too if they grow.
constexpr float kFooterY = 22.0f;

// Where the preview stands until the shop puts it before the menu scene's camera.
constexpr Vector3 kStudioAt{0.0f, 500.0f, 0.0f};
// Must stay below the backdrop's z of 6, or the weapons would turn inside or behind the wall.
constexpr float kModelDistance = 2.6f;
// Also used in the centring shift in BuildPreview, so a change here keeps the models centred.
constexpr float kModelScale = 1.5f;

// Shared by the primary and secondary choice. kChoiceIdle is the sprite PushButton gives its face,
// so a freshly built button already has the idle look.
const char* kPrimaryChosen = kSpritePanel;
const char* kChoiceIdle = kSpriteButton;

// Adds one stat row, counted from 0 at the top, and returns the coloured fill so the shop can set
// its amount. The caption is both the visible text and the stem of the object names.
Image* Bar(Transform& parent, int row, const std::string& caption)
{
    // Rows are 62 apart: row 0 starts at -70 and row 3 at -256. The last bar then ends at -256 -
    // 28 - 18 = -302, inside the 360-high panel.
    const float y = -70.0f - 62.0f * static_cast<float>(row);
    Label(parent, caption + "Caption", Placement::At(Anchor::TopLeft, 24.0f, y, 280.0f, 26.0f), caption, 20,
          kHintColor, true)
        ->alignment = Text::Alignment::MiddleLeft;
    // Same rectangle as the fill and made before it, so it shows as the empty part of the bar.
    Picture(parent, caption + "Back", Placement::At(Anchor::TopLeft, 24.0f, y - 28.0f, 282.0f, 18.0f),
            kBarBackColor);
    Image* fill = Picture(parent, caption + "Bar", Placement::At(Anchor::TopLeft, 24.0f, y - 28.0f, 282.0f, 18.0f),
                          kAccentColor);
    // Horizontal filling uncovers the bar by its amount without resizing it. It starts at 0, so a
    // bar is empty until the shop sets it.
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->SetFillAmount(0.0f);
    return fill;
}

// The camera, light, backdrop and turntable of the 3D preview; one model a weapon, all hidden.
// A world object of its own (the screen's canvas is no place for meshes); the shop takes it away
// when it closes.
std::vector<GameObject*> BuildPreview(InventoryManager& shop, const WeaponList& weapons)
{
    GameObject* studio = GameObject::Create("WeaponPreview");
    shop.previewStage = studio;
    studio->transform().SetPosition(kStudioAt);
    // A key light over the camera's shoulder and a fill from the other side.
    const std::pair<Vector3, float> lamps[] = {{{0.9f, 1.0f, 0.6f}, 2.2f}, {{-1.2f, 0.3f, 1.0f}, 1.0f}};
    // Positions are local to the stage, so the lamps move with it.
    for (const auto& [at, intensity] : lamps)
    {
        GameObject* lamp = GameObject::Create("PreviewLight", &studio->transform());
        lamp->transform().SetLocalPosition(at);
        auto* light = lamp->AddComponent<Light>();
        light->type = LightType::Point;
        light->intensity = intensity;
        // Far enough to light the backdrop at z 6 from lamps at z 0.6 and 1.0.
        light->range = 6.0f;
    }
    mesh_parts::Part(studio->transform(), "Backdrop", {MeshKind::Box, MaterialKind::Plain, kStudioWall},
                     {0.0f, 0.0f, 6.0f}, {20.0f, 12.0f, 0.2f});
    // Centred at z 3 and 8 deep, it runs from -1 to 7 and so passes under the backdrop without
    // leaving a gap. Its top lies at -0.45 + 0.05 = -0.4.
    mesh_parts::Part(studio->transform(), "Floor", {MeshKind::Box, MaterialKind::Concrete, kStudioFloor},
                     {0.0f, -0.45f, 3.0f}, {20.0f, 0.1f, 8.0f});

    // The models are children of this one object, so a single Spinner turns whichever is shown.
    GameObject* turntable = GameObject::Create("Turntable", &studio->transform());
    turntable->transform().SetLocalPosition({0.0f, 0.0f, kModelDistance});
    turntable->transform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f}); // side on to start
    turntable->AddComponent<Spinner>();
    std::vector<GameObject*> models;
    // Keeps list order without skipping a weapon, because the caller pairs models[i] with
    // weapons[i].
    for (std::size_t i = 0; i < weapons.weapons.size(); ++i)
    {
        GameObject* model = GameObject::Create("Weapon" + std::to_string(i), &turntable->transform());
        model->transform().SetLocalScale(Vector3(kModelScale));
        // Half the muzzle position is taken as the weapon's middle. The muzzle is measured in the
        // model's unscaled space and the position in the turntable's, hence the factor
        // kModelScale: a muzzle at z 0.8 has its middle at 0.4, drawn at 0.6, so the model moves
        // by -0.6.
        const Vector3 muzzle = BuildWeaponModel(model->transform(), weapons.weapons[i].stats.weaponKind);
        // Centred on the turntable, drawn with the world rather than in the held-weapon layer.
        model->transform().SetLocalPosition(-muzzle * 0.5f * kModelScale);
        // Has to follow BuildWeaponModel, since the parts do not exist before it.
        for (MeshRenderer* part : model->GetComponentsInChildren<MeshRenderer>(true))
        {
            part->viewModel = false;
        }
        model->SetActive(false);
        models.push_back(model);
    }
    return models;
}

// A caption over a count, with the button that opens its shop.
Text* Stock(Transform& bar, float x, const std::string& caption, const std::string& icon, const std::string& button,
            std::function<void()> open)
{
    // x is the group's right edge, measured from the screen's right. The icon, count and button
    // run leftwards from it and end at x - 200, so groups at -420 and -220 touch without
    // overlapping. The caption only names the objects and is not drawn.
    Image* picture = Picture(bar, caption + "Icon", Placement::At(Anchor::TopRight, x, -18.0f, 44.0f, 44.0f),
                             Color::White(), icon);
    picture->preserveAspect = true;
    Text* count = Label(bar, caption, Placement::At(Anchor::TopRight, x - 50.0f, -18.0f, 60.0f, 44.0f), "0", 30,
                        kTextColor, true);
    // The method name serves as the button's object name, while the visible text is BUY.
    PushButton(bar, button, Placement::At(Anchor::TopRight, x - 120.0f, -22.0f, 80.0f, 36.0f), "BUY",
               kSecondaryButtonColor, std::move(open), 18);
    return count;
}
} // namespace

// Returns the screen's root, with the manager's widget pointers and StoreElements filled in. An
// empty weapon list gives a strip without thumbnails and no store elements.
GameObject* BuildInventoryMenu(const WeaponList& weapons)
{
    template_parts::BuildScope scope;
    GameObject* root = ScreenRoot("Inventory", names::kInventoryMenu);
    // Added before the widgets, because the button callbacks and the preview need its pointer.
    auto* shop = root->AddComponent<InventoryManager>();
    Transform& r = root->transform();
    // Made ahead of the strip, whose loop reads models[i] for each weapon.
    const std::vector<GameObject*> models = BuildPreview(*shop, weapons);

    // Top: title, name, cash and the consumables.
    Picture(r, "TopBar", Placement::Stretch({0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, -80.0f}, {0.0f, 0.0f}), kStripColor);
    // Label centres its text, so left alignment is set afterwards on the returned Text.
    Label(r, "Title", Placement::At(Anchor::TopLeft, 30.0f, -16.0f, 300.0f, 50.0f), "WEAPONS", 40, kTextColor, true)
        ->alignment = Text::Alignment::MiddleLeft;
    shop->_NameText = Label(r, "Name", Placement::At(Anchor::Top, 0.0f, -96.0f, 700.0f, 60.0f), "", 44, kTextColor, true);
    Label(r, "CashCaption", Placement::At(Anchor::TopRight, -30.0f, -8.0f, 140.0f, 24.0f), "CASH", 18, kHintColor,
          true);
    shop->TotalCash = Label(r, "Cash", Placement::At(Anchor::TopRight, -30.0f, -30.0f, 140.0f, 40.0f), "0", 32,
                            kAccentColor, true);
    shop->totalGranadesText = Stock(r, -420.0f, "Granades", "grenade", "ShowGrandesPanel",
                                    Call(shop, &InventoryManager::ShowGrandesPanel));
    shop->totalMedikitsText = Stock(r, -220.0f, "Medikits", "medikit", "ShowMedikitPanel",
                                    Call(shop, &InventoryManager::ShowMedikitPanel));

    // Left: the stat bars.
    Image* stats = Picture(r, "Stats", Placement::At(Anchor::TopLeft, 24.0f, kSideTop, kSideWidth, kSideHeight),
                           kSideColor, kSpritePanel);
    Transform& s = stats->gameObject().transform();
    Label(s, "StatsTitle", Placement::At(Anchor::Top, 0.0f, -16.0f, kSideWidth, 34.0f), "STATS", 24, kTextColor, true);
    shop->damageBar = Bar(s, 0, "Damage");
    shop->fireRateBar = Bar(s, 1, "Fire rate");
    shop->clipSizeBar = Bar(s, 2, "Clip size");
    shop->reloadTimeBar = Bar(s, 3, "Reload");

    // Right: price, lock, buy, and the loadout choices.
    Image* deal = Picture(r, "Deal", Placement::At(Anchor::TopRight, -24.0f, kSideTop, kSideWidth, kSideHeight),
                          kSideColor, kSpritePanel);
    Transform& d = deal->gameObject().transform();
    // Covered by the lock while the weapon is locked.
    Label(d, "Owned", Placement::At(Anchor::Top, 0.0f, -20.0f, 200.0f, 44.0f), "OWNED", 24, kAccentColor, true);
    // Same place and size as OWNED and made after it, so it covers that label. LOCKED is its child
    // and goes with it when the lock is hidden.
    Image* lock = Picture(d, "Lock", Placement::At(Anchor::Top, 0.0f, -20.0f, 200.0f, 44.0f), kLockedColor,
                          kSpriteButton);
    Label(lock->gameObject().transform(), "LockText", Placement::Fill(), "LOCKED", 24, kDangerColor, true);
    shop->LockImage = lock;
    shop->_PriceText = Label(d, "Price", Placement::At(Anchor::Top, 0.0f, -72.0f, 300.0f, 50.0f), "", 40,
                             kAccentColor, true);
    shop->btnBuy = PushButton(d, "Buy", Placement::At(Anchor::Top, 0.0f, -132.0f, 260.0f, 64.0f), "BUY",
                              kAccentColor, Call(shop, &InventoryManager::Buy));
    // The loadout buttons are placed from the panel's bottom: SECONDARY fills 24 to 84 and PRIMARY
    // 98 to 158. BUY, placed from the top, ends 164 above the bottom, which leaves only 6 between
    // them.
    shop->PrimaryButton = PushButton(d, "SetPrimaryWeapon", Placement::At(Anchor::Bottom, 0.0f, 98.0f, 280.0f, 60.0f),
                                     "PRIMARY", kSecondaryButtonColor, Call(shop, &InventoryManager::SetPrimaryWeapon),
                                     24);
    shop->SecondaryButton =
        PushButton(d, "SetSecondaryWeapon", Placement::At(Anchor::Bottom, 0.0f, 24.0f, 280.0f, 60.0f), "SECONDARY",
                   kSecondaryButtonColor, Call(shop, &InventoryManager::SetSecondaryWeapon), 24);
    shop->primarySprite = shop->secondarySprite = kPrimaryChosen;
    shop->primaryDefaultSprite = shop->secondaryDefaultSprite = kChoiceIdle;

    // The arrows either side of the preview.
    PushButton(r, "Previous", Placement::At(Anchor::Left, 380.0f, 20.0f, 70.0f, 90.0f), "<", kSecondaryButtonColor,
               Call(shop, &InventoryManager::Previous), 40);
    // The side panels end 24 + 330 = 354 from the screen's edge, so 380 keeps the arrows clear of
    // them.
    PushButton(r, "Next", Placement::At(Anchor::Right, -380.0f, 20.0f, 70.0f, 90.0f), ">", kSecondaryButtonColor,
               Call(shop, &InventoryManager::Next), 40);

    // Bottom: the thumbnail strip, snapped by the auto-scroller, with its highlight frame.
    const std::vector<std::string> pictures = WeaponPictures(weapons);
    const std::size_t count = weapons.weapons.size();
    // One gap before each thumbnail and one after the last: 3 weapons need 3 * 164 + 14 = 506.
    const float contentWidth = static_cast<float>(count) * (kThumbWidth + kThumbGap) + kThumbGap;
    ScrollRect* strip = UiBuilder::AddScrollView(
        root, "Thumbnails",
        Placement::Stretch({0.0f, 0.0f}, {1.0f, 0.0f}, {180.0f, kStripY}, {-180.0f, kStripY + kStripHeight}),
        {contentWidth, kStripHeight}, true, false);
    RectTransform* content = strip->content.Get();
    // Measured from the view's middle, so the snap puts the shown weapon in the middle.
    content->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // With the left edge as pivot, a content x of 0 puts that edge in the view's middle. To centre
    // a thumbnail the content moves left by the thumbnail's own centre: -253 for index 1, which
    // starts at 178 and is 150 wide.
    content->SetPivot({0.0f, 0.5f});
    auto* scroller = strip->gameObject().AddComponent<ScrollViewAutoScroll>();
    scroller->scrollRect = strip;
    scroller->contentPanel = content;
    Transform& c = content->gameObject().transform();
    // Made before the thumbnails so it lies behind them, and larger by 6 on each side (162 by 116
    // against 150 by 104), which leaves a visible border. As a child of the content it scrolls
    // along with them.
    Image* frame = Picture(c, "Highlighter", Placement::Centered(0.0f, 0.0f, kThumbWidth + 12.0f, kStripHeight - 4.0f),
                           kAccentColor, kSpritePanel);
    shop->Highlighter = frame;
    for (std::size_t i = 0; i < count; ++i)
    {
        const StoreWeapon& w = weapons.weapons[i];
        const float x = kThumbGap + static_cast<float>(i) * (kThumbWidth + kThumbGap);
        // The empty caption makes PushButton skip its text, leaving room for the picture and name
        // added below. The index is bound into the click and must match the StoreElements entry
        // pushed in this same pass.
        Button* thumb = PushButton(c, "ShowGun(" + std::to_string(i) + ")",
                                   Placement::At(Anchor::Left, x, 0.0f, kThumbWidth, kStripHeight - 16.0f), "",
                                   kThumbColor, Call(shop, &InventoryManager::ShowGun, static_cast<int>(i)));
        // Moving the pivot to the middle would shift the thumbnail left by half its width, so the
        // next line adds 75 back: index 0 starts at 14 and gets position 89.
        thumb->GetComponent<RectTransform>()->SetPivot({0.5f, 0.5f});
        thumb->GetComponent<RectTransform>()->SetAnchoredPosition({x + kThumbWidth * 0.5f, 0.0f});
        Transform& t = thumb->gameObject().transform();
        // If there are fewer pictures than weapons, the rest get an empty sprite name instead of a
        // read past the end. White leaves the picture's own colours untinted.
        Image* icon = Picture(t, "Picture", Placement::At(Anchor::Top, 0.0f, -8.0f, kThumbWidth - 20.0f, 60.0f),
                              Color::White(), i < pictures.size() ? pictures[i] : std::string());
        icon->preserveAspect = true;
        Label(t, "Caption", Placement::At(Anchor::Bottom, 0.0f, 6.0f, kThumbWidth - 8.0f, 24.0f), w.name, 16,
              kTextColor);
        // Takes the whole list and an index rather than the one weapon.
        const WeaponStatBars bars = ShopStatBars(weapons, i);
        _StoreElementProperties e;
        e._Name = w.name;
        e._Price = static_cast<float>(w.price);
        e._Element = models[i];
        // The whole thumbnail button, not just the picture inside it.
        e.GunImage = &thumb->gameObject();
        e.Damage = bars.damage;
        e.FireRate = bars.fireRate;
        e.ClipSize = bars.clipSize;
        e.ReloadTime = bars.reloadTime;
        shop->StoreElements.push_back(e);
    }

    PushButton(r, "BackToMenu", Placement::At(Anchor::BottomLeft, 24.0f, kFooterY, 200.0f, 64.0f), "BACK",
               kSecondaryButtonColor, Call(shop, &InventoryManager::BackToMenu));
    PushButton(r, "Play", Placement::At(Anchor::BottomRight, -24.0f, kFooterY, 200.0f, 64.0f), "PLAY", kAccentColor,
               Call(shop, &InventoryManager::Play));

    // The shop's messages, over the preview.
    Image* dialogue = Picture(r, "DialoguePanel", Placement::Centered(0.0f, 40.0f, 460.0f, 80.0f), kSideColor,
                              kSpritePanel);
    Label(dialogue->gameObject().transform(), "Message", Placement::Fill(8.0f), {}, 32, kTextColor, true);
    // Hidden at first. The shop is handed only the panel, and the message text is its child.
    dialogue->gameObject().SetActive(false);
    shop->_DialoguePanel = &dialogue->gameObject();
    return root;
}

// The lambda captures the list by value, so the caller's list may go away, and later changes to it
// do not reach the shop.
void RegisterInventoryMenuTemplate(const WeaponList& weapons)
{
    Resources::Register(names::kInventoryPanel, [weapons] { return BuildInventoryMenu(weapons); });
}

} // namespace mordane
