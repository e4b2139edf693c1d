/*
 * Finds a button's label and picture on demand and turns delivered clicks into onClick calls.
 */
#include "engine/ui/button.h"

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace mordane
{

Text* Button::label() const
{
    return gameObject().GetComponentInChildren<Text>(true);
}

Image* Button::image() const
{
    // An unset target graphic, or one that is no Image, falls back to an Image on the button's own
    // object.
    if (auto* img = dynamic_cast<Image*>(targetGraphic.Get()))
    {
        return img;
    }
    return GetComponent<Image>();
}

std::string Button::sprite() const
{
    const Image* img = image();
    return img != nullptr ? img->sprite : std::string();
}

void Button::SetSprite(const std::string& name)
{
    if (Image* img = image())
    {
        img->sprite = name;
    }
}

void Button::OnPointerClick(const PointerEventData&)
{
    if (IsInteractable())
    {
        // Counted before the listeners run, so they see this click in clickCount().
        ++clickCount_;
        onClick.Invoke();
    }
}

} // namespace mordane
