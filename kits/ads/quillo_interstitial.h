#pragma once
// The primary network's full-screen ad between two moments of play; closable after a few seconds.
#include "kits/ads/quillo_ad.h"

#include <string>
#include <utility>

namespace mordane
{

class QuilloInterstitial final : public QuilloAd
{
  public:
    explicit QuilloInterstitial(std::string adUnitId) : QuilloAd(AdFormat::Interstitial, std::move(adUnitId))
    {
    }
};

} // namespace mordane
