#pragma once
// Templates: a registry from a resource path ("Menus/MainMenu", "AdsController", a level name) to
// a builder that creates the objects and wires their fields. Instantiate builds one; the root is
// named like its template with "(Clone)" after it, as the game's scripts expect.
#include "engine/core/math.h"

#include <functional>
#include <string>
#include <vector>

namespace mordane
{

class GameObject;
class Transform;

struct Template
{
    std::string path;
    // Creates the objects (GameObject::Create) and returns the root; runs inside a build, so
    // nothing wakes until every field is wired.
    std::function<GameObject*()> build;
};

class Resources
{
  public:
    static void Register(const std::string& path, std::function<GameObject*()> build);
    // nullptr, with an error naming the path, when nothing is registered under it.
    static const Template* Load(const std::string& path);
    static bool Exists(const std::string& path);
    static std::vector<std::string> Paths();
    static void Clear();
    // Drops what the running engine keeps cached and nothing refers to any more (sound data made
    // for clips that are gone); a screen that let go of heavy content may ask for it.
    static void UnloadUnusedAssets();
};

// Builds a template at its own pose (as its builder sets it), under `parent` when given.
GameObject* Instantiate(const Template* tmpl, Transform* parent = nullptr);
GameObject* Instantiate(const Template* tmpl, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);

} // namespace mordane
