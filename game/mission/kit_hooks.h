#pragma once
// The game's part of the kits' routines: registered on the kits' hook points once at start-up.
// Story means a mission level (LevelKind::Mission), survival the arena (LevelKind::Survival).
#include "engine/core/math.h"

namespace mordane
{

class GameManager;
class GameManagerSurvival;

// Adds every handler; safe to call more than once (the previous ones are replaced).
void RegisterKitHooks();

// The story controller through the object tagged "GameManager", or nullptr.
GameManager* SceneGameManager();
// The survival controller through the object tagged "GameManagerSurvival", or nullptr.
GameManagerSurvival* SceneSurvivalManager();

// The side a bullet came from, as the angle f in [0, 360) between the player's facing
// and the bullet's flight, signed by which side of the player it passed.
float BulletHitAngle(const Vector3& playerForward, const Vector3& bulletForward, const Vector3& hitPoint);
// Raises the directional hit flag whose band holds f (exclusive bounds; 0, 44-45, 90, 134-135,
// 180, 224-225, 270 and 314-315 raise none).
void RaiseDirectionalFlag(float f);

} // namespace mordane
