/*
 * Asks whether the shop panel exists before loading it, and instantiates the mode menu when it
 * does not.
 */
#include "game/menus/weapon_shop_route.h"

#include "game/state/scene_names.h"

#include "engine/core/resources.h"
#include "engine/log/log.h"

#include <string>

namespace mordane
{

void OpenWeaponShop()
{
    if (Resources::Exists(names::kInventoryPanel))
    {
        Instantiate(Resources::Load(names::kInventoryPanel));
        return;
    }
    // Static, so the message is logged at the first fallback and not repeated on later calls.
    static bool told = false;
    if (!told)
    {
        told = true;
        Log::Info(std::string("No \"") + names::kInventoryPanel +
                  "\" in this build: the mode menu opens in its place");
    }
    Instantiate(Resources::Load(names::kModeSelectionMenu));
}

} // namespace mordane
