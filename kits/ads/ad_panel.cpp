/*
 * Builds the full-screen ad, stops the game under it and counts the ad down in unscaled time. Open
 * refuses a second panel, asks the game's hook for the creative, builds the UI, records the panel
 * in the session and then calls Pause. Update advances the clock and decides when the ad has run
 * out, and Refresh copies that to the countdown and the close button. Finish undoes Pause once:
 * CloseAd calls it and reports the result, OnDestroy calls it silently.
 */
#include "kits/ads/ad_panel.h"

#include "kits/ads/ad_hooks.h"

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/session.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace mordane
{
namespace
{
constexpr Color kBackdropColor{0.02f, 0.02f, 0.03f, 1.0f};
constexpr Color kCreativeColor{0.12f, 0.14f, 0.18f, 1.0f};
constexpr Color kNoteColor{0.72f, 0.74f, 0.75f, 1.0f};
constexpr float kCreativeWidth = 900.0f;
constexpr float kCreativeHeight = 360.0f;
constexpr float kCornerInset = 24.0f;
// A player firing as the ad comes up must not tap it by mistake: the creative hears nothing for
// this long.
constexpr double kCreativeDeafSeconds = 0.75;

struct ShownPart
{
    Handle<AdPanel> panel;
};

// The panel of a button's click: the panel may be gone by the time a click lands.
template <class F> std::function<void()> OnPanel(Handle<AdPanel> panel, F&& fn)
{
    return [panel, fn = std::forward<F>(fn)]
    {
        if (AdPanel* p = panel.Get())
        {
            fn(*p);
        }
    };
}
} // namespace

AdPanel* AdPanel::Shown()
{
    return Session::Get<ShownPart>().panel.Get();
}

AdPanel* AdPanel::Open(AdShowing showing)
{
    if (Shown() != nullptr)
    {
        return nullptr;
    }
    const AdHooks& hooks = Session::Get<AdHooks>();
    const AdCreative creative = hooks.creative ? hooks.creative(showing.format) : AdCreative{};

    Engine& engine = Engine::Current();
    engine.BeginBuild();
    GameObject* root = UiBuilder::Panel("AdPanel", kTag);
    root->GetComponent<Canvas>()->sortingOrder = kSortingOrder;
    auto* panel = root->AddComponent<AdPanel>();
    panel->showing_ = std::move(showing);
    panel->openedFrame_ = Time::frameCount;
    const Handle<AdPanel> self(panel);
    // The backdrop takes the pointer everywhere, so nothing under the ad hears it.
    UiBuilder::AddImage(root, "Backdrop", Placement::Fill(), "", kBackdropColor)->raycastTarget = true;
    Button* body =
        UiBuilder::AddButton(root, kCreativeButton, creative.title,
                             Placement::Centered(0.0f, 40.0f, kCreativeWidth, kCreativeHeight),
                             OnPanel(self,
                                     [](AdPanel& p)
                                     {
                                         // elapsed_ starts at zero and grows only in Update, so a
                                         // tap at 0.5 seconds is ignored and one at 0.75 or later
                                         // is passed on.
                                         if (p.showing_.creativeClicked && p.elapsed_ >= kCreativeDeafSeconds)
                                         {
                                             p.showing_.creativeClicked();
                                         }
                                     }));
    body->image()->color = kCreativeColor;
    if (Text* title = body->label())
    {
        title->fontSize = 48;
        title->bold = true;
    }
    UiBuilder::AddText(root, "AdText", creative.text,
                       Placement::Centered(0.0f, -180.0f, kCreativeWidth, 40.0f), 24,
                       Text::Alignment::MiddleCenter, kNoteColor);
    Text* countdown = UiBuilder::AddText(
        root, "Countdown", "", Placement::At(Anchor::TopLeft, kCornerInset, -kCornerInset, 240.0f, 40.0f), 28,
        Text::Alignment::MiddleLeft, kNoteColor);
    panel->countdown_ = Handle<Text>(countdown);
    Button* close =
        UiBuilder::AddButton(root, kCloseButton, "CLOSE",
                             Placement::At(Anchor::TopRight, -kCornerInset, -kCornerInset, 160.0f, 50.0f),
                             OnPanel(self, [](AdPanel& p) { p.CloseAd(); }));
    panel->closeButton_ = Handle<GameObject>(&close->gameObject());
    close->gameObject().SetActive(false);
    DontDestroyOnLoad(root);
    engine.EndBuild();

    Session::Get<ShownPart>().panel = self;
    panel->Pause();
    panel->Refresh();
    return panel;
}

void AdPanel::Update()
{
    // The frame it opened on is not part of the ad.
    if (finished_ || Time::frameCount == openedFrame_)
    {
        return;
    }
    // Unscaled, because Pause has set the time scale to zero and scaled time would never reach the
    // end.
    elapsed_ += Time::unscaledDeltaTime;
    const double skip = showing_.skipAfterSeconds;
    // With a skip at 3 and a length of 10, the first update at or past 3 closes the ad with
    // ranToEnd_ still false. If one long frame carries the clock past the length too, the ad
    // counts as run to its end.
    if (skip > 0.0 && elapsed_ >= skip && elapsed_ < showing_.lengthSeconds)
    {
        CloseAd();
        return;
    }
    if (elapsed_ >= showing_.lengthSeconds)
    {
        // Set before CloseAd, since Finish passes it to the closed callback. Without endsByItself
        // the panel stays up with the countdown at 0 until CloseAd is called.
        ranToEnd_ = true;
        if (showing_.endsByItself)
        {
            CloseAd();
            return;
        }
    }
    Refresh();
}

void AdPanel::OnDestroy()
{
    // Taken down some other way (the game shutting down): the game still gets its time back.
    Finish(true);
}

void AdPanel::CloseAd()
{
    if (finished_)
    {
        return;
    }
    // Finish goes first, so the OnDestroy that follows finds finished_ set and does nothing.
    Finish(false);
    Destroy(&gameObject());
}

double AdPanel::secondsLeft() const
{
    return std::max(0.0, showing_.lengthSeconds - elapsed_);
}

bool AdPanel::closable() const
{
    // An interstitial of 5 seconds closable after 3 can be closed from 3 on. A rewarded ad has
    // both values at 15, so the first comparison fails and only ranToEnd_ makes it closable.
    return ranToEnd_ || (showing_.closableAfterSeconds < showing_.lengthSeconds &&
                         elapsed_ >= showing_.closableAfterSeconds);
}

void AdPanel::Pause()
{
    // Kept so that Finish can restore it: a game already at 0 goes back to 0, not to 1.
    timeScaleBefore_ = Time::timeScale;
    Time::timeScale = 0.0f;
    Input::HoldGameplay(true);
    AudioBackend& sound = Audio::Backend();
    for (VoiceId voice : sound.Voices())
    {
        // Only voices playing now are remembered, so Finish does not resume one that was silent
        // before the ad.
        if (sound.IsPlaying(voice))
        {
            sound.SetPaused(voice, true);
            pausedVoices_.push_back(voice);
        }
    }
}

void AdPanel::Finish(bool quiet)
{
    if (finished_)
    {
        return;
    }
    finished_ = true;
    Time::timeScale = timeScaleBefore_;
    Input::HoldGameplay(false);
    AudioBackend& sound = Audio::Backend();
    for (VoiceId voice : pausedVoices_)
    {
        sound.SetPaused(voice, false);
    }
    pausedVoices_.clear();
    // Emptied before closed is called, so that callback already sees no ad showing.
    if (Shown() == this)
    {
        Session::Get<ShownPart>().panel.Reset();
    }
    if (!quiet && showing_.closed)
    {
        showing_.closed(ranToEnd_);
    }
}

void AdPanel::Refresh()
{
    if (Text* t = countdown_.Get())
    {
        // Rounded up, so 4.2 seconds left reads 5 and 0 appears only when the length is reached.
        t->text = std::to_string(static_cast<int>(std::ceil(secondsLeft())));
    }
    if (GameObject* close = closeButton_.Get(); close != nullptr && close->activeSelf() != closable())
    {
        close->SetActive(closable());
    }
}

} // namespace mordane
