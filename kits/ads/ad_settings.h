#pragma once
// How the simulated networks behave in this game session: whether each kind of ad fills, how long
// loads and ads take, the master switch, and the network identifiers. Every value has its default
// here; the command line and the console's `ads` commands change them while the game runs. Read
// when a load completes or a show starts, so a change applies to the next answer.
#include "kits/ads/ad_format.h"
#include "kits/ads/show_result.h"

#include <optional>
#include <string>

namespace mordane
{

enum class AdFill : unsigned char
{
    Ready, // every load fills
    None,  // loads never complete
    Fail,  // loads fail with loadFailMessage
};

struct AdSettings
{
    // The current game session's settings (defaults in a new session).
    static AdSettings& Current();

    // Off: nothing ever fills and every show does nothing.
    bool adsOff = false;
    AdFill interstitial = AdFill::Ready;
    AdFill rewarded = AdFill::Ready;
    AdFill video = AdFill::Ready;
    std::string loadFailMessage = "no ad to show (simulated failure)";

    // Real time, so a paused game still gets its ads.
    double loadLatencySeconds = 1.5;
    double interstitialSeconds = 5.0;
    double rewardedSeconds = 15.0;
    double videoSeconds = 10.0;
    // When the close button comes up on an interstitial and a video; a rewarded ad's only at its end.
    double closableAfterSeconds = 3.0;
    // Headless runs have no player to press close: the ad closes itself when it has run.
    bool endsByItself = true;

    // What a rewarded ad run to its end pays.
    std::string rewardType = "Reward";
    double rewardAmount = 1.0;

    // The publisher's identifiers and test flag: the game's own settings file fills them in.
    std::string secondaryGameId;
    bool testMode = true;
    std::string interstitialUnitId;
    std::string rewardedUnitId;
    // What the next secondary show returns whatever the player does; used up by that show.
    std::optional<ShowResult> nextVideoResult;

    AdFill& FillFor(AdFormat format);
    double SecondsFor(AdFormat format) const;
    void FillAll(AdFill fill);
};

// The console's and the command line's words: "ready", "none", "fail"; "finished", "skipped",
// "failed"; "interstitial", "rewarded", "video". False for any other word.
bool ParseAdFill(const std::string& word, AdFill& out);
bool ParseShowResult(const std::string& word, ShowResult& out);
bool ParseAdFormat(const std::string& word, AdFormat& out);
const char* AdFillName(AdFill fill);

} // namespace mordane
