#pragma once
// What the console asks of the UI: buttons by their object names, clicks through the pointer's
// own path, the shown panels with their texts and buttons, and whether a text is shown.
#include "engine/core/math.h"

#include <optional>
#include <string>
#include <vector>

namespace mordane
{

class Button;

struct ButtonLookup
{
    Button* button = nullptr;
    std::string error; // "no active button named X" or "button X is not interactable"
};

struct ClickResult
{
    std::string error;     // the button could not be pressed at all (see ButtonLookup, "out of view")
    bool clicked = false;  // the named button's click listeners ran
    std::string coveredBy; // name of what lies over the button's centre and took the press instead
};

struct ShownText
{
    std::string name;
    std::string text;
};

struct ShownButton
{
    std::string name;
    std::string label;
    bool interactable = true;
};

struct ShownPanel
{
    std::string tag;
    std::string name;
    std::vector<ShownText> texts; // button labels are listed with their buttons instead
    std::vector<ShownButton> buttons;
};

class UiQuery
{
  public:
    // The topmost active, interactable button with this object name (on a shown canvas).
    static ButtonLookup FindButton(const std::string& name);
    // Moves the pointer to the button's centre, presses and releases there, now: whatever is
    // topmost at that point takes the press, as it would for the player.
    static ClickResult Click(const std::string& name);
    // The screen point a press of the named button lands on (its centre), or empty with `error`.
    static std::optional<Vector2> ButtonCentre(const std::string& name, std::string& error);
    // Shown root canvases, bottom first.
    static std::vector<ShownPanel> ShownPanels();
    // The `ui` command's lines: "panel TAG NAME", then "  text NAME \"TEXT\"" and
    // "  button NAME \"LABEL\"" (with " (not interactable)") under each.
    static std::vector<std::string> Describe();
    // An active, enabled text on a shown canvas reads exactly `text`.
    static bool TextShown(const std::string& text);
    // A shown root canvas, or an active object on one, carries `tag`.
    static bool PanelShown(const std::string& tag);
};

} // namespace mordane
