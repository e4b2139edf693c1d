/*
 * Builds a small tree of objects for each kind of widget. Child makes the object with its
 * RectTransform under the parent; the calling method then adds components, creates the inner parts
 * and points the widget's handles at them. Values are set silently once the parts are wired, and
 * the caller's listener is added after that, so building a panel does not fire it.
 */
#include "engine/ui/ui_builder.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"

#include <cassert>

namespace mordane
{
namespace
{
// Canvas pixels. The handle reaches half of this, 10, to each side of its anchor, so it stays
// centred on the value.
constexpr float kHandleWidth = 20.0f;
// Gap between a toggle's box and its label; a button's label uses half of it.
constexpr float kLabelMargin = 8.0f;
} // namespace

GameObject* UiBuilder::Child(GameObject* parent, const std::string& name, const Placement& place)
{
    // The parent is dereferenced at once for its transform and layer, so null is not allowed here.
    // Panel is the one builder call that takes null, and it creates the root without Child.
    assert(parent != nullptr && "UI elements go under a panel");
    GameObject* o = GameObject::Create(name, &parent->transform());
    // Read from the parent at this moment, so set a panel's layer before adding anything under it.
    o->layer = parent->layer;
    // The RectTransform has to exist before the placement can be applied, and AddRect counts on
    // finding it.
    place.ApplyTo(*o->AddComponent<RectTransform>());
    return o;
}

GameObject* UiBuilder::Panel(const std::string& name, const std::string& tag, GameObject* parent)
{
    GameObject* o = nullptr;
    if (parent == nullptr)
    {
        o = GameObject::Create(name);
        o->AddComponent<RectTransform>();
        o->AddComponent<Canvas>();
    }
    else
    {
        o = Child(parent, name, Placement::Fill());
    }
    o->tag = tag;
    return o;
}

RectTransform* UiBuilder::AddRect(GameObject* parent, const std::string& name, const Placement& place)
{
    return Child(parent, name, place)->GetComponent<RectTransform>();
}

Image* UiBuilder::AddImage(GameObject* parent, const std::string& name, const Placement& place,
                           const std::string& sprite, const Color& color)
{
    Image* image = Child(parent, name, place)->AddComponent<Image>();
    image->sprite = sprite;
    image->color = color;
    return image;
}

Text* UiBuilder::AddText(GameObject* parent, const std::string& name, const std::string& text,
                         const Placement& place, int fontSize, Text::Alignment alignment, const Color& color)
{
    Text* t = Child(parent, name, place)->AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->alignment = alignment;
    t->color = color;
    t->raycastTarget = false;
    return t;
}

Button* UiBuilder::AddButton(GameObject* parent, const std::string& name, const std::string& label,
                             const Placement& place, std::function<void()> onClick, const std::string& sprite)
{
    GameObject* o = Child(parent, name, place);
    Image* image = o->AddComponent<Image>();
    image->sprite = sprite;
    // White leaves a sprite's own colours as they are; without a sprite the plain rectangle needs
    // a colour of its own.
    image->color = sprite.empty() ? kButtonColor : Color::White();
    Button* button = o->AddComponent<Button>();
    // The state tint goes to the background image, so the label keeps its colour when the button
    // is hovered or pressed.
    button->targetGraphic = image;
    AddText(o, "Text", label, Placement::Fill(kLabelMargin * 0.5f));
    // An empty std::function throws when called, so it must not get into the listener list.
    if (onClick)
    {
        button->onClick.AddListener(std::move(onClick));
    }
    return button;
}

Slider* UiBuilder::AddSlider(GameObject* parent, const std::string& name, const Placement& place,
                             float minValue, float maxValue, float value,
                             std::function<void(float)> onValueChanged)
{
    GameObject* o = Child(parent, name, place);
    o->AddComponent<Image>()->color = kTrackColor;
    Slider* slider = o->AddComponent<Slider>();
    RectTransform* fillArea = AddRect(o, "Fill Area", Placement::Fill());
    // Both horizontal anchors start at the left, so the fill has no width until the slider moves
    // the right one to the value.
    Image* fill =
        AddImage(&fillArea->gameObject(), "Fill", Placement::Stretch({0, 0}, {0, 1}), "", kFillColor);
    RectTransform* handleArea = AddRect(o, "Handle Slide Area", Placement::Fill());
    // Anchored to a vertical line that the slider moves. The offsets make it 20 wide and let it
    // stick out 4 pixels above and below the track.
    Image* handle = AddImage(
        &handleArea->gameObject(), "Handle",
        Placement::Stretch({0, 0}, {0, 1}, {-kHandleWidth * 0.5f, -4.0f}, {kHandleWidth * 0.5f, 4.0f}));
    slider->fillRect = fill->rectTransform();
    slider->handleRect = handle->rectTransform();
    slider->targetGraphic = handle;
    slider->minValue = minValue;
    slider->maxValue = maxValue;
    // Has to follow both the range and the part handles. Against the default range of 0 to 1, a
    // value of 50 meant for 0 to 100 would be cut to 1, and without the handles the fill and
    // handle would not move.
    slider->SetValueWithoutNotify(value);
    if (onValueChanged)
    {
        slider->onValueChanged.AddListener(std::move(onValueChanged));
    }
    return slider;
}

Toggle* UiBuilder::AddToggle(GameObject* parent, const std::string& name, const std::string& label,
                             const Placement& place, bool isOn, std::function<void(bool)> onValueChanged)
{
    GameObject* o = Child(parent, name, place);
    Toggle* toggle = o->AddComponent<Toggle>();
    // The box is a square as high as the toggle. A placement whose sizeDelta.y is zero or
    // negative, as a stretched one may have, gives no usable height, so 32 is used.
    const float box = place.sizeDelta.y > 0.0f ? place.sizeDelta.y : 32.0f;
    Image* background =
        AddImage(o, "Background", Placement::At(Anchor::Left, 0, 0, box, box), "", kTrackColor);
    // The margin is a fifth of the box, 6.4 for a box of 32, so the check mark scales with it.
    Image* check =
        AddImage(&background->gameObject(), "Checkmark", Placement::Fill(box * 0.2f), "", kFillColor);
    // A click on the mark then falls through to the background behind it.
    check->raycastTarget = false;
    // The label starts past the box and the gap, at 32 + 8 = 40 for a box of 32, and takes the
    // rest of the width.
    AddText(o, "Label", label, Placement::Stretch({0, 0}, {1, 1}, {box + kLabelMargin, 0}, {0, 0}), 24,
            Text::Alignment::MiddleLeft);
    toggle->targetGraphic = background;
    toggle->graphic = check;
    // Comes after graphic is assigned, because this call also enables or disables the check mark
    // to match isOn.
    toggle->SetIsOnWithoutNotify(isOn);
    if (onValueChanged)
    {
        toggle->onValueChanged.AddListener(std::move(onValueChanged));
    }
    return toggle;
}

ScrollRect* UiBuilder::AddScrollView(GameObject* parent, const std::string& name, const Placement& place,
                                     const Vector2& contentSize, bool horizontal, bool vertical)
{
    GameObject* o = Child(parent, name, place);
    // The background takes the pointer, so a drag in the gaps between items still scrolls.
    o->AddComponent<Image>()->color = Color::Clear();
    ScrollRect* scroll = o->AddComponent<ScrollRect>();
    RectTransform* viewport = AddRect(o, "Viewport", Placement::Fill());
    // The mask sits on the viewport and the content goes beneath it, so items scrolled past the
    // edge are clipped.
    viewport->gameObject().AddComponent<RectMask>();
    Placement contentPlace = Placement::At(Anchor::TopLeft, 0, 0, contentSize.x, contentSize.y);
    RectTransform* content = AddRect(&viewport->gameObject(), "Content", contentPlace);
    scroll->viewport = viewport;
    scroll->content = content;
    scroll->horizontal = horizontal;
    scroll->vertical = vertical;
    return scroll;
}

} // namespace mordane
