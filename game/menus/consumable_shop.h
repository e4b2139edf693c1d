#pragma once
// What the grenade and medikit shops share: a small panel over the weapon shop, the HUD or the
// pause screen that sells three packs for cash. Game time stands still while it is open (its
// messages wait in real time); every sale is in the profile at once, and the counters of the
// screen below are refreshed.
#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/handle.h"
#include "game/menus/weapon_shop_link.h"

#include <array>
#include <string>
#include <string_view>

namespace mordane
{

class GameObject;
class HudMenuListener;
class Text;

struct ShopPack
{
    int price = 0;
    int count = 0;
};

using ShopPacks = std::array<ShopPack, 3>;

// Where one shop differs from the other.
struct ShopTerms
{
    const char* panelTag;      // the panel root's tag; closing destroys that object
    const char* panelPath;     // the template, named in messages about its buttons
    std::string_view countKey; // the profile's count of what is sold
    ShopPacks packs;           // the only prices a buy button may carry
    void (HudMenuListener::*refreshHud)();
    Handle<Text> WeaponShopLink::*weaponShopCount; // the weapon shop's label for the count
};

class ConsumableShop : public Component
{
  public:
    static constexpr const char* kNotEnoughCash = "Not Enough Cash";
    static constexpr const char* kPaymentSuccessfull = "Payment Successfull";
    static constexpr float kNotEnoughCashSeconds = 2.0f;
    static constexpr float kPaymentSeconds = 1.5f;

    Handle<Text> cashText;
    Handle<GameObject> _DialoguePanel; // hidden between messages; its first Text shows them

    void Start() override;

  protected:
    // Over a level's HUD or pause screen, rather than the menus' weapon shop.
    static bool InLevel();
    // A price that is no pack's is a fault of the panel's buttons: it is logged and nothing is sold.
    void Sell(int money);
    void Close();

    virtual const ShopTerms& Terms() const = 0;
    virtual Text* CountLabel() const = 0;
    // When the panel opens, after the labels show the profile.
    virtual void Opened() {}
    // After the sale is booked, before the screen below is refreshed.
    virtual void PackSold(int /*count*/) {}

  private:
    // Replaces whatever message shows; hides the panel `seconds` of real time later.
    void Say(const char* message, float seconds);
    Coroutine ShowDialogue(std::string message, float seconds);
    void ShowCash(Text* label) const;
    void ShowCount(Text* label) const;
    void RefreshScreenBelow();
};

} // namespace mordane
