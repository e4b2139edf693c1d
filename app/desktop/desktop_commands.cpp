/*
 * Changes, reads and lists the player's settings while the window runs, and answers the console's
 * `render` command. A change is first checked and stored in settings_, then passed to the engine
 * and to the window, renderer or mixer it concerns, and last marked for saving. For profiling,
 * Draw adds each frame's pass times to running sums, which the report divides by the frames
 * counted; switching profiling on or off starts the sums again.
 */
#include "app/desktop/desktop_session.h"

#include "engine/log/log.h"

#include <SDL2/SDL.h>

#include <iomanip>
#include <sstream>

namespace mordane
{

std::string DesktopSession::SetAndApply(const std::string& name, const std::string& value)
{
    // A non-empty answer is the reason for a refusal: it goes back to the caller, and nothing is
    // applied or saved. An empty one means success.
    if (std::string why = ChangeSetting(settings_, name, value); !why.empty())
    {
        return why;
    }
    ApplyToEngine(settings_, name);
    // SetVsync runs inside the condition, so this branch is taken only when it fails; the setting
    // is still saved below.
    if (name == "vsync" && !window_->SetVsync(settings_.vsync))
    {
        Log::Warning("The driver keeps its own vsync setting");
    }
    else if (name == settings_names::kQuality)
    {
        renderer_->SetQuality(settings_.quality);
    }
    else if (name == settings_names::kFullscreen)
    {
        // Writes the state the window really took back into settings_, so it has to come before
        // the save below.
        ApplyFullscreen();
    }
    else if (name == settings_names::kWindow && !window_->fullscreen())
    {
        // In fullscreen this is skipped: the size waits in settings_ until ApplyFullscreen uses it
        // on the way out.
        SDL_SetWindowSize(window_->sdl(), settings_.windowWidth, settings_.windowHeight);
        SyncSizes();
    }
    else if (name == settings_names::kVolume)
    {
        // Does nothing while the window is idle; SetIdle uses the new volume when it wakes.
        ApplyVolume();
    }
    // A slider sends a change every frame it is dragged: that is saved once it rests.
    const bool sliding = name == settings_names::kSensitivity || name == settings_names::kFieldOfView ||
                         name == settings_names::kVolume;
    // Each sliding change restarts the one-second wait: a drag ending at 12.5 is written on the
    // first frame from 13.5 on, unless another save comes sooner.
    SettingsChanged(!sliding);
    return {};
}

std::optional<std::string> DesktopSession::Get(const std::string& name) const
{
    return GetSetting(settings_, name);
}

std::string DesktopSession::Set(const std::string& name, const std::string& value)
{
    return SetAndApply(name, value);
}

std::vector<WindowSize> DesktopSession::WindowSizes() const
{
    // What fits the display the window is on, less the desktop's own panels.
    SDL_Rect usable{0, 0, settings_.windowWidth, settings_.windowHeight};
    const int display = SDL_GetWindowDisplayIndex(window_->sdl());
    // Without usable bounds the display's full bounds serve, those of display 0 if the window's
    // own is unknown.
    if (display < 0 || SDL_GetDisplayUsableBounds(display, &usable) != 0)
    {
        SDL_GetDisplayBounds(display < 0 ? 0 : display, &usable);
    }
    return WindowSizesThatFit(usable.w, usable.h);
}

std::vector<std::string> DesktopSession::Listing() const
{
    // While settingsWritable_ is false SaveIfDue writes nothing, so changes last only for this
    // run.
    return SettingsListing(
        settings_, settingsWritable_ ? settingsPath_
                                     : settingsPath_ + " (not written: the file there could not be read)");
}

// Called by Draw only while profiling. The swap is timed there, outside the renderer, and summed
// separately in swapMilliseconds_.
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
    // These counts are the last rendered frame's alone. ui_screens is the UI's pixels over the
    // drawable's: 4147200 on 1920x1080 prints 2.00. The floor of 1 avoids dividing by zero when
    // the drawable has no size.
    out << "scene=" << last.sceneWidth << "x" << last.sceneHeight << " draws=" << last.drawCalls
        << " meshes=" << last.meshesDrawn << " culled=" << last.meshesCulled
        << " occluded=" << last.meshesOccluded << " casters=" << last.shadowCasters
        << " shadow_redrawn=" << last.shadowRedrawn << " shadow_movers=" << last.shadowMovers
        << " billboards=" << last.billboardsDrawn << " ui_quads=" << last.uiQuads << " ui_screens="
        << last.uiPixels / std::max(1.0, static_cast<double>(drawable_.width) * drawable_.height)
        << " lights=" << last.pointLights;
    // Averages appear only once a profiled frame has been counted, which also keeps n from being
    // zero.
    if (passFrames_ > 0)
    {
        const double n = passFrames_;
        out << "\nms over " << passFrames_ << " frames: shadow=" << passTotals_.shadowMilliseconds / n
            << " solid=" << passTotals_.solidMilliseconds / n << " sky=" << passTotals_.skyMilliseconds / n
            << " effects=" << passTotals_.effectsMilliseconds / n
            << " present=" << passTotals_.presentMilliseconds / n << " ui=" << passTotals_.uiMilliseconds / n
            << " (render " << passTotals_.cpuMilliseconds / n << ") swap=" << swapMilliseconds_ / n;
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
        // Cleared for "off" as well as "on", so the averages must be read with `render stats`
        // before profiling is turned off.
        passTotals_ = {};
        passFrames_ = 0;
        swapMilliseconds_ = 0.0;
        return CommandOutcome::Ok();
    }
    if (a.size() == 2 && a[0] == "occlusion" && (a[1] == "on" || a[1] == "off"))
    {
        // The same picture either way: for measuring what it saves.
        renderer_->SetOcclusionCulling(a[1] == "on");
        return CommandOutcome::Ok();
    }
    if (a.size() == 2 && a[0] == "sides" && (a[1] == "on" || a[1] == "off"))
    {
        // For measuring what drawing the faces turned from the sun without it saves.
        renderer_->SetSunSideSplit(a[1] == "on");
        return CommandOutcome::Ok();
    }
    // Extra words, or a value other than on or off, end up here with nothing changed.
    return CommandOutcome::BadArguments();
}

void DesktopSession::RegisterCommands()
{
    // The handler keeps `this`, so the session must be alive whenever the console runs `render`.
    console_.Register("render",
                      "render stats | render profile on|off | render occlusion on|off | render sides on|off",
                      [this](const Args& a) { return RenderCommand(a); });
}

} // namespace mordane
