/*
 * Drives an image's colour from clear to full and, with autoHide, back again before hiding the
 * object. FadeIn replaces any running sequence with a new one, and fading_ covers just the fade-in
 * part.
 */
#include "kits/fps/pain_overlay.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"

namespace mordane
{

void PainOverlay::Awake()
{
    if (!image)
    {
        image = GetComponent<Image>();
    }
}

void PainOverlay::OnDisable()
{
    // A sequence cut short by the disabling would not get to the line that clears this flag.
    fading_ = false;
}

void PainOverlay::FadeIn(Color color, float seconds)
{
    if (!isActiveAndEnabled())
    {
        // Nothing runs on a hidden overlay; show the colour so the next activation starts right.
        if (Image* img = image.Get())
        {
            img->color = color;
        }
        return;
    }
    StopAllCoroutines();
    StartCoroutine(FadeSequence(color, seconds));
}

Coroutine PainOverlay::FadeSequence(Color color, float seconds)
{
    fading_ = true;
    Color from = color;
    // Only the alpha differs between the two ends, so the tint stays constant while the opacity
    // changes.
    from.a = 0.0f;
    float t = 0.0f;
    // With zero seconds the loop is skipped, so nothing is divided by zero and the full colour
    // shows at once.
    while (t < seconds)
    {
        if (Image* img = image.Get())
        {
            img->color = Lerp(from, color, t / seconds);
        }
        co_await NextFrame{};
        t += Time::deltaTime;
    }
    if (Image* img = image.Get())
    {
        img->color = color;
    }
    fading_ = false;
    if (!autoHide)
    {
        co_return;
    }
    t = 0.0f;
    while (t < fadeOutSeconds)
    {
        co_await NextFrame{};
        t += Time::deltaTime;
        if (Image* img = image.Get())
        {
            img->color = Lerp(color, from, t / fadeOutSeconds);
        }
    }
    gameObject().SetActive(false);
}

} // namespace mordane
