#pragma once
// What the game may put into the kit's ads. With nothing registered an ad shows a plain
// "Advertisement" creative.
#include "kits/ads/ad_format.h"

#include <functional>
#include <string>

namespace mordane
{

struct AdCreative
{
    std::string title = "Advertisement";
    std::string text;
};

struct AdHooks
{
    // Asked each time an ad opens, for what it shows.
    std::function<AdCreative(AdFormat)> creative;
};

} // namespace mordane
