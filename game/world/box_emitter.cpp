/*
 * A press calls EmitBox, which draws a template, a flat offset and a rotation, and spawns the box
 * level with the emitter.
 */
#include "game/world/box_emitter.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"

namespace mordane
{
namespace
{
constexpr int kWholeTurnDegrees = 360;
} // namespace

void BoxEmitter::OnPointerDown(const PointerEventData& /*e*/)
{
    EmitBox();
}

GameObject* BoxEmitter::EmitBox()
{
    Transform* at = emitter.Get();
    if (boxes.empty() || at == nullptr)
    {
        return nullptr;
    }
    const Template* box = boxes[static_cast<std::size_t>(Random::Range(0, static_cast<int>(boxes.size())))];
    // Whole metres from -4 to 3 on each axis, so the scatter leans slightly to the negative side.
    const float a = static_cast<float>(Random::Range(kScatterMin, kScatterMax));
    const float b = static_cast<float>(Random::Range(kScatterMin, kScatterMax));
    const float x = static_cast<float>(Random::Range(0, kWholeTurnDegrees));
    const float y = static_cast<float>(Random::Range(0, kWholeTurnDegrees));
    const float z = static_cast<float>(Random::Range(0, kWholeTurnDegrees));
    // Checked only after the draws, so an empty entry uses as many random numbers as a real box.
    if (box == nullptr)
    {
        return nullptr;
    }
    return Instantiate(box, at->position() + Vector3{a, 0.0f, b}, Euler(x, y, z));
}

} // namespace mordane
