#pragma once
// What kind of ad is asked for: the primary network's interstitial and rewarded ads, the
// secondary network's videos.
namespace mordane
{

enum class AdFormat : unsigned char
{
    Interstitial,
    Rewarded,
    Video,
};

} // namespace mordane
