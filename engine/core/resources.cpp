/*
 * Keeps one process-wide map from path to template and turns templates into objects. Register
 * fills the map, Load lends out pointers into it, and both Instantiate overloads pass through
 * Build, which runs the template's builder between the engine's BeginBuild and EndBuild. Paths
 * come back sorted, since the map is ordered.
 */
#include "engine/core/resources.h"

#include "engine/core/engine.h"
#include "engine/log/log.h"

#include <map>
#include <memory>

namespace mordane
{
namespace
{
std::map<std::string, std::unique_ptr<Template>>& Registry()
{
    static std::map<std::string, std::unique_ptr<Template>> registry;
    return registry;
}

GameObject* Build(const Template* tmpl, Transform* parent, const Vector3* position, const Quaternion* rotation)
{
    if (tmpl == nullptr)
    {
        Log::Error("Instantiate: no template (was its path loaded?)");
        return nullptr;
    }
    if (!tmpl->build)
    {
        Log::Error("Instantiate: template \"" + tmpl->path + "\" has no builder");
        return nullptr;
    }
    Engine& engine = Engine::Current();
    engine.BeginBuild();
    GameObject* root = tmpl->build();
    if (root != nullptr)
    {
        root->name += "(Clone)";
        if (parent != nullptr)
        {
            // Passing false keeps the local pose the builder set. This comes before the world pose
            // below, which is converted through whatever parent is in place.
            root->transform().SetParent(parent, false);
        }
        if (position != nullptr && rotation != nullptr)
        {
            root->transform().SetPositionAndRotation(*position, *rotation);
        }
    }
    // Reached even when the builder returned null, so the BeginBuild above is matched.
    engine.EndBuild();
    return root;
}
} // namespace

void Resources::Register(const std::string& path, std::function<GameObject*()> build)
{
    auto t = std::make_unique<Template>();
    t->path = path;
    t->build = std::move(build);
    // Registering a path again destroys the earlier template, so pointers Load gave out for it
    // dangle. Adding other paths leaves them valid, because each template has its own heap
    // allocation.
    Registry()[path] = std::move(t);
}

void Resources::UnloadUnusedAssets()
{
    if (Engine::HasCurrent())
    {
        Engine::Current().ReleaseUnusedAssets();
    }
}

const Template* Resources::Load(const std::string& path)
{
    auto it = Registry().find(path);
    if (it == Registry().end())
    {
        Log::Error("no template at resource path \"" + path + "\"");
        return nullptr;
    }
    return it->second.get();
}

bool Resources::Exists(const std::string& path) { return Registry().count(path) != 0; }

std::vector<std::string> Resources::Paths()
{
    std::vector<std::string> out;
    for (const auto& [path, t] : Registry())
    {
        out.push_back(path);
    }
    return out;
}

void Resources::Clear() { Registry().clear(); }

GameObject* Instantiate(const Template* tmpl, Transform* parent) { return Build(tmpl, parent, nullptr, nullptr); }

GameObject* Instantiate(const Template* tmpl, const Vector3& position, const Quaternion& rotation, Transform* parent)
{
    return Build(tmpl, parent, &position, &rotation);
}

} // namespace mordane
