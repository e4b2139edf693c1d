#pragma once
// Short calls for content code that builds panels. Everything made here is an ordinary object
// with ordinary components; change the returned components for anything the defaults miss.
// Call inside a template builder: nothing wakes until the whole panel is wired.
#include "engine/core/math.h"
#include "engine/core/tags.h"
#include "engine/ui/placement.h"
#include "engine/ui/text.h"

#include <functional>
#include <string>

namespace mordane
{

class Button;
class GameObject;
class Image;
class RectTransform;
class ScrollRect;
class Slider;
class Toggle;

class UiBuilder
{
  public:
    // With no parent: a screen panel root, a Canvas filling the screen. With one: a child panel
    // filling its parent. Either way tagged `tag` (the screen's root tag).
    static GameObject* Panel(const std::string& name, const std::string& tag = tags::kUntagged,
                             GameObject* parent = nullptr);
    // An empty UI object, for grouping.
    static RectTransform* AddRect(GameObject* parent, const std::string& name, const Placement& place);
    // An empty sprite name draws a plain rectangle of `color`.
    static Image* AddImage(GameObject* parent, const std::string& name, const Placement& place,
                           const std::string& sprite = "", const Color& color = Color::White());
    // Texts do not take the pointer (they would block what is under them).
    static Text* AddText(GameObject* parent, const std::string& name, const std::string& text,
                         const Placement& place, int fontSize = 24,
                         Text::Alignment alignment = Text::Alignment::MiddleCenter,
                         const Color& color = Color::White());
    // A button named after its operation, with its label as a child text "Text".
    static Button* AddButton(GameObject* parent, const std::string& name, const std::string& label,
                             const Placement& place, std::function<void()> onClick = {},
                             const std::string& sprite = "");
    // A horizontal slider: background, "Fill Area"/"Fill" and "Handle Slide Area"/"Handle".
    static Slider* AddSlider(GameObject* parent, const std::string& name, const Placement& place,
                             float minValue, float maxValue, float value,
                             std::function<void(float)> onValueChanged = {});
    // A check box "Background"/"Checkmark" at the left with its label "Label" after it.
    static Toggle* AddToggle(GameObject* parent, const std::string& name, const std::string& label,
                             const Placement& place, bool isOn,
                             std::function<void(bool)> onValueChanged = {});
    // A scroll view: its "Viewport" clips, its "Content" (top-left anchored, `contentSize`) moves.
    // Add items under scroll->content->gameObject().
    static ScrollRect* AddScrollView(GameObject* parent, const std::string& name, const Placement& place,
                                     const Vector2& contentSize, bool horizontal, bool vertical);

    static constexpr Color kButtonColor{0.16f, 0.18f, 0.22f, 0.92f};
    static constexpr Color kTrackColor{0.10f, 0.10f, 0.12f, 0.85f};
    static constexpr Color kFillColor{0.86f, 0.62f, 0.18f, 1.0f};

  private:
    static GameObject* Child(GameObject* parent, const std::string& name, const Placement& place);
};

} // namespace mordane
