#pragma once
// The Vireo button's handler: asks the ads controller for an ad (an interstitial when one is
// loaded, else a secondary-network video).
//
// In namespace world because the unit tests' fixtures live in mordane::test, and a class of
// the same name beside it would not compile.
#include "engine/core/component.h"

namespace mordane::world
{

class test final : public Component
{
  public:
    // Makes the ads controller when there is none yet.
    void Vireo();
};

} // namespace mordane::world
