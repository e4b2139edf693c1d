/*
 * Lets the privacy notice show once per profile, remembered by a stored key.
 */
#include "game/menus/privacy.h"

#include "game/state/pref_keys.h"

#include "engine/core/game_object.h"
#include "engine/prefs/player_prefs.h"

namespace mordane
{
namespace
{
constexpr const char* kSeen = "true";
}

void Privacy::OnEnable()
{
    // Only the key's presence counts, not its value.
    if (PlayerPrefs::HasKey(prefkeys::kPrivacyCheck))
    {
        gameObject().SetActive(false);
        return;
    }
    PlayerPrefs::SetString(prefkeys::kPrivacyCheck, kSeen);
}

void Privacy::Close()
{
    gameObject().SetActive(false);
}

} // namespace mordane
