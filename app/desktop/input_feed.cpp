/*
 * Translates SDL device events into calls on the engine's Input, one event at a time through Feed.
 * Mouse events depend on the captured state: captured motion goes in as relative movement while
 * the pointer rests at the centre, free motion moves the pointer. Pointer positions are scaled by
 * the sizes last given to SetSizes, so those must be kept current as the window changes. Opened
 * gamepads are held in a list from their added event until they are removed or closed, each with
 * its own axis readings.
 */
#include "app/desktop/input_feed.h"

#include "app/desktop/key_table.h"
#include "engine/input/input.h"
#include "engine/log/log.h"

namespace mordane
{
namespace
{
constexpr float kAxisFull = 32767.0f;

float AxisValue(Sint16 raw)
{
    // The raw range is lopsided: -32768 / 32767 falls just below -1, and the clamp brings it back.
    return Clamp(static_cast<float>(raw) / kAxisFull, -1.0f, 1.0f);
}

void InjectStick(GamepadAxis x, GamepadAxis y, Vector2 value)
{
    Input::InjectGamepadAxis(x, value.x);
    Input::InjectGamepadAxis(y, value.y);
}
} // namespace

// With a 1280-point window on a 2560-pixel drawable the scale is 2, so x = 100 becomes 200. A size
// of zero gives a scale of 1 rather than a division by zero.
Vector2 WindowToDrawable(float x, float y, PixelSize window, PixelSize drawable)
{
    const float sx =
        window.width > 0 ? static_cast<float>(drawable.width) / static_cast<float>(window.width) : 1.0f;
    const float sy =
        window.height > 0 ? static_cast<float>(drawable.height) / static_cast<float>(window.height) : 1.0f;
    return {x * sx, y * sy};
}

Vector2 StickDeadZone(Vector2 stick, float deadZone)
{
    return glm::length(stick) < deadZone ? Vector2(0.0f) : stick;
}

InputFeed::~InputFeed()
{
    CloseGamepads();
}

void InputFeed::SetSizes(PixelSize window, PixelSize drawable)
{
    window_ = window;
    drawable_ = drawable;
    // The middle moves with the size, so a captured pointer has to be placed again.
    if (captured_)
    {
        CentrePointer();
    }
}

void InputFeed::SetCaptured(bool captured)
{
    // Asking for the state already in force must not move the pointer.
    if (captured == captured_)
    {
        return;
    }
    captured_ = captured;
    if (captured_)
    {
        CentrePointer();
    }
    else
    {
        // While captured the pointer was parked at the centre, so on release the real mouse
        // position is fetched from SDL instead of waiting for the next motion.
        int x = 0;
        int y = 0;
        SDL_GetMouseState(&x, &y);
        PlacePointer(static_cast<float>(x), static_cast<float>(y));
    }
}

void InputFeed::CentrePointer()
{
    pointer_ = {static_cast<float>(drawable_.width) * 0.5f, static_cast<float>(drawable_.height) * 0.5f};
    Input::InjectPointerPosition(pointer_);
}

// Input gets the position with its top-left origin, while pointer_ is stored from the bottom: in a
// drawable 1440 high, y = 200 is kept as 1240.
void InputFeed::PlacePointer(float windowX, float windowY)
{
    const Vector2 p = WindowToDrawable(windowX, windowY, window_, drawable_);
    Input::InjectWindowPointerPosition(p.x, p.y);
    pointer_ = {p.x, static_cast<float>(drawable_.height) - p.y};
}

bool InputFeed::Feed(const SDL_Event& e, bool keys)
{
    switch (e.type)
    {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // Auto-repeat sends further key-down events while a key is held; only the first counts as
        // a press. The event is still reported as handled when it is dropped, since false means it
        // was no input event.
        if (keys && e.key.repeat == 0)
        {
            if (const auto key = KeyFromScancode(e.key.keysym.scancode))
            {
                Input::InjectKey(*key, e.type == SDL_KEYDOWN);
            }
        }
        return true;
    case SDL_MOUSEMOTION:
        if (captured_)
        {
            // The engine counts y up; the window counts it down.
            Input::InjectMouseMotion({static_cast<float>(e.motion.xrel), -static_cast<float>(e.motion.yrel)});
        }
        else
        {
            PlacePointer(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
        }
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    {
        const int button = MouseButtonFromSdl(e.button.button);
        if (button >= 0)
        {
            // The pointer is placed before the button goes in, so the click lands where the event
            // happened even if no motion came first.
            if (!captured_)
            {
                PlacePointer(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            }
            Input::InjectMouseButton(button, e.type == SDL_MOUSEBUTTONDOWN);
        }
        return true;
    }
    case SDL_MOUSEWHEEL:
    {
        float notches = e.wheel.preciseY;
        // With flipped ("natural") scrolling SDL reports the opposite sign; negating it restores
        // the usual direction.
        if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED)
        {
            notches = -notches;
        }
        Input::InjectWheel(notches);
        return true;
    }
    // For an added pad `which` is a device index, but for a removed one it is an instance id, so
    // the two calls take different kinds of number.
    case SDL_CONTROLLERDEVICEADDED:
        AddPad(e.cdevice.which);
        return true;
    case SDL_CONTROLLERDEVICEREMOVED:
        RemovePad(e.cdevice.which);
        return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (const auto button = GamepadButtonFromSdl(static_cast<SDL_GameControllerButton>(e.cbutton.button)))
        {
            Input::InjectGamepadButton(*button, e.type == SDL_CONTROLLERBUTTONDOWN);
        }
        return true;
    case SDL_CONTROLLERAXISMOTION:
        for (Pad& pad : pads_)
        {
            if (pad.id == e.caxis.which)
            {
                FeedAxis(pad, static_cast<SDL_GameControllerAxis>(e.caxis.axis), AxisValue(e.caxis.value));
            }
        }
        return true;
    default:
        return false;
    }
}

void InputFeed::FeedAxis(Pad& pad, SDL_GameControllerAxis axis, float value)
{
    if (axis < 0 || axis >= SDL_CONTROLLER_AXIS_MAX)
    {
        return;
    }
    // Stored before the switch, because each stick is worked out from both of its axes while an
    // event brings only one. At x = 0.15 and y = 0 the stick reads still; once y reaches 0.15 the
    // length is about 0.21 and both values pass.
    pad.axes[static_cast<std::size_t>(axis)] = value;
    auto at = [&](SDL_GameControllerAxis a) { return pad.axes[static_cast<std::size_t>(a)]; };
    switch (axis)
    {
    case SDL_CONTROLLER_AXIS_LEFTX:
    case SDL_CONTROLLER_AXIS_LEFTY:
    {
        // A stick is one circle, not two lines: the dead zone takes both axes together. Up is +y.
        const Vector2 v =
            StickDeadZone({at(SDL_CONTROLLER_AXIS_LEFTX), -at(SDL_CONTROLLER_AXIS_LEFTY)}, kStickDeadZone);
        InjectStick(GamepadAxis::LeftX, GamepadAxis::LeftY, v);
        break;
    }
    case SDL_CONTROLLER_AXIS_RIGHTX:
    case SDL_CONTROLLER_AXIS_RIGHTY:
    {
        const Vector2 v =
            StickDeadZone({at(SDL_CONTROLLER_AXIS_RIGHTX), -at(SDL_CONTROLLER_AXIS_RIGHTY)}, kStickDeadZone);
        InjectStick(GamepadAxis::RightX, GamepadAxis::RightY, v);
        break;
    }
    default:
        if (const auto mapped = GamepadAxisFromSdl(axis))
        {
            // A trigger has a single axis, so its dead zone is a plain threshold: 0.05 reads as 0,
            // 0.3 stays 0.3.
            Input::InjectGamepadAxis(*mapped, value < kTriggerDeadZone ? 0.0f : value);
        }
        break;
    }
}

void InputFeed::AddPad(int deviceIndex)
{
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    for (const Pad& pad : pads_)
    {
        if (pad.id == id)
        {
            return; // SDL reports pads already there when the subsystem starts, and again on open
        }
    }
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (controller == nullptr)
    {
        Log::Warning(std::string("A gamepad was plugged in but cannot be opened: ") + SDL_GetError());
        return;
    }
    Pad pad;
    pad.controller = controller;
    // The instance id stays with the pad while it is connected, unlike the device index, and it is
    // what later axis and removal events carry.
    pad.id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    pads_.push_back(pad);
    const char* name = SDL_GameControllerName(controller);
    Log::Info(std::string("Gamepad connected: ") + (name != nullptr ? name : "unnamed"));
}

void InputFeed::RemovePad(SDL_JoystickID id)
{
    for (auto it = pads_.begin(); it != pads_.end(); ++it)
    {
        if (it->id != id)
        {
            continue;
        }
        SDL_GameControllerClose(it->controller);
        pads_.erase(it);
        // Nothing stays held by a pad that is gone.
        for (int b = 0; b < kGamepadButtonCount; ++b)
        {
            Input::InjectGamepadButton(static_cast<GamepadButton>(b), false);
        }
        for (int a = 0; a < kGamepadAxisCount; ++a)
        {
            Input::InjectGamepadAxis(static_cast<GamepadAxis>(a), 0.0f);
        }
        Log::Info("Gamepad disconnected");
        // The erase has invalidated the iterator, so the loop must not go on.
        return;
    }
}

void InputFeed::CloseGamepads()
{
    for (Pad& pad : pads_)
    {
        SDL_GameControllerClose(pad.controller);
    }
    // Emptying the list makes a second call harmless, such as the destructor's after an explicit
    // close.
    pads_.clear();
}

} // namespace mordane
