/*
 * Marks the primary network as ready on a later frame, through AdEventQueue, then runs the
 * caller's callback if there is one; the flag is set first, so the callback sees IsInitialized
 * return true.
 */
#include "kits/ads/quillo_ads.h"

#include "kits/ads/ad_event_queue.h"

#include "engine/core/session.h"

namespace mordane
{
namespace
{
struct QuilloPart
{
    bool initialized = false;
};
} // namespace

void QuilloAds::Initialize(std::function<void()> complete)
{
    AdEventQueue::Get().Post(
        [complete = std::move(complete)]
        {
            Session::Get<QuilloPart>().initialized = true;
            if (complete)
            {
                complete();
            }
        });
}

bool QuilloAds::IsInitialized()
{
    return Session::Get<QuilloPart>().initialized;
}

} // namespace mordane
