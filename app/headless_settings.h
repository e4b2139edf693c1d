#pragma once
// The player's settings in a headless run: the defaults, kept in memory, since a test run reads
// and writes no settings file. The look settings reach the player as they do in the window; the
// window's own settings are taken and change nothing.
#include "app/desktop/desktop_settings.h"
#include "app/look_applier.h"
#include "engine/core/engine.h"
#include "engine/prefs/player_settings.h"

namespace mordane
{

class HeadlessSettings final : public SettingsKeeper, public EngineSystem
{
  public:
    // The display a headless run pretends to have, for the window sizes it offers.
    static constexpr int kDisplayWidth = 1920;
    static constexpr int kDisplayHeight = 1080;

    std::optional<std::string> Get(const std::string& name) const override;
    std::string Set(const std::string& name, const std::string& value) override;
    std::vector<WindowSize> WindowSizes() const override;
    std::vector<std::string> Listing() const override;

    void BeginFrame() override { look_.Apply(settings_); }

  private:
    DesktopSettings settings_;
    LookApplier look_;
};

} // namespace mordane
