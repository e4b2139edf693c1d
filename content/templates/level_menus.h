#pragma once
// The in-level screens and the loading panel: "Menus/LevelClearMenu" (root tag "ClearMenu"),
// "Menus/LevelFailMenu" ("FailedMenu"), "Menus/GamePauseMenu" ("PausedMenu") and "Menus/Loading".
// Each screen is a canvas over the level with a dimmed backdrop, a window with its buttons (named
// after the operation they call) and its own loading cover, hidden until the menu return.
//
// Also the small UI parts these screens and the HUD are built from, laid out in pixels of the
// 1280x720 reference canvas.
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/ui/placement.h"

#include <functional>
#include <string>

namespace mordane
{

class zv_WatchVideo;

class Button;
class GameObject;
class Image;
class Text;
class Transform;

void RegisterLevelMenuTemplates();

GameObject* BuildLevelClearMenu();
GameObject* BuildLevelFailMenu();
GameObject* BuildGamePauseMenu();
GameObject* BuildLoadingPanel();

namespace screen_parts
{

inline constexpr Color kTextColor{0.95f, 0.95f, 0.92f, 1.0f};
inline constexpr Color kAccentColor{0.9f, 0.64f, 0.16f, 1.0f};
inline constexpr Color kHintColor{0.74f, 0.76f, 0.77f, 1.0f}; // captions and hints, quieter than text
inline constexpr Color kDangerColor{0.86f, 0.22f, 0.18f, 1.0f};
inline constexpr Color kPanelColor{0.08f, 0.1f, 0.11f, 0.94f};
inline constexpr Color kSecondaryButtonColor{0.27f, 0.3f, 0.33f, 1.0f};
inline constexpr Color kBackdropColor{0.0f, 0.0f, 0.0f, 0.62f};
inline constexpr Color kCoverColor{0.04f, 0.05f, 0.06f, 1.0f};

// Sprite names the renderer paints at start-up.
inline constexpr const char* kSpritePanel = "panel";
inline constexpr const char* kSpriteButton = "rounded_button";

// A screen root: canvas filling the screen, named `name`, tagged `tag`.
GameObject* ScreenRoot(const std::string& name, const std::string& tag);
// A UI child with a rect placed by `where`.
GameObject* Element(Transform& parent, const std::string& name, const Placement& where);
// A picture (plain colour rectangle when `sprite` is empty); nine-sliced for panel sprites.
Image* Picture(Transform& parent, const std::string& name, const Placement& where, const Color& color,
               const std::string& sprite = {}, bool takesPointer = false);
Text* Label(Transform& parent, const std::string& name, const Placement& where, const std::string& text,
            int fontSize, const Color& color = kTextColor, bool bold = false);
// A button named after its operation, with a centred caption (none when empty).
Button* PushButton(Transform& parent, const std::string& name, const Placement& where,
                   const std::string& caption, const Color& color, std::function<void()> onClick,
                   int fontSize = 28);
// A window of the panel sprite that nothing behind shows through (the sprite's middle is a little
// see-through, which reads well over a level but not over another screen's text): an opaque blind
// under its middle, inside the rounded corners. The window's contents go on the returned object.
GameObject* SolidWindow(Transform& parent, const std::string& name, const Placement& where);
// The full-screen cover a screen shows while the menus load; hidden.
GameObject* LoadingCover(Transform& parent, const std::string& name);

// What a rewarded-video offer grants when a secondary-network video finishes.
enum class OfferReward
{
    Health,
    Cash,
};
// A rewarded-video offer: a "ShowWatchVideo" button at `where` (or `button` when given) and its
// message panel at `messageAt`, both under `parent`.
zv_WatchVideo* WatchVideoOffer(Transform& parent, const Placement& where, const Placement& messageAt,
                               OfferReward reward, Button* button = nullptr);

// A click handler that calls `method` on `component` while it is alive.
template <class T> std::function<void()> Call(T* component, void (T::*method)())
{
    Handle<T> target(component);
    return [target, method]
    {
        if (T* t = target.Get())
        {
            (t->*method)();
        }
    };
}

// The same for an operation that takes one value, bound when the button is made.
template <class T, class A> std::function<void()> Call(T* component, void (T::*method)(A), A value)
{
    Handle<T> target(component);
    return [target, method, value]
    {
        if (T* t = target.Get())
        {
            (t->*method)(value);
        }
    };
}

} // namespace screen_parts

} // namespace mordane
