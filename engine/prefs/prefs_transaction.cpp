/*
 * Ties a store batch to an object's scope; with no store installed, both ends do nothing and
 * writes proceed unbatched.
 */
#include "engine/prefs/prefs_transaction.h"

#include "engine/prefs/player_prefs.h"
#include "engine/prefs/pref_store.h"

namespace mordane
{

PrefsTransaction::PrefsTransaction() : store_(PlayerPrefs::Installed())
{
    if (store_ != nullptr)
    {
        store_->BeginBatch();
    }
}

PrefsTransaction::~PrefsTransaction()
{
    if (store_ != nullptr)
    {
        store_->EndBatch();
    }
}

} // namespace mordane
