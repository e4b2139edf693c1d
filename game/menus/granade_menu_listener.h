#pragma once
// The grenade shop ("Menus/GranadePanel", root tag "GranadeMenu"), opened over the weapon shop,
// the HUD and the pause screen. A sale also hands the grenades to the player's grenade weapon,
// so they can be thrown in the running level at once.
#include "game/menus/consumable_shop.h"

namespace mordane
{

class WeaponRack;
class WeaponUnit;

class GranadeMenuListener final : public ConsumableShop
{
  public:
    static constexpr ShopPacks kPacks{{{2500, 1}, {4000, 2}, {5000, 3}}};

    Handle<Text> granadesTotal;
    // In the menus: the player whose weapon set holds the grenade; may be left empty there,
    // as the level sets the grenade's throws from the profile when it starts.
    Handle<GameObject> playerObjRef;

    // Found when the panel opens: the weapon container, then the grenade's own object.
    Handle<GameObject> weaponObj;
    Handle<WeaponRack> WeaponRackComponent;
    Handle<WeaponUnit> WeaponUnitComponent;

    void BuyGranades(int money) { Sell(money); }
    void HideGranadeMenu() { Close(); }

  protected:
    const ShopTerms& Terms() const override;
    Text* CountLabel() const override;
    void Opened() override;
    void PackSold(int count) override;
};

} // namespace mordane
