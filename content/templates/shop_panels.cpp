/*
 * Builds the grenade and the medikit shop from one shared layout. Each public builder makes a
 * screen root, puts its own listener on it and passes BuildShop the differing words, the
 * listener's packs and its buy and close calls. BuildShop fills the window and stores the cash
 * label, the count label and the message panel in the listener, so the listener has to exist
 * before the layout is made. The last function ties both builders to their resource names.
 */
#include "content/templates/shop_panels.h"
#include "engine/ui/back_key.h"

#include "content/templates/level_menus.h"
#include "content/templates/template_parts.h"
#include "game/menus/granade_menu_listener.h"
#include "game/menus/medikit_menu_listener.h"
#include "game/state/scene_names.h"

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

#include <functional>
#include <string>

namespace mordane
{
namespace
{
using namespace screen_parts;

constexpr float kWidth = 900.0f;
constexpr float kHeight = 560.0f;
// Three cards with two gaps take 3 * 230 + 2 * 30 = 750 of the window's 900, which leaves 75 free
// at each side.
constexpr float kCardWidth = 230.0f;
constexpr float kCardHeight = 230.0f;
constexpr float kCardGap = 30.0f;
constexpr float kCardsY = -25.0f; // from the window's centre
constexpr Color kCardColor{0.14f, 0.16f, 0.18f, 1.0f};
// Over the screen that opened it (the weapon shop, the HUD, the pause screen).
constexpr int kSortingOrder = 50;

// The words in which the two shops differ. The pointers are not owned, so the text must outlive
// the BuildShop call; both callers pass string literals.
struct ShopLook
{
    const char* title;
    const char* countCaption;
    const char* icon;
    const char* buyOperation;
    const char* closeOperation;
};

// A caption over a figure in one top corner of the window; the figure's label.
Text* Figure(Transform& window, const std::string& name, Anchor corner, float x, const std::string& caption)
{
    // The offset is signed from the corner inwards: the left figure passes 40, the right one -40.
    Label(window, name + "Caption", Placement::At(corner, x, -96.0f, 220.0f, 30.0f), caption, 22,
          kHintColor, true);
    return Label(window, name, Placement::At(corner, x, -124.0f, 220.0f, 48.0f), "0", 40, kAccentColor, true);
}

// The shop's object must already carry a Canvas. `countLabel` refers to the listener's own field,
// since each listener has a different one for its count, and is filled here. `buy` is a factory:
// it is called once a pack with the price and returns what the button runs when pressed.
GameObject* BuildShop(const ShopLook& look, ConsumableShop& shop, Handle<Text>& countLabel,
                      const ShopPacks& packs, const std::function<std::function<void()>(int)>& buy,
                      std::function<void()> close)
{
    GameObject& root = shop.gameObject();
    root.GetComponent<Canvas>()->sortingOrder = kSortingOrder;
    // Takes the pointer: nothing under the shop can be pressed while it is open.
    Picture(root.transform(), "Backdrop", Placement::Fill(), kBackdropColor, {}, true);
    GameObject* frame =
        SolidWindow(root.transform(), "Window", Placement::Centered(0.0f, 0.0f, kWidth, kHeight));
    Transform& w = frame->transform();
    Label(w, "Title", Placement::At(Anchor::Top, 0.0f, -20.0f, kWidth - 60.0f, 64.0f), look.title, 46,
          kTextColor, true);
    shop.cashText = Figure(w, "Cash", Anchor::TopLeft, 40.0f, "CASH");
    countLabel = Figure(w, "Count", Anchor::TopRight, -40.0f, look.countCaption);

    // The 3 is fixed while the loop follows packs.size(), so the row is centred for exactly three
    // packs. Their x comes to -375 + 115 = -260, then 0, then 260.
    const float span = 3.0f * kCardWidth + 2.0f * kCardGap;
    for (std::size_t i = 0; i < packs.size(); ++i)
    {
        const ShopPack& pack = packs[i];
        const float x = -span * 0.5f + kCardWidth * 0.5f + static_cast<float>(i) * (kCardWidth + kCardGap);
        Image* card =
            Picture(w, "Pack" + std::to_string(i + 1),
                    Placement::Centered(x, kCardsY, kCardWidth, kCardHeight), kCardColor, kSpritePanel);
        Transform& c = card->gameObject().transform();
        Image* icon = Picture(c, "Icon", Placement::At(Anchor::Top, 0.0f, -14.0f, 96.0f, 96.0f),
                              Color::White(), look.icon);
        icon->preserveAspect = true;
        Label(c, "Amount", Placement::At(Anchor::Top, 0.0f, -112.0f, kCardWidth, 44.0f),
              "x" + std::to_string(pack.count), 34, kTextColor, true);
        const std::string price = std::to_string(pack.price);
        // The price goes into the button's name, its caption and its call, so the listener
        // receives the money and not the pack's index. Two packs at one price could not be told
        // apart.
        PushButton(c, std::string(look.buyOperation) + "(" + price + ")",
                   Placement::At(Anchor::Bottom, 0.0f, 16.0f, kCardWidth - 40.0f, 60.0f), price, kAccentColor,
                   buy(pack.price), 26);
    }

    Button* closeButton =
        PushButton(w, look.closeOperation, Placement::At(Anchor::Bottom, 0.0f, 26.0f, 220.0f, 64.0f), "CLOSE",
                   kSecondaryButtonColor, std::move(close));
    closeButton->gameObject().AddComponent<BackKey>()->priority = 2; // over the screen it opened on

    // Between the two figures, clear of the buy buttons: a second sale may follow at once.
    Image* dialogue = Picture(w, "DialoguePanel", Placement::At(Anchor::Top, 0.0f, -98.0f, 360.0f, 70.0f),
                              kCardColor, kSpritePanel);
    Label(dialogue->gameObject().transform(), "Message", Placement::Fill(8.0f), {}, 28, kTextColor, true);
    dialogue->gameObject().SetActive(false);
    shop._DialoguePanel = &dialogue->gameObject();
    return &root;
}

// Works in two steps: the outer function takes a price while the shop is built, the inner one runs
// at the press. It keeps a Handle and asks it again at each press, so a press that finds no
// listener does nothing.
template <class T> std::function<std::function<void()>(int)> BuyCall(T* shop, void (T::*method)(int))
{
    return [target = Handle<T>(shop), method](int money) -> std::function<void()>
    {
        return [target, method, money]
        {
            if (T* t = target.Get())
            {
                (t->*method)(money);
            }
        };
    };
}
} // namespace

GameObject* BuildGranadePanel()
{
    template_parts::BuildScope scope;
    GameObject* root = ScreenRoot("GranadePanel", names::kGranadeMenu);
    auto* shop = root->AddComponent<GranadeMenuListener>();
    // The two operation strings only name the buttons. The member pointers below decide what runs,
    // so a renamed method needs both changed.
    const ShopLook look{"GRENADE SHOP", "GRENADES", "grenade", "BuyGranades", "HideGranadeMenu"};
    return BuildShop(look, *shop, shop->granadesTotal, GranadeMenuListener::kPacks,
                     BuyCall(shop, &GranadeMenuListener::BuyGranades),
                     Call(shop, &GranadeMenuListener::HideGranadeMenu));
}

GameObject* BuildMedikitPanel()
{
    template_parts::BuildScope scope;
    GameObject* root = ScreenRoot("MedikitPanel", names::kMedikitMenu);
    auto* shop = root->AddComponent<MedikitMenuListener>();
    const ShopLook look{"MEDIKIT SHOP", "MEDIKITS", "medikit", "BuyMedikits", "HideMedikitMenu"};
    return BuildShop(look, *shop, shop->medikitsTotal, MedikitMenuListener::kPacks,
                     BuyCall(shop, &MedikitMenuListener::BuyMedikits),
                     Call(shop, &MedikitMenuListener::HideMedikitMenu));
}

void RegisterShopPanelTemplates()
{
    // The functions themselves are handed over; no panel is built here.
    Resources::Register(names::kGranadePanel, BuildGranadePanel);
    Resources::Register(names::kMedikitPanel, BuildMedikitPanel);
}

} // namespace mordane
