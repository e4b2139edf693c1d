/*
 * Turns latched device state and the bindings into answers for named buttons and axes. Each frame
 * BeginFrame latches the state, drops finished mouse claims and moves the eased axis values;
 * Button and Axis then read what it left and change nothing but the list of names already
 * reported. Read sorts an axis's sources into digital, stick and motion parts because they are
 * smoothed and clamped differently, and Digital gives the on/off view that buttons and axes share.
 */
#include "engine/input/input_system.h"

#include "engine/core/time.h"
#include "engine/log/log.h"

#include <cmath>

namespace mordane
{

InputSystem::InputSystem() : bindings_(InputBindings::Defaults()) {}

// Looks the system up on each call and keeps no pointer, so the answer follows the current engine.
InputSystem& InputSystem::Get()
{
    Engine& engine = Engine::Current();
    if (InputSystem* system = engine.GetSystem<InputSystem>())
    {
        return *system;
    }
    return engine.AddSystem<InputSystem>();
}

void InputSystem::BeginFrame()
{
    // Latch comes first: the claims and the smoothing below both read this frame's held flags.
    state_.Latch();
    std::erase_if(claimedMouseButtons_, [this](int b) { return !state_.mouseButton(b).held; });
    SmoothAxes(Time::unscaledDeltaTime);
}

void InputSystem::SmoothAxes(float dt)
{
    for (const auto& [name, sources] : bindings_.table())
    {
        // The clamp makes two keys for one direction, such as D and the right arrow, aim at 1 and
        // not 2.
        const float target = Clamp(Read(sources).digital + VirtualPush(name), -1.0f, 1.0f);
        float& value = smoothed_[name];
        if (target == 0.0f)
        {
            value = MoveTowards(value, 0.0f, kAxisGravity * dt);
        }
        else
        {
            // Turning round starts from rest, not from the far side.
            if (value * target < 0.0f)
            {
                value = 0.0f;
            }
            value = MoveTowards(value, target, kAxisSensitivity * dt);
        }
    }
}

void InputSystem::ClaimMouseButton(int button)
{
    // Without this check a claim made while the button is up could survive the next latch and hide
    // a new press.
    if (state_.mouseButton(button).held)
    {
        claimedMouseButtons_.insert(button);
    }
}

const DigitalInput* InputSystem::Digital(const InputSource& s) const
{
    switch (s.kind)
    {
    case InputSourceKind::Key:
        return &state_.key(static_cast<KeyCode>(s.code));
    case InputSourceKind::MouseButton:
        if (claimedMouseButtons_.contains(s.code))
        {
            // Static because the caller gets a pointer that must outlive this call.
            static const DigitalInput kIdle{};
            return &kIdle;
        }
        return &state_.mouseButton(s.code);
    case InputSourceKind::WheelUp:
        return &state_.wheelButton(true);
    case InputSourceKind::WheelDown:
        return &state_.wheelButton(false);
    case InputSourceKind::GamepadButton:
        return &state_.gamepadButton(static_cast<GamepadButton>(s.code));
    case InputSourceKind::GamepadAxis:
        return &state_.gamepadAxisButton(static_cast<GamepadAxis>(s.code), s.sign);
    case InputSourceKind::MouseX:
    case InputSourceKind::MouseY:
    case InputSourceKind::Wheel:
        return nullptr;
    }
    return nullptr;
}

InputSystem::AxisParts InputSystem::Read(const std::vector<InputSource>& sources) const
{
    AxisParts parts;
    for (const InputSource& s : sources)
    {
        switch (s.kind)
        {
        case InputSourceKind::GamepadAxis:
        {
            const float v = state_.gamepadAxis(static_cast<GamepadAxis>(s.code));
            // Rescales what lies beyond the dead zone, so movement starts from 0 without a jump
            // and still reaches 1: 0.575 gives (0.575 - 0.15) / 0.85 = 0.5.
            const float magnitude = std::fabs(v) <= kStickDeadZone
                                        ? 0.0f
                                        : (std::fabs(v) - kStickDeadZone) / (1.0f - kStickDeadZone);
            parts.stick += std::copysign(magnitude, v) * s.sign * s.scale;
            break;
        }
        case InputSourceKind::MouseX:
            parts.motion += state_.mouseDelta().x * s.sign * s.scale;
            break;
        case InputSourceKind::MouseY:
            parts.motion += state_.mouseDelta().y * s.sign * s.scale;
            break;
        case InputSourceKind::Wheel:
            parts.motion += state_.wheel() * s.sign * s.scale;
            break;
        default:
            // Needs no null check: the kinds for which Digital returns null have their own cases
            // above. A new motion kind needs a case there too.
            if (Digital(s)->held)
            {
                parts.digital += s.sign;
            }
            break;
        }
    }
    return parts;
}

bool InputSystem::Known(const std::string& name) const
{
    if (bindings_.Find(name) != nullptr || state_.virtualButton(name) != nullptr ||
        state_.hasVirtualAxis(name))
    {
        return true;
    }
    // The insert tells whether the name is new, so a query made each frame logs once. An unbound
    // name is still in the table and logs nothing.
    if (reported_.insert(name).second)
    {
        Log::Error("input: no axis or button named \"" + name + "\" (see the input bindings)");
    }
    return false;
}

ButtonReading InputSystem::Button(const std::string& name) const
{
    ButtonReading r;
    if (!Known(name))
    {
        return r;
    }
    bool anyUp = false;
    if (const auto* sources = bindings_.Find(name))
    {
        for (const InputSource& s : *sources)
        {
            if (const DigitalInput* d = Digital(s))
            {
                r.held = r.held || d->held;
                r.down = r.down || d->down;
                anyUp = anyUp || d->up;
            }
        }
    }
    if (const DigitalInput* v = state_.virtualButton(name))
    {
        r.held = r.held || v->held;
        r.down = r.down || v->down;
        anyUp = anyUp || v->up;
    }
    // Let go of one of two held sources: the action is still held, so not up.
    r.up = anyUp && !r.held;
    return r;
}

float InputSystem::Axis(const std::string& name, bool raw) const
{
    if (!Known(name))
    {
        return 0.0f;
    }
    const auto* sources = bindings_.Find(name);
    const AxisParts parts = sources != nullptr ? Read(*sources) : AxisParts{};
    float digital = Clamp(parts.digital + VirtualPush(name), -1.0f, 1.0f);
    if (!raw)
    {
        // SmoothAxes covers names in the bindings; a name that was never bound has no eased value
        // and keeps its raw push.
        if (auto it = smoothed_.find(name); it != smoothed_.end())
        {
            digital = it->second;
        }
    }
    // Keys and stick share one clamp, so a full key plus half a stick is 1, not 1.5. Motion and a
    // bot's axis value are added after it and can pass 1.
    return Clamp(digital + parts.stick, -1.0f, 1.0f) + parts.motion + state_.virtualAxis(name);
}

float InputSystem::VirtualPush(const std::string& name) const
{
    const DigitalInput* v = state_.virtualButton(name);
    return v != nullptr && v->held ? 1.0f : 0.0f;
}

} // namespace mordane
