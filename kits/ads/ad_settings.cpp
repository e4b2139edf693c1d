/*
 * Keeps one AdSettings per session, picks the fill and length for an ad format, and turns command
 * words into enum values. The parsers share one lookup over constant tables, so a new word needs
 * only a table row and a larger array size.
 */
#include "kits/ads/ad_settings.h"

#include "engine/core/session.h"

#include <array>
#include <utility>

namespace mordane
{
namespace
{
constexpr std::array<std::pair<const char*, AdFill>, 3> kFills{
    {{"ready", AdFill::Ready}, {"none", AdFill::None}, {"fail", AdFill::Fail}}};
constexpr std::array<std::pair<const char*, ShowResult>, 3> kResults{
    {{"finished", ShowResult::Finished}, {"skipped", ShowResult::Skipped}, {"failed", ShowResult::Failed}}};
constexpr std::array<std::pair<const char*, AdFormat>, 3> kFormats{
    {{"interstitial", AdFormat::Interstitial}, {"rewarded", AdFormat::Rewarded}, {"video", AdFormat::Video}}};

// Compares words exactly, case included: "Ready" does not match "ready". On a miss out keeps its
// old value.
template <class T, std::size_t N>
bool Lookup(const std::array<std::pair<const char*, T>, N>& table, const std::string& word, T& out)
{
    for (const auto& [name, value] : table)
    {
        if (word == name)
        {
            out = value;
            return true;
        }
    }
    return false;
}
} // namespace

AdSettings& AdSettings::Current()
{
    return Session::Get<AdSettings>();
}

// Returns a reference, so a caller can change the fill as well as read it.
AdFill& AdSettings::FillFor(AdFormat format)
{
    switch (format)
    {
    case AdFormat::Interstitial:
        return interstitial;
    case AdFormat::Rewarded:
        return rewarded;
    case AdFormat::Video:
        break;
    }
    return video;
}

double AdSettings::SecondsFor(AdFormat format) const
{
    switch (format)
    {
    case AdFormat::Interstitial:
        return interstitialSeconds;
    case AdFormat::Rewarded:
        return rewardedSeconds;
    case AdFormat::Video:
        break;
    }
    return videoSeconds;
}

// adsOff is left as it is, so while that is set no load fills, whatever is chosen here.
void AdSettings::FillAll(AdFill fill)
{
    interstitial = rewarded = video = fill;
}

bool ParseAdFill(const std::string& word, AdFill& out)
{
    return Lookup(kFills, word, out);
}
bool ParseShowResult(const std::string& word, ShowResult& out)
{
    return Lookup(kResults, word, out);
}
bool ParseAdFormat(const std::string& word, AdFormat& out)
{
    return Lookup(kFormats, word, out);
}

const char* AdFillName(AdFill fill)
{
    for (const auto& [name, value] : kFills)
    {
        if (value == fill)
        {
            return name;
        }
    }
    // Reached only by a value missing from kFills, so the result is never null.
    return "ready";
}

} // namespace mordane
