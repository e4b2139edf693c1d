/*
 * Lets the player rebind controls one slot at a time. Rebind picks the slot and opens the wait
 * panel, Update polls for the first key, mouse button or wheel move, and Take either applies it or
 * asks about a conflict, which SwapBinding or CancelBinding settles. waitingFor_ is null while
 * nothing is being bound, and asking_ is set only while the conflict question is open. Changes go
 * out through PlayerSettings, and ShowKeys reads the labels back from Input::bindings().
 */
#include "game/menus/key_bindings_listener.h"

#include "game/menus/binding_slots.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/prefs/player_settings.h"
#include "engine/ui/text.h"

#include <optional>
#include <set>
#include <string_view>

namespace mordane
{
namespace
{
// The key or mouse button that went down this frame, if any (Escape is the back key, never one).
std::optional<InputSource> PressedThisFrame()
{
    // Keys are tried before mouse buttons and the wheel, and the lowest key code wins when several
    // go down in one frame.
    for (int code = 1; code < kKeyCodeCount; ++code)
    {
        const auto key = static_cast<KeyCode>(code);
        if (key != KeyCode::Escape && Input::GetKeyDown(key))
        {
            return InputSource::Key(key);
        }
    }
    for (int button = 0; button < kMouseButtonCount; ++button)
    {
        if (Input::GetMouseButtonDown(button))
        {
            return InputSource::Mouse(button);
        }
    }
    const float wheel = Input::mouseScrollDelta().y;
    if (wheel != 0.0f)
    {
        // Only the wheel's direction is kept, not how far it turned.
        return InputSource{wheel > 0.0f ? InputSourceKind::WheelUp : InputSourceKind::WheelDown, 0, 1.0f,
                           1.0f};
    }
    return std::nullopt;
}

void SetShown(const Handle<GameObject>& object, bool shown)
{
    if (GameObject* o = object.Get())
    {
        o->SetActive(shown);
    }
}

void SetText(const Handle<Text>& label, const std::string& text)
{
    if (Text* t = label.Get())
    {
        t->text = text;
    }
}
} // namespace

void KeyBindingsListener::OnEnable()
{
    CancelBinding();
    ShowKeys();
}

void KeyBindingsListener::Update()
{
    // Polling stops while the conflict question is open, so the click on one of its buttons is not
    // taken for a new key.
    if (waitingFor_ == nullptr || asking_ || Time::frameCount < listenFrom_)
    {
        return;
    }
    if (const std::optional<InputSource> key = PressedThisFrame())
    {
        Take(*key);
    }
}

void KeyBindingsListener::Rebind(std::string slotId)
{
    const BindingSlot* slot = FindBindingSlot(slotId);
    if (slot == nullptr)
    {
        Log::Error("The keys page has no control called \"" + slotId + "\"");
        return;
    }
    waitingFor_ = slot;
    asking_ = false;
    // Listening starts one frame later, so the press that chose this control is not bound to it:
    // called in frame 100, the first frame read is 101.
    listenFrom_ = Time::frameCount + 1;
    SetText(waitText, std::string("PRESS A KEY OR MOUSE BUTTON FOR ") + slot->caption);
    SetShown(conflictPanel, false);
    SetShown(waitPanel, true);
}

void KeyBindingsListener::SwapBinding()
{
    if (waitingFor_ != nullptr && asking_)
    {
        Apply(*waitingFor_, pending_, true);
    }
}

void KeyBindingsListener::CancelBinding()
{
    waitingFor_ = nullptr;
    asking_ = false;
    Hide();
}

void KeyBindingsListener::ResetBindings()
{
    CancelBinding();
    const InputBindings defaults = InputBindings::Defaults();
    std::set<std::string_view> done; // both ways of an axis are one action
    for (const BindingSlot& slot : BindingSlots())
    {
        if (!done.insert(slot.action).second)
        {
            continue;
        }
        if (const std::vector<InputSource>* sources = defaults.Find(slot.action))
        {
            if (std::string why = PlayerSettings::Set(slot.action, InputBindings::FormatList(*sources));
                !why.empty())
            {
                Log::Warning("The keys were not reset: " + why);
                break;
            }
        }
    }
    ShowKeys();
}

// True means the call was used up by cancelling a rebinding; false means there was nothing to
// cancel. Escape is free to serve as the back key because PressedThisFrame does not report it.
bool KeyBindingsListener::Back()
{
    if (waitingFor_ == nullptr)
    {
        return false;
    }
    CancelBinding();
    return true;
}

void KeyBindingsListener::Take(const InputSource& key)
{
    const BindingSlot* holder = SlotHolding(Input::bindings(), key, *waitingFor_);
    if (holder == nullptr)
    {
        Apply(*waitingFor_, key, false);
        return;
    }
    // The player says what happens to the other control.
    pending_ = key;
    asking_ = true;
    // Read for the text only; nothing is bound yet. If the control captioned RELOAD has R and the
    // pressed E belongs to USE, the panel offers E to RELOAD and R to USE. With no old key to hand
    // over, it says USE is left without one.
    const std::vector<InputSource> oldKeys = SlotKeys(Input::bindings(), *waitingFor_);
    const std::string other = holder->caption;
    const std::string pressed = KeyCaption(key);
    SetText(conflictText, pressed + " IS ALREADY " + other);
    SetText(conflictDetail,
            "Swap: " + std::string(waitingFor_->caption) + " gets " + pressed + " and " + other +
                (oldKeys.empty() ? " is left without a key" : " gets " + KeysCaption(oldKeys)) +
                ". Cancel: nothing changes.");
    SetShown(waitPanel, false);
    SetShown(conflictPanel, true);
}

void KeyBindingsListener::Apply(const BindingSlot& slot, const InputSource& key, bool swap)
{
    for (const auto& [action, sources] : Rebound(Input::bindings(), slot, key, swap))
    {
        if (std::string why = PlayerSettings::Set(action, InputBindings::FormatList(sources)); !why.empty())
        {
            Log::Warning("The key was not bound: " + why);
            break;
        }
    }
    // Reached after a refusal as well, so the wait always ends and the labels show the bindings in
    // force, not the ones asked for.
    CancelBinding();
    ShowKeys();
}

void KeyBindingsListener::ShowKeys()
{
    for (const BindingSlot& slot : BindingSlots())
    {
        const auto label = keyLabels.find(slot.id);
        if (label != keyLabels.end())
        {
            SetText(label->second, KeysCaption(SlotKeys(Input::bindings(), slot)));
        }
    }
}

void KeyBindingsListener::Hide()
{
    SetShown(waitPanel, false);
    SetShown(conflictPanel, false);
}

} // namespace mordane
