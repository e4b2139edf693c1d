#pragma once
// A thing in a scene: a name, a tag, a layer, an active flag, a transform and its components.
// Owned by the engine; made only through GameObject::Create, a template or a scene build, and
// gone through Destroy (end of the frame) or DestroyImmediate.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/tags.h"
#include "engine/core/transform.h"

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace mordane
{

class Engine;

class GameObject final : public Object
{
  public:
    ~GameObject() override;

    std::string name;
    std::string tag = tags::kUntagged;
    int layer = 0;

    // Creates an object (active) under `parent`. Inside a template or scene build, its components
    // wake when the build ends; otherwise at once.
    static GameObject* Create(const std::string& name, Transform* parent = nullptr);

    // Only active objects, in creation order.
    static GameObject* Find(const std::string& name);
    static GameObject* FindWithTag(const std::string& tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

    bool activeSelf() const { return activeSelf_; }
    // Active itself and under active parents. Objects of a build that has not ended yet count as
    // they will be, so builders and waking components can find each other by name and tag.
    bool activeInHierarchy() const { return born_ ? activeInHierarchy_ : WouldBeActive(); }
    void SetActive(bool active);
    bool CompareTag(const std::string& t) const { return tag == t; }
    // Destroy() was called and the end of the frame has not come yet.
    bool destroyPending() const { return destroyQueued_; }

    Transform& transform() { return *transform_; }
    const Transform& transform() const { return *transform_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args)
    {
        static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
        static_assert(!std::is_same_v<T, Transform>, "every object already has its transform");
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        // Only components that override a per-frame step join that step's list.
        raw->wantsUpdate_ = !std::is_same_v<decltype(&T::Update), decltype(&Component::Update)>;
        raw->wantsLateUpdate_ = !std::is_same_v<decltype(&T::LateUpdate), decltype(&Component::LateUpdate)>;
        Attach(std::move(owned));
        return raw;
    }

    template <class T>
    T* GetComponent() const
    {
        for (const auto& c : components_)
        {
            if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !c->destroyQueued_)
            {
                return t;
            }
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponents() const
    {
        std::vector<T*> out;
        for (const auto& c : components_)
        {
            if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !c->destroyQueued_)
            {
                out.push_back(t);
            }
        }
        return out;
    }

    // This object first, then its children depth-first; inactive children only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const
    {
        if (!includeInactive && !activeInHierarchy())
        {
            return nullptr;
        }
        if (T* t = GetComponent<T>())
        {
            return t;
        }
        for (Transform* child : transform_->children())
        {
            if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive))
            {
                return t;
            }
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const
    {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }

    template <class T>
    T* GetComponentInParent() const
    {
        for (const Transform* t = transform_; t != nullptr; t = t->parent())
        {
            if (T* c = t->gameObject().GetComponent<T>())
            {
                return c;
            }
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  private:
    friend class Engine;
    friend class Transform;
    friend class Component;
    friend void DontDestroyOnLoad(GameObject*);
    GameObject();

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const
    {
        if (!includeInactive && !activeInHierarchy())
        {
            return;
        }
        for (T* t : GetComponents<T>())
        {
            out.push_back(t);
        }
        for (Transform* child : transform_->children())
        {
            child->gameObject().CollectInChildren<T>(out, includeInactive);
        }
    }

    void Attach(std::unique_ptr<Component> component);
    bool WouldBeActive() const;
    // Recomputes activeInHierarchy for this subtree and runs Awake/OnEnable/OnDisable to match.
    void RefreshActive(bool parentActive);

    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool born_ = false; // false while its template or scene build is still running
    bool destroyQueued_ = false;
    bool keepOnLoad_ = false;
    std::size_t slot_ = 0; // index in the engine's object list
};

// Deferred to the end of the frame (or `delaySeconds` of game time); the rest of the frame still
// sees the object. Children go with it.
void Destroy(GameObject* object, float delaySeconds = 0.0f);
void Destroy(Component* component);
// For the few places that cannot wait for the end of the frame. Never inside a callback loop.
void DestroyImmediate(GameObject* object);
// Keeps the object (and its children) across scene loads.
void DontDestroyOnLoad(GameObject* object);
// Shows or hides the object behind `object`; an empty handle (never wired, or the object gone) is
// left alone, so a screen built without one of its panels still works.
void SetActiveIfThere(const Handle<GameObject>& object, bool active);

template <class T>
T* Component::GetComponent() const
{
    return owner_->GetComponent<T>();
}

} // namespace mordane
