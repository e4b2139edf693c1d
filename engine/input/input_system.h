#pragma once
// Plugs input into the frame: BeginFrame latches what the devices reported since the last frame,
// moves the smoothed axes on by the real step, and clears motion deltas. It holds the device
// state and the bindings of the current engine. Added on first use by Input or the UI; do not
// add it yourself (a second one would latch twice).
#include "engine/core/engine.h"
#include "engine/input/input_bindings.h"
#include "engine/input/input_state.h"

#include <map>
#include <set>
#include <string>

namespace mordane
{

struct ButtonReading
{
    bool held = false;
    bool down = false;
    bool up = false;
};

class InputSystem final : public EngineSystem
{
  public:
    InputSystem();
    // The current engine's input system, added on first use.
    static InputSystem& Get();

    void BeginFrame() override;

    InputState& state() { return state_; }
    const InputState& state() const { return state_; }
    InputBindings& bindings() { return bindings_; }

    // A press the UI took (a button under the pointer): the game's bindings read that mouse button
    // as idle until it is let go, so a click on a HUD button never fires the gun too.
    void ClaimMouseButton(int button);

    // Unknown names log one error each and read as nothing.
    ButtonReading Button(const std::string& name) const;
    float Axis(const std::string& name, bool raw) const;

    // How fast the key part of a smoothed axis moves, in units per second (0 to 1 in 1/3 s).
    static constexpr float kAxisSensitivity = 3.0f;
    static constexpr float kAxisGravity = 3.0f;
    // Stick values inside this are read as rest.
    static constexpr float kStickDeadZone = 0.15f;

  private:
    struct AxisParts
    {
        float digital = 0.0f; // keys and buttons, -1, 0 or 1 summed
        float stick = 0.0f;   // gamepad axes, dead zone applied
        float motion = 0.0f;  // mouse motion and wheel: never clamped
    };
    AxisParts Read(const std::vector<InputSource>& sources) const;
    const DigitalInput* Digital(const InputSource& s) const;
    bool Known(const std::string& name) const;
    // A bot's virtual button of this name pushes its axis like a key on the positive side.
    float VirtualPush(const std::string& name) const;
    void SmoothAxes(float dt);

    InputState state_;
    InputBindings bindings_;
    std::set<int> claimedMouseButtons_;
    std::map<std::string, float> smoothed_; // digital part of each binding, eased
    mutable std::set<std::string> reported_;
};

} // namespace mordane
