#pragma once
// The share and rate buttons: sharing hands this game's store page to the player's other
// programs under the subject "Mordane"; rating opens the store page.
#include "engine/core/component.h"
#include "engine/core/coroutine.h"

#include <string>

namespace mordane
{

class Share final : public Component
{
  public:
    static constexpr const char* kChooserTitle = "Share Via";

    std::string subject = "Mordane";
    std::string body; // this game's store page, set in Awake

    void Awake() override;

    void OnAndroidTextSharingClick();
    void RateUs();

    // Waits for the end of the frame, then hands the text over with its chooser.
    Coroutine ShareAndroidText();
};

} // namespace mordane
