/*
 * Finds game objects, switches them on and off, and passes their creation and destruction to the
 * engine. Each object has its own switch plus a cached state that also counts its ancestors:
 * SetActive changes the switch, and RefreshActive recomputes the cache down the transform tree,
 * waking components or stopping them on the way. RefreshActive keeps the cache false until the
 * object is born, so WouldBeActive works the answer out from the parents instead.
 */
#include "engine/core/game_object.h"

#include "engine/core/engine.h"
#include "engine/core/time.h"

namespace mordane
{

GameObject::GameObject() = default;
GameObject::~GameObject() = default;

GameObject* GameObject::Create(const std::string& name, Transform* parent)
{
    return Engine::Current().NewObject(name, parent);
}

GameObject* GameObject::Find(const std::string& name)
{
    GameObject* found = nullptr;
    Engine::Current().ForEachObject([&](GameObject& o) {
        if (found == nullptr && o.activeInHierarchy() && o.name == name)
        {
            found = &o;
        }
    });
    return found;
}

GameObject* GameObject::FindWithTag(const std::string& tag)
{
    return Engine::Current().FirstObject([&](const GameObject& o)
                                         { return o.activeInHierarchy() && o.tag == tag; });
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag)
{
    std::vector<GameObject*> out;
    Engine::Current().ForEachObject([&](GameObject& o) {
        if (o.activeInHierarchy() && o.tag == tag)
        {
            out.push_back(&o);
        }
    });
    return out;
}

bool GameObject::WouldBeActive() const
{
    // The first born object on the way up ends the walk, because its cached flag already counts
    // everything above it; before that, one switched-off ancestor is enough for false.
    for (const Transform* t = transform_; t != nullptr; t = t->parent())
    {
        const GameObject& o = t->gameObject();
        if (o.born_)
        {
            return o.activeInHierarchy_;
        }
        if (!o.activeSelf_)
        {
            return false;
        }
    }
    return true;
}

void GameObject::SetActive(bool active)
{
    if (active == activeSelf_)
    {
        return;
    }
    activeSelf_ = active;
    Transform* parent = transform_->parent();
    // The parent's cached flag sums up its ancestors, so looking one level up is enough; a root
    // counts as having an active parent.
    RefreshActive(parent == nullptr || parent->gameObject().activeInHierarchy_);
}

void GameObject::Attach(std::unique_ptr<Component> component)
{
    Component* c = component.get();
    c->owner_ = this;
    components_.push_back(std::move(component));
    Engine::Current().ComponentAttached(c);
}

void GameObject::RefreshActive(bool parentActive)
{
    const bool nowActive = born_ && activeSelf_ && parentActive;
    if (nowActive != activeInHierarchy_)
    {
        activeInHierarchy_ = nowActive;
        Engine& engine = Engine::Current();
        // Callbacks may add components or switch this object again: re-check at every step.
        for (std::size_t i = 0; i < components_.size() && activeInHierarchy_ == nowActive; ++i)
        {
            Component* c = components_[i].get();
            if (c->destroyQueued_)
            {
                continue;
            }
            if (nowActive)
            {
                if (!c->awoken_)
                {
                    // The flag goes up before the call, so a nested refresh started from Awake
                    // can't run it twice.
                    c->awoken_ = true;
                    c->Awake();
                }
                // Tested after Awake, which may have disabled the component, switched the object
                // off, or already made it live through a nested refresh.
                if (c->enabled_ && activeInHierarchy_ && !c->live_)
                {
                    engine.SetLive(c, true);
                }
            }
            else
            {
                if (c->live_)
                {
                    engine.SetLive(c, false);
                }
                engine.StopSequences(c);
            }
        }
    }
    // Children follow; copy the list since callbacks may reparent.
    const std::vector<Transform*> children = transform_->children();
    for (Transform* child : children)
    {
        if (child->parent() == transform_)
        {
            // Passes the member, not nowActive, as a callback may have changed it since.
            child->gameObject().RefreshActive(activeInHierarchy_);
        }
    }
}

void Destroy(GameObject* object, float delaySeconds)
{
    if (object == nullptr)
    {
        return;
    }
    Engine& engine = Engine::Current();
    if (delaySeconds > 0.0f)
    {
        // A handle reads empty if the object dies before its time comes; a raw pointer would
        // dangle.
        engine.delayedDestroys_.push_back({Handle<GameObject>(object), Time::timeExact + delaySeconds});
        return;
    }
    engine.QueueDestroy(object);
}

void Destroy(Component* component)
{
    if (component != nullptr)
    {
        Engine::Current().QueueDestroy(component);
    }
}

void DestroyImmediate(GameObject* object)
{
    if (object != nullptr)
    {
        Engine::Current().DestroyNow(object);
    }
}

void DontDestroyOnLoad(GameObject* object)
{
    if (object != nullptr)
    {
        // The mark goes on the root, so asking for a child keeps its whole tree.
        object->transform().root()->gameObject().keepOnLoad_ = true;
    }
}

void SetActiveIfThere(const Handle<GameObject>& object, bool active)
{
    if (GameObject* o = object.Get())
    {
        o->SetActive(active);
    }
}

} // namespace mordane
