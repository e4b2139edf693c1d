/*
 * Runs one ad object of the primary network from load to close. Load posts a delayed answer to
 * AdEventQueue, Show posts the opening of an AdPanel, and the panel's callbacks post the closing
 * events, so handlers run from the queue. The state is shared with those callbacks: load answers
 * hold it weakly and vanish with a dropped object, while a shown ad holds it strongly until it has
 * closed.
 */
#include "kits/ads/quillo_ad.h"

#include "kits/ads/ad_event_queue.h"
#include "kits/ads/ad_panel.h"
#include "kits/ads/ad_settings.h"

#include <utility>

namespace mordane
{

struct QuilloAd::State
{
    AdFormat format = AdFormat::Interstitial;
    std::string adUnitId;
    QuilloAdEvents events;
    bool loaded = false;
    // Bumped by each load and show, so an answer to an earlier load is dropped.
    int ticket = 0;
};

namespace
{
using StateRef = std::weak_ptr<QuilloAd::State>;

// A shown ad holds on to its state until it has closed: the game asks for the next one while this
// one is still on screen, and the shown ad's events still reach the handlers it was shown with.
using ShownRef = std::shared_ptr<QuilloAd::State>;

void Closed(const ShownRef& s, bool ranToEnd)
{
    // Posted rather than called, because the panel is still inside CloseAd here. The reward comes
    // first and uses the settings in force at delivery; an ad closed early sends only closed.
    AdEventQueue::Get().Post(
        [s, ranToEnd]
        {
            if (s->format == AdFormat::Rewarded && ranToEnd)
            {
                const AdSettings& settings = AdSettings::Current();
                s->events.earnedReward.Call(Reward{settings.rewardType, settings.rewardAmount});
            }
            s->events.closed.Call();
        });
}

void Open(const ShownRef& s)
{
    const AdSettings& settings = AdSettings::Current();
    AdShowing showing;
    showing.format = s->format;
    showing.lengthSeconds = settings.SecondsFor(s->format);
    // A limit equal to the length, 15 and 15 by default, makes the panel withhold its close button
    // until the ad has run out.
    showing.closableAfterSeconds =
        s->format == AdFormat::Rewarded ? showing.lengthSeconds : settings.closableAfterSeconds;
    showing.endsByItself = settings.endsByItself;
    showing.closed = [s](bool ranToEnd) { Closed(s, ranToEnd); };
    showing.creativeClicked = [s] { AdEventQueue::Get().Post([s] { s->events.leavingApplication.Call(); }); };
    // Show has already used up the loaded ad, so after this failure the game has to load again.
    if (AdPanel::Open(std::move(showing)) == nullptr)
    {
        s->events.failedToShow.Call(QuilloAd::kAnotherShowingMessage);
        return;
    }
    s->events.opening.Call();
}
} // namespace

QuilloAd::QuilloAd(AdFormat format, std::string adUnitId) : state_(std::make_shared<State>())
{
    state_->format = format;
    state_->adUnitId = std::move(adUnitId);
}

QuilloAd::~QuilloAd() = default;

void QuilloAd::Load(const AdRequest&)
{
    state_->loaded = false;
    // Two loads in a row on a new object take tickets 1 and 2; the first answer carries 1, finds 2
    // and is dropped, so only the latest load reports.
    const int ticket = ++state_->ticket;
    const StateRef ref = state_;
    AdEventQueue::Get().Post(
        [ref, ticket]
        {
            auto s = ref.lock();
            if (!s || s->ticket != ticket)
            {
                return;
            }
            AdSettings& settings = AdSettings::Current();
            // With ads off, as with AdFill::None, no event is sent and the object stays unloaded.
            if (settings.adsOff)
            {
                return;
            }
            switch (settings.FillFor(s->format))
            {
            case AdFill::Ready:
                s->loaded = true;
                s->events.loaded.Call();
                break;
            case AdFill::Fail:
                s->events.failedToLoad.Call(settings.loadFailMessage);
                break;
            case AdFill::None:
                break;
            }
        },
        AdSettings::Current().loadLatencySeconds);
}

bool QuilloAd::IsLoaded() const
{
    return state_->loaded && !AdSettings::Current().adsOff;
}

void QuilloAd::Show()
{
    if (AdSettings::Current().adsOff)
    {
        return;
    }
    const StateRef ref = state_;
    if (!state_->loaded)
    {
        AdEventQueue::Get().Post(
            [ref]
            {
                if (auto s = ref.lock())
                {
                    s->events.failedToShow.Call(kNotLoadedMessage);
                }
            });
        return;
    }
    // Cleared at once, not when the panel opens, so a second Show in the same frame gets
    // kNotLoadedMessage.
    state_->loaded = false;
    ++state_->ticket;
    AdEventQueue::Get().Post([shown = state_] { Open(shown); });
}

QuilloAdEvents& QuilloAd::events()
{
    return state_->events;
}
const std::string& QuilloAd::adUnitId() const
{
    return state_->adUnitId;
}
AdFormat QuilloAd::format() const
{
    return state_->format;
}

} // namespace mordane
