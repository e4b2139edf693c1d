#pragma once
// The medikit shop ("Menus/MedikitPanel", root tag "MedikitMenu"), opened over the weapon shop,
// the HUD and the pause screen.
#include "game/menus/consumable_shop.h"

namespace mordane
{

class MedikitMenuListener final : public ConsumableShop
{
  public:
    static constexpr ShopPacks kPacks{{{1500, 1}, {2500, 2}, {3000, 3}}};

    Handle<Text> medikitsTotal;

    void BuyMedikits(int money) { Sell(money); }
    void HideMedikitMenu() { Close(); }

  protected:
    const ShopTerms& Terms() const override;
    Text* CountLabel() const override;
};

} // namespace mordane
