/*
 * Finds or makes the one ads controller and answers its requests with log lines. Instance()
 * prefers the registered object, then the template, then a bare object; it does not set
 * `instance_` itself, since registration is left to Awake().
 */
#include "game/ads/zv_ads_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/log/log.h"

namespace mordane
{

zv_AdsController* zv_AdsController::Instance()
{
    if (instance_)
    {
        return instance_.Get();
    }
    if (Resources::Exists("AdsController"))
    {
        if (GameObject* made = Instantiate(Resources::Load("AdsController")))
        {
            if (auto* c = made->GetComponentInChildren<zv_AdsController>(true))
            {
                return c;
            }
        }
    }
    GameObject* o = GameObject::Create("AdsController");
    return o->AddComponent<zv_AdsController>();
}

void zv_AdsController::Awake()
{
    // A second controller destroys its whole game object and returns before registering, so the
    // first one stays the instance.
    if (instance_ && instance_.Get() != this)
    {
        Destroy(&gameObject());
        return;
    }
    // Replaces an empty handle, or repeats the registration of this same object.
    instance_ = Handle<zv_AdsController>(this);
    DontDestroyOnLoad(&gameObject());
}

void zv_AdsController::Initialize() { Log::Info("ads are initialized"); }

void zv_AdsController::ShowQuilloElseVireo() { Log::Info("showing vireo ad"); }

void zv_AdsController::ShowInterstitial() { Log::Info("showing interstitial ad"); }

void zv_AdsController::ShowVireoAd() { Log::Info("showing vireo video ad"); }

void zv_AdsController::QuilloReward() { Log::Info("showing quillo rewarded ad"); }

void zv_AdsController::VireoReward() { Log::Info("showing vireo rewarded video"); }

} // namespace mordane
