/*
 * Turns its object about the y axis: by the mouse while the button is held, and by itself after
 * release. f_difX is the turn in degrees per frame and i_direction its sense; both outlast the
 * drag, so the coasting goes on the way the last drag went.
 */
#include "game/menus/spinner.h"

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/input/input_names.h"

#include <cmath>

namespace mordane
{

void Spinner::Update()
{
    if (Input::GetMouseButtonDown(0))
    {
        // A touch stops it for this frame.
        f_difX = 0.0f;
        return;
    }
    if (Input::GetMouseButton(0))
    {
        const float s = Input::GetAxis(input_names::kMouseX);
        const float p = f_lastX;
        f_difX = std::fabs(p - s);
        if (p < s)
        {
            i_direction = -1;
            Turn(-f_difX);
        }
        if (p > s)
        {
            i_direction = 1;
            Turn(f_difX);
        }
        f_lastX = -s;
        return;
    }
    // Let go: ease back to the coasting speed, in the last direction.
    if (f_difX > kCoastDegreesPerFrame)
    {
        // The step down is skipped if it would end below the coasting speed, so a fast spin
        // settles at or just above it and does not waver around it.
        if (f_difX - kEaseDegreesPerFrame >= kCoastDegreesPerFrame)
        {
            f_difX -= kEaseDegreesPerFrame;
        }
    }
    else if (f_difX < kCoastDegreesPerFrame)
    {
        f_difX += kEaseDegreesPerFrame;
    }
    Turn(f_difX * static_cast<float>(i_direction));
}

void Spinner::Turn(float degrees)
{
    transform().Rotate({0.0f, degrees, 0.0f});
}

} // namespace mordane
