/*
 * Answers questions about the UI on show, finding buttons, texts and panels by name, text or tag,
 * and clicks buttons through the event system. Every query collects its own list of nodes, so
 * nothing is remembered between calls and each answer reflects the moment it was asked. Click()
 * relies on ButtonCentre() for the point to press and on the same node search to find the object,
 * while Describe() only formats what ShownPanels() gathers. Lookups that fail explain themselves
 * in an error string.
 */
#include "engine/ui/ui_query.h"

#include "engine/core/game_object.h"
#include "engine/input/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tree.h"

#include <sstream>

namespace mordane
{
namespace
{
std::vector<UiNode> Nodes()
{
    std::vector<UiNode> nodes;
    CollectUiNodes(nodes);
    return nodes;
}

std::string Quote(const std::string& s)
{
    return "\"" + s + "\"";
}

std::string FormatPoint(const Vector2& p)
{
    std::ostringstream out;
    out << p.x << "," << p.y;
    return out.str();
}

// The node that shows this button (the topmost interactable one, else the topmost).
const UiNode* FindButtonNode(const std::vector<UiNode>& nodes, const std::string& name, std::string& error)
{
    // The result points into `nodes`, so the caller must keep that vector alive while using it.
    const UiNode* anyActive = nullptr;
    // Walks from the end of the list, where the topmost nodes are, so the first interactable match
    // wins.
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
    {
        if (it->object->name != name)
        {
            continue;
        }
        const Button* b = it->object->GetComponent<Button>();
        if (b == nullptr || !b->isActiveAndEnabled())
        {
            continue;
        }
        if (b->IsInteractable())
        {
            return &*it;
        }
        // An active button that is not interactable is kept only to choose the error text; the
        // function still returns null for it.
        anyActive = anyActive != nullptr ? anyActive : &*it;
    }
    error =
        anyActive != nullptr ? "button " + name + " is not interactable" : "no active button named " + name;
    return nullptr;
}
} // namespace

ButtonLookup UiQuery::FindButton(const std::string& name)
{
    ButtonLookup out;
    const std::vector<UiNode> nodes = Nodes();
    if (const UiNode* n = FindButtonNode(nodes, name, out.error))
    {
        out.button = n->object->GetComponent<Button>();
    }
    return out;
}

std::optional<Vector2> UiQuery::ButtonCentre(const std::string& name, std::string& error)
{
    const std::vector<UiNode> nodes = Nodes();
    const UiNode* n = FindButtonNode(nodes, name, error);
    if (n == nullptr)
    {
        return std::nullopt;
    }
    const RectTransform* rect = n->object->GetComponent<RectTransform>();
    if (rect == nullptr)
    {
        error = "button " + name + " has no rect to press";
        return std::nullopt;
    }
    const Vector2 centre = rect->LocalToScreen(rect->rect().center());
    const Rect screen{0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    // Only the centre counts. With a clip from y 100 to 400, a button 40 high centred at 390
    // passes though it sticks out to 410, while one centred at 410 is refused.
    if (!screen.Contains(centre) || (n->clipped && !n->clip.Contains(centre)))
    {
        error = "button " + name + " is out of view (its centre is at " + FormatPoint(centre) + ")";
        return std::nullopt;
    }
    return centre;
}

ClickResult UiQuery::Click(const std::string& name)
{
    ClickResult out;
    const std::optional<Vector2> centre = ButtonCentre(name, out.error);
    if (!centre)
    {
        return out;
    }
    // ButtonCentre() had its own list, gone by now, so the nodes are collected again. That call
    // has just found the button by the same search and nothing has run since, which is why the
    // result is used without a null test.
    const std::vector<UiNode> nodes = Nodes();
    std::string unused;
    GameObject* target = FindButtonNode(nodes, name, unused)->object;
    EventSystem& events = EventSystem::Get();
    GameObject* top = events.Raycast(*centre);
    // A hit on the button itself or on a child, such as its label, is not a cover. Another object
    // on top is reported by name, but the click is still sent.
    if (top != nullptr && top != target && !top->transform().IsChildOf(&target->transform()))
    {
        out.coveredBy = top->name;
    }
    // Held by handle because a listener run by ClickAt() may destroy the button. The count shows
    // whether the click arrived: 3 before and 4 after is a click, while 3 and 3 means it went
    // elsewhere or was ignored.
    Handle<Button> button = target->GetComponent<Button>();
    const int before = button->clickCount();
    events.ClickAt(*centre);
    // A listener may have destroyed the button at once; then it surely ran.
    out.clicked = !button || button->clickCount() != before;
    return out;
}

std::vector<ShownPanel> UiQuery::ShownPanels()
{
    std::vector<ShownPanel> panels;
    const Canvas* current = nullptr;
    for (const UiNode& n : Nodes())
    {
        // A new entry starts whenever the canvas differs from the previous node's, so this counts
        // on the nodes of one canvas being adjacent. The first node opens an entry too, which
        // makes panels.back() valid below.
        if (n.canvas != current)
        {
            current = n.canvas;
            panels.push_back({current->gameObject().tag, current->gameObject().name, {}, {}});
        }
        ShownPanel& p = panels.back();
        if (const Button* b = n.object->GetComponent<Button>(); b != nullptr && b->isActiveAndEnabled())
        {
            const Text* label = b->label();
            p.buttons.push_back({n.object->name, label != nullptr ? label->text : "", b->interactable});
        }
        if (const Text* t = n.object->GetComponent<Text>(); t != nullptr && t->isActiveAndEnabled())
        {
            // Text inside a button is left out here, as the button's entry already carries its
            // label.
            if (n.object->GetComponentInParent<Button>() == nullptr)
            {
                p.texts.push_back({n.object->name, t->text});
            }
        }
    }
    return panels;
}

// Gives one line per panel, followed by its texts and then its buttons, indented. A disabled
// button "Play" labelled "Start" reads: button Play "Start" (not interactable).
std::vector<std::string> UiQuery::Describe()
{
    std::vector<std::string> lines;
    for (const ShownPanel& p : ShownPanels())
    {
        lines.push_back("panel " + p.tag + " " + p.name);
        for (const ShownText& t : p.texts)
        {
            lines.push_back("  text " + t.name + " " + Quote(t.text));
        }
        for (const ShownButton& b : p.buttons)
        {
            lines.push_back("  button " + b.name + " " + Quote(b.label) +
                            (b.interactable ? "" : " (not interactable)"));
        }
    }
    return lines;
}

bool UiQuery::TextShown(const std::string& text)
{
    for (const UiNode& n : Nodes())
    {
        // Goes through the components one by one so that every Text on the object is compared. The
        // whole string must match, case included; a part of it is not enough.
        for (const auto& c : n.object->components())
        {
            if (const auto* t = dynamic_cast<const Text*>(c.get());
                t != nullptr && t->isActiveAndEnabled() && t->text == text)
            {
                return true;
            }
        }
    }
    return false;
}

// The tag may sit on any shown node, so a child panel inside a canvas counts as well as the
// canvas's own object.
bool UiQuery::PanelShown(const std::string& tag)
{
    for (const UiNode& n : Nodes())
    {
        if (n.object->tag == tag)
        {
            return true;
        }
    }
    return false;
}

} // namespace mordane
