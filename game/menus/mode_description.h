#pragma once
// The mode description panel of the mode menu: the selected mode's text, and the loadout as it
// was when the panel was first shown. Made, it makes mission mode the selected mode.
#include "engine/core/session.h"
#include "game/menus/description_panel.h"

#include <array>

namespace mordane
{

class ModeDescription final : public DescriptionPanel
{
  public:
    static constexpr int kModeCount = 3;

    static ModeDescription* Instance() { return instance_.Get(); }
    static const std::array<const char*, kModeCount>& ModeTexts();

    void Refresh() override;
    // The first-frame step: the weapon pictures and names, once.
    void Start() override { ShowLoadout(); }
    int currentChapter() const { return currentChoice(); }

  private:
    void OnCreated() override;

    static inline InstanceHandle<ModeDescription> instance_;
};

} // namespace mordane
