#pragma once
// The helicopter that flies over the later missions, with its rotors turning. It carries no
// collider (it flies well above everyone) and no flight of its own; the level builder gives it its
// destination.
namespace mordane
{

class GameObject;

inline constexpr const char* kChopperPath = "Props/Chopper";

GameObject* BuildChopper();
void RegisterChopperTemplate();

} // namespace mordane
