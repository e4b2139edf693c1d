#pragma once
// The primary network's ad that pays: earnedReward when it ran to its end, then closed. It can
// be closed only at its end; closed early (by the kit) it pays nothing.
#include "kits/ads/quillo_ad.h"

#include <string>
#include <utility>

namespace mordane
{

class QuilloRewarded final : public QuilloAd
{
  public:
    explicit QuilloRewarded(std::string adUnitId) : QuilloAd(AdFormat::Rewarded, std::move(adUnitId)) {}
};

} // namespace mordane
