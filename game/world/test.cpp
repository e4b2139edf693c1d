/*
 * Forwards the button press to the shared ads controller's VireoAds.
 */
#include "game/world/test.h"

#include "game/ads/zv_ads_controller.h"

namespace mordane::world
{

void test::Vireo()
{
    zv_AdsController::Instance()->VireoAds();
}

} // namespace mordane::world
