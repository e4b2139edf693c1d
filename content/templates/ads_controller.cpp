/*
 * Registers the template that makes the ads controller and gives the session's AdHooks a source of
 * the game's own promotions. The promotions are built once, at registration, from two fixed cards
 * and the dearest weapons, so later changes to the weapon list do not reach them.
 */
#include "content/templates/ads_controller.h"

#include "content/weapon_list.h"
#include "game/ads/zv_ads_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/session.h"
#include "kits/ads/ad_hooks.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace mordane
{
namespace
{
constexpr std::size_t kBestGunsShown = 3;

// The game's own promotions, in the order the ads take turns with them.
std::vector<AdCreative> Promotions(const WeaponList& weapons)
{
    std::vector<AdCreative> out = {
        {"SURVIVAL", "How many waves can you hold? Endless enemies in The Scrapyard, cash for every wave."},
        {"TWENTY MISSIONS", "Desert compounds, a town, a military base and the harbour: clear them all."},
    };
    // Sorted as a copy, so the caller's list keeps its order. Weapons of equal price may come out
    // either way round.
    std::vector<StoreWeapon> best = weapons.weapons;
    std::sort(best.begin(), best.end(),
              [](const StoreWeapon& a, const StoreWeapon& b) { return a.price > b.price; });
    for (std::size_t i = 0; i < best.size() && i < kBestGunsShown; ++i)
    {
        out.push_back(
            {best[i].name, "In the weapon shop now for " + std::to_string(best[i].price) + " cash."});
    }
    return out;
}
} // namespace

void RegisterAdsTemplates(const WeaponList& weapons)
{
    Resources::Register("AdsController",
                        []
                        {
                            GameObject* o = GameObject::Create("AdsController");
                            o->AddComponent<zv_AdsController>();
                            return o;
                        });
    auto promotions = std::make_shared<const std::vector<AdCreative>>(Promotions(weapons));
    // List and counter are shared pointers, so copies of the callback advance one rotation. With
    // five promotions, calls get 0, 1, 2, 3, 4, then 0 again, whatever the ad format. The two
    // fixed cards keep the list from being empty, which the modulo relies on.
    auto next = std::make_shared<std::size_t>(0);
    Session::Get<AdHooks>().creative = [promotions, next](AdFormat)
    {
        const AdCreative& shown = (*promotions)[*next % promotions->size()];
        ++*next;
        return shown;
    };
}

} // namespace mordane
