/*
 * Holds a loading cover up for a fixed wait, then hands the named scene to the loader it was
 * given.
 */
#include "game/menus/loading_sequence.h"

#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "kits/loader/scene_loader.h"

namespace mordane
{

Coroutine CoverThenLoadScene(Handle<GameObject> cover, Handle<SceneLoader> loader, std::string sceneName)
{
    SetActiveIfThere(cover, true);
    co_await WaitForSeconds(kLoadingCoverSeconds);
    SetActiveIfThere(cover, false);
    SceneLoader* kit = loader.Get();
    // Checked after the cover is hidden, so a missing loader leaves the menu usable instead of
    // stuck behind the cover.
    if (kit == nullptr)
    {
        Log::Error("menus: no scene loader wired; \"" + sceneName + "\" not loaded");
        co_return;
    }
    kit->gameObject().SetActive(true);
    kit->LoadLevel(sceneName);
}

} // namespace mordane
