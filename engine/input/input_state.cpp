/*
 * Collects device reports in raw fields and turns them into answers that hold still for a frame.
 * The setters count presses and releases, add up motion and wheel, and store stick and pointer
 * positions; Latch() then publishes all that and resets the counts and sums. Each on/off input is
 * a DigitalInput, including the wheel directions and the two halves of a gamepad axis, so all of
 * them share the same tap handling. Clear() drops both the raw and the latched side of buttons,
 * axes and motion.
 */
#include "engine/input/input_state.h"

#include <cassert>
#include <cmath>

namespace mordane
{

void DigitalInput::Press()
{
    // Repeated reports of a key that is already down are ignored, so `down` is not set again while
    // it stays pressed.
    if (!raw_)
    {
        raw_ = true;
        ++presses_;
    }
}

void DigitalInput::Release()
{
    if (raw_)
    {
        raw_ = false;
        ++releases_;
    }
}

void DigitalInput::Latch()
{
    // Read before `held` is overwritten, since `up` depends on the previous frame.
    const bool wasHeld = held;
    // Pressed and let go before this frame: show it held for this one frame, so readers of
    // "held" see the tap too; the next frame reads it up.
    const bool tapped = presses_ > 0 && !raw_;
    held = raw_ || tapped;
    down = presses_ > 0;
    // The !raw_ part ends a tap: its release was counted in the frame that showed it held, so the
    // next frame has no releases but still must read up. A held key that is let go and pressed
    // again within one frame reads held, down and up together.
    up = wasHeld && (releases_ > 0 || !raw_);
    presses_ = 0;
    releases_ = 0;
}

void DigitalInput::Clear()
{
    // Must run before `held` is dropped. The release shows at once and lasts until the next
    // Latch(), which finds `held` false and turns `up` off.
    up = up || held;
    held = false;
    down = false;
    raw_ = false;
    presses_ = 0;
    releases_ = 0;
}

void InputState::SetKey(KeyCode key, bool down)
{
    // None and Count are markers, not keys, so reports for them are dropped.
    if (key == KeyCode::None || key == KeyCode::Count)
    {
        return;
    }
    DigitalInput& k = keys_[static_cast<std::size_t>(key)];
    down ? k.Press() : k.Release();
}

void InputState::SetMouseButton(int button, bool down)
{
    if (button < 0 || button >= kMouseButtonCount)
    {
        return;
    }
    DigitalInput& b = mouseButtons_[static_cast<std::size_t>(button)];
    down ? b.Press() : b.Release();
}

const DigitalInput& InputState::mouseButton(int button) const
{
    // A shared input that is never pressed, so a button outside 0 to 2 reads as idle and the
    // returned reference stays valid.
    static const DigitalInput kNothing;
    if (button < 0 || button >= kMouseButtonCount)
    {
        return kNothing;
    }
    return mouseButtons_[static_cast<std::size_t>(button)];
}

void InputState::AddMouseMotion(const Vector2& delta)
{
    rawMouseDelta_ += delta;
}

void InputState::SetPointerPosition(const Vector2& position)
{
    rawPointer_ = position;
}

void InputState::AddWheel(float notches)
{
    if (notches == 0.0f)
    {
        return;
    }
    rawWheel_ += notches;
    // Pressed and released at once, so the next Latch() shows it for one frame. A call with 3
    // notches is one press but adds 3 to the wheel. One notch up and one down in the same frame
    // sum to 0, yet both directions read down.
    DigitalInput& b = notches > 0.0f ? wheelUp_ : wheelDown_;
    b.Press();
    b.Release();
}

void InputState::SetGamepadButton(GamepadButton button, bool down)
{
    if (button == GamepadButton::Count)
    {
        return;
    }
    DigitalInput& b = padButtons_[static_cast<std::size_t>(button)];
    down ? b.Press() : b.Release();
}

void InputState::SetGamepadAxis(GamepadAxis axis, float value)
{
    if (axis == GamepadAxis::Count)
    {
        return;
    }
    const auto i = static_cast<std::size_t>(axis);
    rawPadAxes_[i] = Clamp(value, -1.0f, 1.0f);
    // The limit itself is not a press: 0.5 releases and 0.51 presses. A jump from 0.8 to -0.8 in
    // one report releases the plus side and presses the minus side.
    rawPadAxes_[i] > kAnalogPressThreshold ? padAxisPlus_[i].Press() : padAxisPlus_[i].Release();
    rawPadAxes_[i] < -kAnalogPressThreshold ? padAxisMinus_[i].Press() : padAxisMinus_[i].Release();
}

const DigitalInput& InputState::gamepadAxisButton(GamepadAxis axis, float sign) const
{
    const auto i = static_cast<std::size_t>(axis);
    assert(i < padAxisPlus_.size());
    return sign < 0.0f ? padAxisMinus_[i] : padAxisPlus_[i];
}

void InputState::SetVirtualButton(const std::string& name, bool down)
{
    // The entry is created on first use, even by a release, and Clear() resets it without erasing
    // it, so virtualButton() keeps finding the name.
    DigitalInput& b = virtualButtons_[name];
    down ? b.Press() : b.Release();
}

void InputState::SetVirtualAxis(const std::string& name, float value)
{
    // There is no raw copy, so Latch() leaves this alone and the value stays until it is set again
    // or cleared.
    virtualAxes_[name] = value;
}

const DigitalInput* InputState::virtualButton(const std::string& name) const
{
    auto it = virtualButtons_.find(name);
    return it == virtualButtons_.end() ? nullptr : &it->second;
}

float InputState::virtualAxis(const std::string& name) const
{
    auto it = virtualAxes_.find(name);
    // An axis set to 0 and one that was not set look alike here; hasVirtualAxis() tells them
    // apart.
    return it == virtualAxes_.end() ? 0.0f : it->second;
}

// Looks at keys and mouse buttons only; gamepad, wheel and virtual buttons do not count.
bool InputState::anyKeyHeld() const
{
    for (const DigitalInput& k : keys_)
    {
        if (k.held)
        {
            return true;
        }
    }
    for (const DigitalInput& b : mouseButtons_)
    {
        if (b.held)
        {
            return true;
        }
    }
    return false;
}

bool InputState::anyKeyDown() const
{
    for (const DigitalInput& k : keys_)
    {
        if (k.down)
        {
            return true;
        }
    }
    for (const DigitalInput& b : mouseButtons_)
    {
        if (b.down)
        {
            return true;
        }
    }
    return false;
}

void InputState::Latch()
{
    for (DigitalInput& k : keys_)
    {
        k.Latch();
    }
    for (DigitalInput& b : mouseButtons_)
    {
        b.Latch();
    }
    for (DigitalInput& b : padButtons_)
    {
        b.Latch();
    }
    for (std::size_t i = 0; i < padAxisPlus_.size(); ++i)
    {
        padAxisPlus_[i].Latch();
        padAxisMinus_[i].Latch();
    }
    wheelUp_.Latch();
    wheelDown_.Latch();
    for (auto& [name, b] : virtualButtons_)
    {
        b.Latch();
    }
    // Axes and the pointer are positions, so their raw values stay and a stick held still keeps
    // its reading. Motion and wheel are sums and restart at 0: moves of 3 and 4 pixels read 7 in
    // this frame and 0 in the next.
    padAxes_ = rawPadAxes_;
    mouseDelta_ = rawMouseDelta_;
    rawMouseDelta_ = Vector2(0.0f);
    wheel_ = rawWheel_;
    rawWheel_ = 0.0f;
    pointer_ = rawPointer_;
}

void InputState::Clear()
{
    for (DigitalInput& k : keys_)
    {
        k.Clear();
    }
    for (DigitalInput& b : mouseButtons_)
    {
        b.Clear();
    }
    for (DigitalInput& b : padButtons_)
    {
        b.Clear();
    }
    for (std::size_t i = 0; i < padAxisPlus_.size(); ++i)
    {
        padAxisPlus_[i].Clear();
        padAxisMinus_[i].Clear();
    }
    wheelUp_.Clear();
    wheelDown_.Clear();
    for (auto& [name, b] : virtualButtons_)
    {
        b.Clear();
    }
    virtualAxes_.clear();
    rawPadAxes_.fill(0.0f);
    padAxes_.fill(0.0f);
    // Both copies go to zero, so readers see no motion now and the next Latch() brings none back.
    // The pointer position is left where it was.
    rawMouseDelta_ = mouseDelta_ = Vector2(0.0f);
    rawWheel_ = wheel_ = 0.0f;
}

} // namespace mordane
