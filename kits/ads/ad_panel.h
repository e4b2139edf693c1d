#pragma once
// The full-screen panel of a showing ad (root tag "Advertisement"), over every other screen: the
// creative, a countdown of the seconds left and, once the ad may be closed, its "CloseAd" button.
// The creative itself is the "AdCreative" button (a tap leaves for the advertiser, once the ad has
// been up a moment). While it is up, game time stands still and the sounds that were playing are
// paused; both come back as they were when it closes. It counts real time. One at a time.
#include "kits/ads/ad_format.h"

#include "engine/audio/audio_backend.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

#include <functional>
#include <vector>

namespace mordane
{

class GameObject;
class Text;

struct AdShowing
{
    AdFormat format = AdFormat::Interstitial;
    double lengthSeconds = 5.0;
    // When the close button comes up; at or past the length, only at the end.
    double closableAfterSeconds = 3.0;
    // Closes itself at its end (no player to press close), else the button waits.
    bool endsByItself = true;
    // Closes itself (not run to its end) this many seconds in, as a player skipping would; 0 never.
    double skipAfterSeconds = 0.0;
    // Once, when it closes: whether it ran to its end.
    std::function<void(bool ranToEnd)> closed;
    std::function<void()> creativeClicked;
};

class AdPanel final : public Component
{
  public:
    static constexpr const char* kTag = "Advertisement";
    static constexpr const char* kCloseButton = "CloseAd";
    static constexpr const char* kCreativeButton = "AdCreative";
    // Over the scene loader's screen (1000) and every menu.
    static constexpr int kSortingOrder = 5000;

    // Builds the panel and stops the game for it. nullptr while another ad is up.
    static AdPanel* Open(AdShowing showing);
    // The ad up now, or nullptr.
    static AdPanel* Shown();

    void Update() override;
    void OnDestroy() override;

    // The player's close (the button) or the kit's: ends the ad now.
    void CloseAd();

    double secondsLeft() const;
    bool closable() const;
    bool ranToEnd() const { return ranToEnd_; }

  private:
    void Pause();
    // Gives the game its time and its sounds back; tells the network unless `quiet`.
    void Finish(bool quiet);
    void Refresh();

    AdShowing showing_;
    double elapsed_ = 0.0;
    int openedFrame_ = 0;
    bool ranToEnd_ = false;
    bool finished_ = false;
    float timeScaleBefore_ = 1.0f;
    std::vector<VoiceId> pausedVoices_;
    Handle<Text> countdown_;
    Handle<GameObject> closeButton_;
};

} // namespace mordane
