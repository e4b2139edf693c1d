/*
 * Turns the static game state in Constants into an ordered list of name and text pairs, and looks
 * one up by name. Nothing is cached: each call reads the values as they stand, and a lookup builds
 * the whole list before scanning it, so a field added to the list is found by name too.
 */
#include "app/state_record.h"

#include "game/state/constants.h"

namespace mordane
{
namespace
{
std::string Bool(bool b) { return b ? "true" : "false"; }

template <class Array, class F>
std::string Joined(const Array& items, F&& text)
{
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i)
    {
        // The comma goes in front of each item but the first: 3, 5 and 7 give "3,5,7", and an
        // empty list gives an empty string.
        out += (i == 0 ? "" : ",") + text(items[i]);
    }
    return out;
}
} // namespace

std::vector<std::pair<std::string, std::string>> StateRecordFields()
{
    using C = Constants;
    return {
        {"pickableItems", Joined(C::pickableItems, [](int v) { return std::to_string(v); })},
        {"gunsImagesArray", Joined(C::gunsImagesArray, [](const std::string& s) { return s; })},
        {"selectedMode", std::to_string(C::selectedMode)},
        {"selectedChapter", std::to_string(C::selectedChapter)},
        {"frontDamage", Bool(C::frontDamage)},
        {"backDamage", Bool(C::backDamage)},
        {"leftDamage", Bool(C::leftDamage)},
        {"rightDamage", Bool(C::rightDamage)},
        {"allEnemiesDead", Bool(C::allEnemiesDead)},
        {"allTargetsDestroyed", Bool(C::allTargetsDestroyed)},
        {"allPickupsCollected", Bool(C::allPickupsCollected)},
        {"allHostagesSaved", Bool(C::allHostagesSaved)},
        {"targetsToDestroy", std::to_string(C::targetsToDestroy)},
        {"enemiesLeft", std::to_string(C::enemiesLeft)},
        {"hostagesLeft", std::to_string(C::hostagesLeft)},
        {"sceneToLoad", std::to_string(C::sceneToLoad)},
        {"chapterToLoad", std::to_string(C::chapterToLoad)},
        {"selectedLevel", std::to_string(C::selectedLevel)},
        {"currentWeapon", std::to_string(C::currentWeapon)},
        {"firstTime", Bool(C::firstTime)},
    };
}

bool StateRecordField(const std::string& name, std::string& value)
{
    for (auto& [field, text] : StateRecordFields())
    {
        if (field == name)
        {
            // Written only on a match; after a false return the caller's string is as it was.
            value = text;
            return true;
        }
    }
    return false;
}

} // namespace mordane
