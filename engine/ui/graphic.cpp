/*
 * Gives a graphic a RectTransform when it wakes, then answers pointer hits by testing the screen
 * point against that rect; without a rect the hit fails.
 */
#include "engine/ui/graphic.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace mordane
{

void Graphic::Awake()
{
    if (rectTransform() == nullptr)
    {
        gameObject().AddComponent<RectTransform>();
    }
}

RectTransform* Graphic::rectTransform() const
{
    return GetComponent<RectTransform>();
}

bool Graphic::HitTest(const Vector2& screenPoint) const
{
    const RectTransform* r = rectTransform();
    return r != nullptr && RectangleContainsScreenPoint(*r, screenPoint);
}

} // namespace mordane
