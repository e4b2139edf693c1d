/*
 * Restores the wheel's angle and its open levels from the stored progress. Start corrects a
 * current level of 0 and too high an unlocked count, turns the wheel and hides lock overlays. From
 * then on the overlays hold which levels are open, and IsOpen reads them instead of the
 * preferences, so it reflects the progress only after Start has run.
 */
#include "game/menus_alt/level_manager_sky.h"

#include "game/state/pref_keys.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/prefs/player_prefs.h"

#include <algorithm>

namespace mordane
{
namespace
{
GameObject* LockOf(const Handle<GameObject>& button)
{
    GameObject* b = button.Get();
    return b != nullptr && b->transform().childCount() > 0 ? &b->transform().GetChild(0)->gameObject()
                                                           : nullptr;
}
} // namespace

void LevelManagerSky::Start()
{
    int current = PlayerPrefs::GetInt(prefkeys::kCurrentLevelSky, 0);
    if (current == 0)
    {
        PlayerPrefs::SetInt(prefkeys::kCurrentLevelSky, 1);
        current = 1;
    }
    transform().SetLocalEulerAngles({0.0f, AngleOfLevel(current), 0.0f});
    if (PlayerPrefs::GetInt(prefkeys::kUnlockedLevelsSky, 0) > kMostUnlocked)
    {
        PlayerPrefs::SetInt(prefkeys::kUnlockedLevelsSky, kMostUnlocked);
    }
    // The cleared levels and the next: never more buttons than the wheel has.
    const int last = std::min(PlayerPrefs::GetInt(prefkeys::kUnlockedLevelsSky, 0),
                              static_cast<int>(lockArray.size()) - 1);
    // The count serves as an index: 3 cleared levels hide the locks at 0 to 3, which are levels 1
    // to 4. An empty lockArray makes last -1 and the loop does nothing.
    for (int i = 0; i <= last; ++i)
    {
        if (GameObject* lock = LockOf(lockArray[static_cast<std::size_t>(i)]))
        {
            lock->SetActive(false);
        }
    }
}

float LevelManagerSky::AngleOfLevel(int level)
{
    // Level 1 gives 15 - 16 - 15 = -16 degrees, level 2 gives -1 and level 12 gives 149.
    return kDegreesPerLevel * static_cast<float>(level) + kFirstLevelDegrees - kDegreesPerLevel;
}

bool LevelManagerSky::IsOpen(int level) const
{
    if (level < 1 || level > static_cast<int>(lockArray.size()))
    {
        return false;
    }
    const Handle<GameObject>& button = lockArray[static_cast<std::size_t>(level - 1)];
    const GameObject* lock = LockOf(button);
    // A button without a child has no lock and counts as open; an empty button handle counts as
    // closed.
    return button.Get() != nullptr && (lock == nullptr || !lock->activeSelf());
}

} // namespace mordane
