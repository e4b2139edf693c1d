/*
 * Loads and shows the secondary network's videos, with a ready and a loading flag per placement
 * name kept in the session. LoadPlacement posts a delayed answer that may set ready; Show uses
 * that up and posts the opening of an AdPanel, whose closing reports the result and loads the
 * placement again. Results also go through AdEventQueue, so a callback never runs inside Show.
 * Initialize has to come first: until then IsReady is false and nothing can be shown.
 */
#include "kits/ads/vireo_ads.h"

#include "kits/ads/ad_event_queue.h"
#include "kits/ads/ad_panel.h"
#include "kits/ads/ad_settings.h"

#include "engine/core/session.h"
#include "engine/log/log.h"

#include <map>
#include <optional>
#include <utility>

namespace mordane
{
namespace
{
struct Placement
{
    bool ready = false;
    bool loading = false;
};

struct VireoPart
{
    bool initialized = false;
    std::string gameId;
    bool testMode = false;
    std::map<std::string, Placement> placements;
};

VireoPart& Part()
{
    return Session::Get<VireoPart>();
}

void LoadPlacement(const std::string& name)
{
    Placement& p = Part().placements[name];
    // A request while the placement is loading or ready does nothing, so callers may ask every
    // frame.
    if (p.ready || p.loading)
    {
        return;
    }
    p.loading = true;
    AdEventQueue::Get().Post(
        [name]
        {
            Placement& placement = Part().placements[name];
            // Cleared whatever the answer is, so after a failure or no fill the next IsReady or
            // Show can start a new load.
            placement.loading = false;
            const AdSettings& settings = AdSettings::Current();
            if (settings.adsOff)
            {
                return;
            }
            switch (settings.video)
            {
            case AdFill::Ready:
                placement.ready = true;
                break;
            case AdFill::Fail:
                Log::Warning("video placement \"" + name + "\" failed to load: " + settings.loadFailMessage);
                break;
            case AdFill::None:
                break;
            }
        },
        AdSettings::Current().loadLatencySeconds);
}

void Report(const std::function<void(ShowResult)>& result, ShowResult r)
{
    if (result)
    {
        AdEventQueue::Get().Post([result, r] { result(r); });
    }
}
} // namespace

void VireoAds::Initialize(const std::string& gameId, bool testMode)
{
    VireoPart& part = Part();
    if (part.initialized)
    {
        return;
    }
    part.initialized = true;
    part.gameId = gameId;
    part.testMode = testMode;
    LoadPlacement(kDefaultPlacement);
    LoadPlacement(kRewardedPlacement);
}

bool VireoAds::IsInitialized()
{
    return Part().initialized;
}
const std::string& VireoAds::gameId()
{
    return Part().gameId;
}
bool VireoAds::testMode()
{
    return Part().testMode;
}

bool VireoAds::IsReady(const std::string& placement)
{
    if (!Part().initialized || AdSettings::Current().adsOff)
    {
        return false;
    }
    // The first ask about a new placement starts its load and returns false; with the default
    // latency of 1.5 seconds a later ask can return true.
    LoadPlacement(placement);
    return Part().placements[placement].ready;
}

void VireoAds::Show(const std::string& placement, std::function<void(ShowResult)> result)
{
    AdSettings& settings = AdSettings::Current();
    if (settings.adsOff)
    {
        return;
    }
    // Taken before the readiness check, so a show that fails for want of a video uses it up too. A
    // forced Failed leaves a ready video ready for the next show.
    const std::optional<ShowResult> forced = std::exchange(settings.nextVideoResult, std::nullopt);
    if (!IsReady(placement) || forced == ShowResult::Failed)
    {
        Report(result, ShowResult::Failed);
        return;
    }
    Part().placements[placement].ready = false;
    AdEventQueue::Get().Post(
        [placement, result = std::move(result), forced]
        {
            const AdSettings& now = AdSettings::Current();
            AdShowing showing;
            showing.format = AdFormat::Video;
            showing.lengthSeconds = now.videoSeconds;
            showing.closableAfterSeconds = now.closableAfterSeconds;
            showing.endsByItself = now.endsByItself;
            // Told to report a skip: the player skips as soon as the ad lets them.
            showing.skipAfterSeconds = forced == ShowResult::Skipped ? now.closableAfterSeconds : 0.0;
            showing.closed = [placement, result, forced](bool ranToEnd)
            {
                // A forced result wins over what happened: a forced Finished is reported even if
                // the ad is closed after 4 of its 10 seconds.
                Report(result, forced.value_or(ranToEnd ? ShowResult::Finished : ShowResult::Skipped));
                LoadPlacement(placement);
            };
            if (AdPanel::Open(std::move(showing)) == nullptr)
            {
                Report(result, ShowResult::Failed);
                LoadPlacement(placement);
            }
        });
}

void VireoAds::Show(const std::string& placement)
{
    // With an empty callback Report posts nothing, so the outcome is dropped.
    Show(placement, {});
}

} // namespace mordane
