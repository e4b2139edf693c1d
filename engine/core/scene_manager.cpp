/*
 * Maps scene numbers to names and builders, and tracks which scene is active. Both LoadScene
 * overloads only check the scene and pass its number to the engine; BuildNow later does the work,
 * running the builder between BeginBuild and EndBuild and then the pending starts. The active
 * name, index and load count are separate from the registry, so clearing one leaves the other.
 */
#include "engine/core/scene_manager.h"

#include "engine/core/engine.h"
#include "engine/log/log.h"

#include <map>

namespace mordane
{
namespace
{
struct SceneEntry
{
    std::string name;
    SceneManager::Builder build;
};

std::map<int, SceneEntry>& Registry()
{
    static std::map<int, SceneEntry> registry;
    return registry;
}

std::string gActiveName;
int gActiveIndex = -1;
int gLoadCount = 0;
} // namespace

void SceneManager::Register(int index, const std::string& name, Builder build)
{
    Registry()[index] = SceneEntry{name, std::move(build)};
}

void SceneManager::ClearRegistry() { Registry().clear(); }

// Walks in index order, so if two scenes share a name the lower number wins: 2 before 5.
int SceneManager::IndexOf(const std::string& name)
{
    for (const auto& [index, entry] : Registry())
    {
        if (entry.name == name)
        {
            return index;
        }
    }
    return -1;
}

bool SceneManager::Exists(const std::string& name) { return IndexOf(name) >= 0; }

std::string SceneManager::NameOf(int index)
{
    auto it = Registry().find(index);
    return it == Registry().end() ? std::string() : it->second.name;
}

bool SceneManager::LoadScene(const std::string& name)
{
    const int index = IndexOf(name);
    if (index < 0)
    {
        Log::Error("scene \"" + name + "\" is not in the scene list");
        return false;
    }
    Engine::Current().RequestScene(index);
    return true;
}

bool SceneManager::LoadScene(int index)
{
    if (Registry().find(index) == Registry().end())
    {
        Log::Error("scene number " + std::to_string(index) + " is not in the scene list");
        return false;
    }
    Engine::Current().RequestScene(index);
    return true;
}

const std::string& SceneManager::ActiveSceneName() { return gActiveName; }
int SceneManager::ActiveSceneIndex() { return gActiveIndex; }
int SceneManager::LoadCount() { return gLoadCount; }

void SceneManager::BuildNow(int index)
{
    auto it = Registry().find(index);
    if (it == Registry().end())
    {
        return;
    }
    // Set before the builder runs, so code called during the build already sees the new scene as
    // active.
    gActiveName = it->second.name;
    gActiveIndex = index;
    Engine& engine = Engine::Current();
    engine.BeginBuild();
    // An empty builder is allowed; the scene still becomes active and counts as loaded.
    if (it->second.build)
    {
        it->second.build();
    }
    engine.EndBuild();
    engine.RunPendingStarts();
    // Raised last, so a caller that sees the count change knows the pending starts have run.
    ++gLoadCount;
}

void SceneManager::ResetActive()
{
    gActiveName.clear();
    gActiveIndex = -1;
    gLoadCount = 0;
}

} // namespace mordane
