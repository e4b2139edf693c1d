#include "app/desktop/desktop_session.h"

#include "engine/graphics/render_settings.h"
#include "engine/input/input.h"
#include "engine/log/log.h"

#include <SDL2/SDL.h>

#include <iomanip>
#include <sstream>

namespace mordane
{

std::string DesktopSession::SetAndApply(const std::string& name, const std::string& value)
{
    if (std::string why = SetOption(settings_, name, value); !why.empty())
    {
        return why;
    }
    if (name == "vsync" && !window_->SetVsync(settings_.vsync))
    {
        Log::Warning("The driver keeps its own vsync setting");
    }
    else if (name == "quality")
    {
        RenderSettings::qualityLevel = settings_.quality;
        renderer_->SetQuality(settings_.quality);
    }
    else if (name == "fullscreen")
    {
        window_->SetFullscreen(settings_.fullscreen);
        SyncSizes();
    }
    else if (name == "window" && !window_->fullscreen())
    {
        SDL_SetWindowSize(window_->sdl(), settings_.windowWidth, settings_.windowHeight);
        SyncSizes();
    }
    else if (name == "volume")
    {
        ApplyVolume();
    }
    SettingsChanged(true);
    return {};
}

void DesktopSession::AddPassTimes(const RenderStats& s)
{
    passTotals_.shadowMilliseconds += s.shadowMilliseconds;
    passTotals_.solidMilliseconds += s.solidMilliseconds;
    passTotals_.skyMilliseconds += s.skyMilliseconds;
    passTotals_.effectsMilliseconds += s.effectsMilliseconds;
    passTotals_.presentMilliseconds += s.presentMilliseconds;
    passTotals_.uiMilliseconds += s.uiMilliseconds;
    passTotals_.cpuMilliseconds += s.cpuMilliseconds;
    ++passFrames_;
}

std::string DesktopSession::PassReport() const
{
    const RenderStats& last = renderer_->stats();
    std::ostringstream out;
    out << std::fixed << std::setprecision(2);
    out << "scene=" << last.sceneWidth << "x" << last.sceneHeight << " draws=" << last.drawCalls
        << " meshes=" << last.meshesDrawn << " culled=" << last.meshesCulled
        << " casters=" << last.shadowCasters << " billboards=" << last.billboardsDrawn
        << " ui_quads=" << last.uiQuads << " ui_screens="
        << last.uiPixels / std::max(1.0, static_cast<double>(drawable_.width) * drawable_.height)
        << " lights=" << last.pointLights;
    if (passFrames_ > 0)
    {
        const double n = passFrames_;
        out << "\nms over " << passFrames_ << " frames: shadow=" << passTotals_.shadowMilliseconds / n
            << " solid=" << passTotals_.solidMilliseconds / n << " sky=" << passTotals_.skyMilliseconds / n
            << " effects=" << passTotals_.effectsMilliseconds / n
            << " present=" << passTotals_.presentMilliseconds / n << " ui=" << passTotals_.uiMilliseconds / n
            << " (render " << passTotals_.cpuMilliseconds / n << ")";
    }
    return out.str();
}

CommandOutcome DesktopSession::RenderCommand(const Args& a)
{
    if (a.size() == 1 && a[0] == "stats")
    {
        console_.print(PassReport());
        return CommandOutcome::Ok();
    }
    if (a.size() == 2 && a[0] == "profile" && (a[1] == "on" || a[1] == "off"))
    {
        // Waiting after each pass slows the frame: times only, not a frame rate.
        renderer_->SetProfilePasses(a[1] == "on");
        passTotals_ = {};
        passFrames_ = 0;
        return CommandOutcome::Ok();
    }
    return CommandOutcome::BadArguments();
}

CommandOutcome DesktopSession::BindCommand(const Args& a)
{
    if (a.size() != 2)
    {
        return CommandOutcome::BadArguments();
    }
    InputBindings scratch;
    if (std::string why = scratch.SetFromText(a[0], a[1]); !why.empty())
    {
        return CommandOutcome::Error(a[0] + ": " + why);
    }
    const std::vector<InputSource>& sources = *scratch.Find(a[0]);
    if (std::string why = CheckBinding(a[0], sources); !why.empty())
    {
        return CommandOutcome::Error(a[0] + ": " + why);
    }
    settings_.bindings.Set(a[0], sources);
    Input::bindings().Set(a[0], sources);
    SettingsChanged(true);
    return CommandOutcome::Ok();
}

void DesktopSession::PrintSettings()
{
    console_.print("# " + settingsPath_);
    const std::string text = settings_.Format();
    std::size_t start = 0;
    while (start < text.size())
    {
        const std::size_t end = text.find('\n', start);
        const std::string line =
            text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!line.starts_with("#"))
        {
            console_.print(line);
        }
        start = end == std::string::npos ? text.size() : end + 1;
    }
}

void DesktopSession::RegisterCommands()
{
    console_.Register("render", "render stats | render profile on|off",
                      [this](const Args& a) { return RenderCommand(a); });
    console_.Register(
        "set",
        {"set OPTION VALUE", "sensitivity, invertY, fieldOfView, vsync, quality, window, fullscreen, volume"},
        [this](const Args& a)
        {
            if (a.size() != 2)
            {
                return CommandOutcome::BadArguments();
            }
            const std::string why = SetAndApply(a[0], a[1]);
            return why.empty() ? CommandOutcome::Ok() : CommandOutcome::Error(why);
        });
    console_.Register("bind",
                      {"bind ACTION INPUTS", "bind Fire1 mouse0,gamepad:righttrigger; quote an action with a "
                                             "space: bind \"Mouse X\" mousex*0.05"},
                      [this](const Args& a) { return BindCommand(a); });
    console_.Register("settings", "settings",
                      [this](const Args& a)
                      {
                          if (!a.empty())
                          {
                              return CommandOutcome::BadArguments();
                          }
                          PrintSettings();
                          return CommandOutcome::Ok();
                      });
}

} // namespace mordane
