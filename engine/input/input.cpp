/*
 * Answers the game's input questions and takes in device reports, both through the current
 * engine's input system. Named axes and buttons go through the bindings, while keys, mouse and
 * pointer come straight from the device state. Injected values land in that state at once but
 * reach the frame's readers after the next latch. The gameplay hold masks answers as they are read
 * and discards nothing, so devices keep reporting underneath it.
 */
#include "engine/input/input.h"

#include "engine/core/session.h"
#include "engine/input/input_system.h"
#include "engine/input/screen.h"

namespace mordane
{
namespace
{
InputState& State()
{
    return InputSystem::Get().state();
}
} // namespace

namespace
{
// A flag and not a count: a second hold needs no second release, and one call with false ends it.
struct GameplayHold
{
    bool held = false;
};

bool Held()
{
    return Session::Get<GameplayHold>().held;
}
} // namespace

void Input::HoldGameplay(bool held)
{
    Session::Get<GameplayHold>().held = held;
}

bool Input::gameplayHeld()
{
    return Held();
}

// Smoothing goes on in BeginFrame during a hold, so the first read after it returns the axis where
// the keys have it by then, not a fresh ease from zero.
float Input::GetAxis(const std::string& name)
{
    return Held() ? 0.0f : InputSystem::Get().Axis(name, false);
}

float Input::GetAxisRaw(const std::string& name)
{
    return Held() ? 0.0f : InputSystem::Get().Axis(name, true);
}

bool Input::GetButton(const std::string& name)
{
    return !Held() && InputSystem::Get().Button(name).held;
}

bool Input::GetButtonDown(const std::string& name)
{
    return !Held() && InputSystem::Get().Button(name).down;
}

bool Input::GetButtonUp(const std::string& name)
{
    return !Held() && InputSystem::Get().Button(name).up;
}

bool Input::GetKey(KeyCode key)
{
    return !Held() && State().key(key).held;
}

bool Input::GetKeyDown(KeyCode key)
{
    return !Held() && State().key(key).down;
}

bool Input::GetKeyUp(KeyCode key)
{
    return !Held() && State().key(key).up;
}

bool Input::anyKey()
{
    return !Held() && State().anyKeyHeld();
}

bool Input::anyKeyDown()
{
    return !Held() && State().anyKeyDown();
}

// Reads the device state directly, so neither the gameplay hold nor a claim by ClaimMouseButton
// hides the press here.
bool Input::GetMouseButton(int button)
{
    return State().mouseButton(button).held;
}

bool Input::GetMouseButtonDown(int button)
{
    return State().mouseButton(button).down;
}

bool Input::GetMouseButtonUp(int button)
{
    return State().mouseButton(button).up;
}

Vector2 Input::mousePosition()
{
    return State().pointerPosition();
}

Vector2 Input::mouseScrollDelta()
{
    return {0.0f, State().wheel()};
}

int Input::touchCount()
{
    const DigitalInput& b = State().mouseButton(0);
    // The release frame still counts as a touch, or GetTouch could not report Ended.
    return b.held || b.up ? 1 : 0;
}

Touch Input::GetTouch(int index)
{
    Touch t;
    if (index != 0 || touchCount() == 0)
    {
        return t;
    }
    const InputState& s = State();
    const DigitalInput& b = s.mouseButton(0);
    t.position = s.pointerPosition();
    t.deltaPosition = s.mouseDelta();
    // Down goes first because a new press is also held; a press that moves in its first frame is
    // still Began.
    if (b.down)
    {
        t.phase = TouchPhase::Began;
    }
    else if (!b.held)
    {
        t.phase = TouchPhase::Ended;
    }
    else
    {
        t.phase = t.deltaPosition == Vector2(0.0f) ? TouchPhase::Stationary : TouchPhase::Moved;
    }
    return t;
}

void Input::InjectKey(KeyCode key, bool down)
{
    State().SetKey(key, down);
}

void Input::InjectMouseButton(int button, bool down)
{
    State().SetMouseButton(button, down);
}

void Input::InjectMouseMotion(const Vector2& deltaPixels)
{
    State().AddMouseMotion(deltaPixels);
}

void Input::InjectPointerPosition(const Vector2& pixels)
{
    State().SetPointerPosition(pixels);
}

void Input::InjectWindowPointerPosition(float x, float yDown)
{
    State().SetPointerPosition({x, static_cast<float>(Screen::height()) - yDown});
}

void Input::InjectPointerMoveTo(const Vector2& pixels)
{
    InputState& s = State();
    // Motion is measured from the raw position, so it must be taken before that is overwritten.
    // Moves within one frame then add up: x from 100 to 110 to 130 gives 10 + 20 = 30.
    s.AddMouseMotion(pixels - s.rawPointerPosition());
    s.SetPointerPosition(pixels);
}

void Input::InjectWheel(float notches)
{
    State().AddWheel(notches);
}

void Input::InjectGamepadButton(GamepadButton button, bool down)
{
    State().SetGamepadButton(button, down);
}

void Input::InjectGamepadAxis(GamepadAxis axis, float value)
{
    State().SetGamepadAxis(axis, value);
}

void Input::TapKey(KeyCode key)
{
    InputState& s = State();
    s.SetKey(key, true);
    s.SetKey(key, false);
}

void Input::SetVirtualButton(const std::string& name, bool down)
{
    State().SetVirtualButton(name, down);
}

void Input::SetVirtualAxis(const std::string& name, float value)
{
    State().SetVirtualAxis(name, value);
}

void Input::ClearAll()
{
    State().Clear();
}

InputBindings& Input::bindings()
{
    return InputSystem::Get().bindings();
}

std::string Input::Rebind(const std::string& name, const std::string& tokens)
{
    return InputSystem::Get().bindings().SetFromText(name, tokens);
}

} // namespace mordane
