#pragma once
// Registers everything the game is made of with the engine: the scene list, the object and
// panel templates, the sound list. Called once at start-up, before the first scene loads.
namespace mordane
{

void RegisterGameContent();

} // namespace mordane
