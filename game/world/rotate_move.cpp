#include "game/world/rotate_move.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace mordane
{

void Rotate_Move::Update()
{
    const Vector3 turn = Vector3(TurnX, TurnY, TurnZ) * Time::deltaTime;
    const Vector3 move = Vector3(MoveX, MoveY, MoveZ) * Time::deltaTime;
    Transform& t = transform();
    if (World)
    {
        t.RotateWorld(turn);
        t.Translate(move);
        return;
    }
    // The move follows this frame's turn, so a turning object that moves ahead drives a circle.
    t.Rotate(turn);
    t.Translate(t.TransformDirection(move));
}

} // namespace mordane
