#pragma once
// The desktop's devices feeding the engine's input: keys, mouse buttons, the wheel, the pointer
// (window points turned into drawable pixels, bottom-left origin as the engine counts them), mouse
// look while the mouse is captured, and gamepads, opened as they are plugged in and let go of as
// they are pulled out.
#include "app/render/gl_context.h"
#include "engine/core/math.h"

#include <SDL2/SDL.h>

#include <array>
#include <vector>

namespace mordane
{

// A window position (points, top-left origin) in drawable pixels (top-left origin): the two differ
// on a high-DPI screen.
Vector2 WindowToDrawable(float x, float y, PixelSize window, PixelSize drawable);

// A stick's reading with the rest position widened to a circle of `deadZone`: inside it the stick
// reads still, outside it reads as it is (the engine's own easing from there on).
Vector2 StickDeadZone(Vector2 stick, float deadZone);

class InputFeed
{
  public:
    static constexpr float kStickDeadZone = 0.2f;
    static constexpr float kTriggerDeadZone = 0.1f;

    InputFeed() = default;
    ~InputFeed();
    InputFeed(const InputFeed&) = delete;
    InputFeed& operator=(const InputFeed&) = delete;

    void SetSizes(PixelSize window, PixelSize drawable);
    // Captured: motion turns the view and the pointer rests in the middle of the screen, over
    // nothing the HUD would take. Free: the pointer follows the mouse and motion turns nothing.
    void SetCaptured(bool captured);
    bool captured() const { return captured_; }

    // Feeds one device event to the game; false when it is not an input event. Key events are
    // only fed when `keys` is set (the console window takes the keyboard while it is open).
    bool Feed(const SDL_Event& event, bool keys);
    // Where the pointer last was, in drawable pixels with the origin at the bottom left.
    Vector2 pointer() const { return pointer_; }
    // Pads opened so far and still plugged in.
    int gamepadCount() const { return static_cast<int>(pads_.size()); }
    void CloseGamepads();

  private:
    struct Pad
    {
        SDL_GameController* controller = nullptr;
        SDL_JoystickID id = -1;
        std::array<float, SDL_CONTROLLER_AXIS_MAX> axes{};
    };

    void PlacePointer(float windowX, float windowY);
    void CentrePointer();
    void AddPad(int deviceIndex);
    void RemovePad(SDL_JoystickID id);
    void FeedAxis(Pad& pad, SDL_GameControllerAxis axis, float value);

    PixelSize window_{1280, 720};
    PixelSize drawable_{1280, 720};
    bool captured_ = false;
    Vector2 pointer_{0.0f};
    std::vector<Pad> pads_;
};

} // namespace mordane
