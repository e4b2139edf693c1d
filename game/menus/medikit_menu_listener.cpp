/*
 * Gives ConsumableShop what is particular to medikits, through two overrides: a fixed set of terms
 * and the label that carries the count.
 */
#include "game/menus/medikit_menu_listener.h"

#include "game/menus/hud_menu_listener.h"
#include "game/menus/weapon_shop_link.h"
#include "game/state/pref_keys.h"
#include "game/state/scene_names.h"

#include "engine/core/game_object.h"
#include "engine/ui/text.h"

namespace mordane
{
namespace
{
// One constant for the whole program, so the reference Terms hands out stays valid after a panel
// is gone.
const ShopTerms kMedikitTerms{names::kMedikitMenu,
                              names::kMedikitPanel,
                              prefkeys::kTotalMedikits,
                              MedikitMenuListener::kPacks,
                              &HudMenuListener::BuyAndUpdateMedikitStatus,
                              &WeaponShopLink::totalMedikitsText};
} // namespace

Text* MedikitMenuListener::CountLabel() const
{
    return medikitsTotal.Get();
}

const ShopTerms& MedikitMenuListener::Terms() const
{
    return kMedikitTerms;
}

} // namespace mordane
