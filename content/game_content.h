#pragma once
// Registers everything the game is made of with the engine: the scene list, the object and
// panel templates, the sound list. Called once at start-up, before the first scene loads.
#include "content/level_layout.h"
#include "content/sound_list.h"
#include "content/weapon_list.h"

#include <string>
#include <vector>

namespace mordane
{

// What the content files hold, loaded and checked once.
struct GameData
{
    WeaponList weapons;
    std::vector<SoundRecord> sounds;
    std::vector<LevelLayout> missions; // entry n - 1 is mission n
    LevelLayout survival;
};

// Loads and checks every content file, then registers the scenes and templates. Returns the
// first problem (naming the file, line and field), or an empty string.
std::string RegisterGameContent();
const GameData& LoadedGameData();

} // namespace mordane
