#pragma once
// The screens' timed message: the panel shows with `message` in its first text, and hides again
// `gameSeconds` of game time later (so it stands still while game time does). Started on the
// screen's own component, so stopping that component's sequences cuts it short.
#include "engine/core/coroutine.h"
#include "engine/core/handle.h"

#include <string>

namespace mordane
{

class GameObject;

Coroutine ShowTimedMessage(Handle<GameObject> panel, std::string message, float gameSeconds);

} // namespace mordane
