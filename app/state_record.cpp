/*
 * Takes a snapshot of the game's state as ordered name and text pairs, gathered from Constants,
 * the wave manager and the object tagged as the player. StateRecordFields reads its sources afresh
 * on each call and puts 0 or an empty string where the wave manager or the player is absent.
 * StateRecordField looks up one name in such a snapshot.
 */
#include "app/state_record.h"

#include "game/state/constants.h"
#include "game/survival/my_wave_manager.h"
#include "game/world/playercontroller.h"

#include "engine/core/game_object.h"
#include "engine/core/tags.h"
#include "kits/fps/player_vitals.h"

#include <array>
#include <cmath>
#include <cstdio>

namespace mordane
{
namespace
{
std::string Bool(bool b) { return b ? "true" : "false"; }

// Puts the comma before every item but the first, so {3, 5} gives "3,5" and an empty list gives
// "". The callable has to return a std::string, because the separator is a plain character pointer
// that could not be added to another.
template <class Array, class F>
std::string Joined(const Array& items, F&& text)
{
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i)
    {
        out += (i == 0 ? "" : ",") + text(items[i]);
    }
    return out;
}
} // namespace

std::vector<std::pair<std::string, std::string>> StateRecordFields()
{
    const Constants& c = Constants::Get();
    const MyWaveManager* waves = MyWaveManager::Instance();
    GameObject* player = GameObject::FindWithTag(tags::kPlayer);
    const PlayerVitals* vitals = player != nullptr ? player->GetComponent<PlayerVitals>() : nullptr;
    const playercontroller* trainee = player != nullptr ? player->GetComponent<playercontroller>() : nullptr;
    // Rounds to the nearest whole number, halves away from zero: 99.5 gives "100", and 0.4 hit
    // points read as "0".
    const auto whole = [](float v) { return std::to_string(static_cast<int>(std::lround(v))); };
    const auto tenths = [](float v)
    {
        // Text too long for the buffer is cut at 23 characters, not written past its end. A small
        // negative such as -0.04 prints as "-0.0", which matters when the text is compared.
        char text[24];
        std::snprintf(text, sizeof text, "%.1f", static_cast<double>(v));
        return std::string(text);
    };
    const Vector3 p = player != nullptr ? player->transform().position() : Vector3(0.0f);
    // PlayerVitals is preferred when it is present, and playercontroller is the fallback. With
    // neither, the text stays empty, which a reader can tell apart from "0".
    std::string hitPoints;
    if (vitals != nullptr)
    {
        hitPoints = whole(vitals->hitPoints);
    }
    else if (trainee != nullptr)
    {
        hitPoints = whole(trainee->hitpointsLeft());
    }
    return {
        {"pickableItems", Joined(c.pickableItems, [](int v) { return std::to_string(v); })},
        {"gunsImagesArray", Joined(c.gunsImagesArray, [](const std::string& s) { return s; })},
        {"selectedMode", std::to_string(c.selectedMode)},
        {"selectedChapter", std::to_string(c.selectedChapter)},
        {"frontDamage", Bool(c.frontDamage)},
        {"backDamage", Bool(c.backDamage)},
        {"leftDamage", Bool(c.leftDamage)},
        {"rightDamage", Bool(c.rightDamage)},
        {"allEnemiesDead", Bool(c.allEnemiesDead)},
        {"allTargetsDestroyed", Bool(c.allTargetsDestroyed)},
        {"allPickupsCollected", Bool(c.allPickupsCollected)},
        {"allHostagesSaved", Bool(c.allHostagesSaved)},
        {"targetsToDestroy", std::to_string(c.targetsToDestroy)},
        {"enemiesLeft", std::to_string(c.enemiesLeft)},
        {"hostagesLeft", std::to_string(c.hostagesLeft)},
        {"sceneToLoad", std::to_string(SceneNumber(c.sceneToLoad))},
        {"chapterToLoad", std::to_string(c.chapterToLoad)},
        {"selectedLevel", std::to_string(c.selectedLevel)},
        {"currentWeapon", std::to_string(c.currentWeapon)},
        {"firstTime", Bool(c.firstTime)},
        {"skyLevel", std::to_string(c.skyLevel)},
        // The survival waves, while a wave controller runs (0 elsewhere).
        {"waveNumber", std::to_string(waves != nullptr ? waves->waveNumber() : 0)},
        {"waveEnemiesLeft", std::to_string(waves != nullptr ? waves->enemies() : 0)},
        // The player's hit points, whole, in a level (empty in the menus).
        {"playerHitPoints", hitPoints},
        // Where the player's feet are: their height in whole metres, and the point to a tenth
        // (empty with no player); whether the training ground's player is on a ladder.
        {"playerHeight", player != nullptr ? whole(player->transform().position().y) : ""},
        {"playerPosition", player != nullptr ? Joined(std::array{p.x, p.y, p.z}, tenths) : ""},
        {"playerClimbing", trainee != nullptr ? Bool(trainee->isClimbing()) : ""},
    };
}

// Builds the whole record for each lookup and leaves value untouched when the name is unknown.
// True with an empty value means that the field exists but has nothing to report.
bool StateRecordField(const std::string& name, std::string& value)
{
    for (auto& [field, text] : StateRecordFields())
    {
        if (field == name)
        {
            value = text;
            return true;
        }
    }
    return false;
}

} // namespace mordane
