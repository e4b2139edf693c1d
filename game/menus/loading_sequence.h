#pragma once
// The menus' way into a level: the screen's loading cover for 1.5 s of game time, then the scene
// loader (woken on its inactive object) takes the named scene. Run on the screen's own component.
#include "engine/core/coroutine.h"
#include "engine/core/handle.h"

#include <string>

namespace mordane
{

class GameObject;
class SceneLoader;

inline constexpr float kLoadingCoverSeconds = 1.5f;

Coroutine CoverThenLoadScene(Handle<GameObject> cover, Handle<SceneLoader> loader, std::string sceneName);

} // namespace mordane
