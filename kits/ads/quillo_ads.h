#pragma once
// The primary network as a whole: started once a game with a callback for when it is ready.
// Ad objects (QuilloInterstitial, QuilloRewarded) may be loaded before it is.
#include <functional>

namespace mordane
{

class QuilloAds
{
  public:
    // `complete` runs on the frame loop once the network is up; a second call only waits with it.
    static void Initialize(std::function<void()> complete);
    static bool IsInitialized();
};

} // namespace mordane
