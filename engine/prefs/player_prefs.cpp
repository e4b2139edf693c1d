/*
 * Forwards each typed read and write to one process-wide store pointer. Every call looks the
 * pointer up again through Store, so a new Install takes effect at the next call. The pointer is
 * only borrowed and never freed here.
 */
#include "engine/prefs/player_prefs.h"

#include "engine/log/log.h"
#include "engine/prefs/pref_store.h"

#include <cassert>
#include <memory>

namespace mordane
{
namespace
{
PrefStore* installed = nullptr;
bool warnedUninstalled = false;
} // namespace

void PlayerPrefs::Install(PrefStore* store)
{
    installed = store;
    // Lets the warning appear once more if the store is later taken away with nullptr.
    warnedUninstalled = false;
}

PrefStore* PlayerPrefs::Installed()
{
    return installed;
}

PrefStore& PlayerPrefs::Store()
{
    assert(installed != nullptr && "PlayerPrefs used before the app installed the profile");
    if (installed != nullptr)
    {
        return *installed;
    }
    // Built on first need and kept until exit, so values set with nothing installed can still be
    // read back.
    static std::unique_ptr<PrefStore> fallback = PrefStore::Open(PrefStore::kMemoryPath).store;
    if (!warnedUninstalled)
    {
        warnedUninstalled = true;
        Log::Warning("no profile installed: values are kept in memory for this run only");
    }
    return *fallback;
}

int PlayerPrefs::GetInt(std::string_view key, int fallback)
{
    return Store().GetInt(key, fallback);
}

void PlayerPrefs::SetInt(std::string_view key, int value)
{
    Store().SetInt(key, value);
}

float PlayerPrefs::GetFloat(std::string_view key, float fallback)
{
    return Store().GetFloat(key, fallback);
}

void PlayerPrefs::SetFloat(std::string_view key, float value)
{
    Store().SetFloat(key, value);
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view fallback)
{
    return Store().GetString(key, fallback);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value)
{
    Store().SetString(key, value);
}

bool PlayerPrefs::HasKey(std::string_view key)
{
    return Store().HasKey(key);
}

} // namespace mordane
