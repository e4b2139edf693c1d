#pragma once
// The first-launch privacy notice, on the notice's own object (inside the main menu): the first
// time it is enabled it marks the profile ("PrivacyCheck") and stays shown; every later time it
// hides itself at once. Close hides it.
#include "engine/core/component.h"

namespace mordane
{

class Privacy final : public Component
{
  public:
    void OnEnable() override;

    void Close();
};

} // namespace mordane
