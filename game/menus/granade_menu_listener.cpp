/*
 * Fits the shared consumable shop to grenades: it supplies the tags, prices, profile key and
 * refresh hooks, and keeps the player's grenade weapon in step with purchases. Opened looks the
 * weapon up once, after the labels are filled, and PackSold uses that result after each sale is
 * booked.
 */
#include "game/menus/granade_menu_listener.h"

#include "game/menus/hud_menu_listener.h"
#include "game/menus/weapon_shop_link.h"
#include "game/state/constants.h"
#include "game/state/pref_keys.h"
#include "game/state/scene_names.h"

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "kits/fps/camera_rig.h"
#include "kits/fps/fps_names.h"
#include "kits/fps/player_vitals.h"
#include "kits/fps/weapon_rack.h"
#include "kits/fps/weapon_unit.h"

namespace mordane
{
namespace
{
// The last two entries are member pointers: after a sale the base shop calls the first on the HUD
// in a level, or fills the second's label in the menus.
const ShopTerms kGranadeTerms{names::kGranadeMenu,
                              names::kGranadePanel,
                              prefkeys::kTotalGranades,
                              GranadeMenuListener::kPacks,
                              &HudMenuListener::BuyAndUpdateGranadesStatus,
                              &WeaponShopLink::totalGranadesText};
} // namespace

Text* GranadeMenuListener::CountLabel() const
{
    return granadesTotal.Get();
}

const ShopTerms& GranadeMenuListener::Terms() const
{
    return kGranadeTerms;
}

void GranadeMenuListener::Opened()
{
    // In a level the player hangs under the main camera's rig; in the menus, under playerObjRef.
    weaponObj = nullptr;
    if (InLevel())
    {
        if (CameraRig* rig = CameraRig::Main())
        {
            weaponObj = rig->weaponObj;
        }
    }
    else if (GameObject* player = playerObjRef.Get())
    {
        if (auto* vitals = player->GetComponent<PlayerVitals>())
        {
            weaponObj = vitals->weaponObject;
        }
    }
    GameObject* container = weaponObj.Get();
    // No player or container is a normal case: sales still count in the profile.
    if (container == nullptr)
    {
        return;
    }
    WeaponRack* rack = container->GetComponentInChildren<WeaponRack>(true);
    WeaponRackComponent = rack;
    WeaponUnit* grenade = rack != nullptr ? rack->weapon(fps::kGrenadeSlot) : nullptr;
    WeaponUnitComponent = grenade;
    if (grenade != nullptr)
    {
        // From here the handle names the grenade's own object instead of the container it was
        // found through.
        weaponObj = &grenade->gameObject();
    }
}

void GranadeMenuListener::PackSold(int count)
{
    // The profile already holds the new total, so only the weapon's ammo is raised: the 4000 pack
    // adds 2 to both.
    if (WeaponUnit* grenade = WeaponUnitComponent.Get())
    {
        grenade->ammo += count;
    }
}

} // namespace mordane
