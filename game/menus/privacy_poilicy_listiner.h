#pragma once
// The privacy policy ("Menus/PrivacyPolicy"), on its panel's root: Accept closes it.
#include "engine/core/component.h"

namespace mordane
{

class PrivacyPoilicyListiner final : public Component
{
  public:
    void Accept();
};

} // namespace mordane
