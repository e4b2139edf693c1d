#pragma once
// The engine: owns every game object, runs the frame, the lifecycle, sequences, scheduled calls,
// deferred destruction and scene switches. One engine is current at a time (tests make their own).
//
// Frame order: systems' BeginFrame (input) -> systems' Physics (fixed steps, callbacks) -> Start
// of components new since the last frame -> Update -> due scheduled calls, then resumed sequences
// -> LateUpdate -> render hook -> end-of-frame sequences -> systems' EndFrame -> deferred
// destruction -> scene switch.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/session.h"

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace mordane
{

// A subsystem that plugs into the frame (input, physics, audio). Added by the subsystem itself.
class EngineSystem
{
  public:
    virtual ~EngineSystem() = default;
    virtual void BeginFrame() {}
    // Game time of this frame (already scaled); the system runs its own fixed steps.
    virtual void Physics(float /*gameDeltaSeconds*/) {}
    virtual void EndFrame() {}
    // Every object of the old scene is gone; the new one is not built yet.
    virtual void SceneUnloaded() {}
    // Let go of cached data nothing refers to any more (Resources::UnloadUnusedAssets).
    virtual void ReleaseUnusedAssets() {}
};

struct SequenceEntry
{
    Coroutine::Handle root;
    SequenceState state;
    Component* owner = nullptr; // cleared when the owner stops it
    std::size_t ownerSlot = 0;  // index in the owner's list
    bool running = false;       // inside its own step right now
    bool stopRequested = false; // stopped from inside its own step
};

class Engine
{
  public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    // Runs one frame of `realSeconds` of real time (scaled by Time::timeScale for game time).
    void Frame(float realSeconds);
    // Advances whole frames of a fixed real step: how headless runs and tests drive time.
    void Advance(float seconds, float step);
    void Frames(int count, float step);

    template <class T, class... Args>
    T& AddSystem(Args&&... args)
    {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        systemIndex_[std::type_index(typeid(T))] = owned.get();
        systems_.push_back(std::move(owned));
        return ref;
    }
    template <class T>
    T* GetSystem() const
    {
        auto it = systemIndex_.find(std::type_index(typeid(T)));
        return it == systemIndex_.end() ? nullptr : static_cast<T*>(it->second);
    }

    // Called between LateUpdate and the end-of-frame sequences (the desktop draws here).
    void SetRenderHook(std::function<void()> hook) { renderHook_ = std::move(hook); }

    // Every live object in creation order, active or not. The callback may not destroy at once.
    template <class F>
    void ForEachObject(F&& fn) const
    {
        for (const auto& o : objects_)
        {
            if (o)
            {
                fn(*o);
            }
        }
    }
    // The first object, in creation order, for which `pred` holds; the rest are not looked at.
    template <class F> GameObject* FirstObject(F&& pred) const
    {
        for (const auto& o : objects_)
        {
            if (o && pred(*o))
            {
                return o.get();
            }
        }
        return nullptr;
    }
    std::size_t ObjectCount() const { return liveObjects_; }

    // Template and scene builds: objects made between Begin and End wake together at End, in
    // creation order (Awake then OnEnable of each component), so builders can wire fields first.
    void BeginBuild();
    void EndBuild();
    bool building() const { return !builds_.empty(); }
    // Runs Start of every component waiting for it (a scene build does this before the first frame).
    void RunPendingStarts();

    // Scene switching (see SceneManager for the public face).
    void RequestScene(int index) { pendingScene_ = index; }
    int pendingScene() const { return pendingScene_; }

    // Stops everything; every object is destroyed (OnDisable, OnDestroy).
    void Shutdown();

    // Asks every system to drop the cached data nothing refers to any more.
    void ReleaseUnusedAssets();

    // The state of this engine's game (see Session); outlives every object of the engine.
    Session& session() { return session_; }

  private:
    friend class GameObject;
    friend class Component;
    friend class Transform;
    friend void Destroy(GameObject*, float);
    friend void Destroy(Component*);
    friend void DestroyImmediate(GameObject*);
    friend void DontDestroyOnLoad(GameObject*);

    GameObject* NewObject(const std::string& name, Transform* parent);
    void Born(GameObject* object);
    void ComponentAttached(Component* c);
    void SetLive(Component* c, bool live);
    void QueueStart(Component* c);
    void QueueDestroy(GameObject* object);
    void QueueDestroy(Component* component);
    void DestroyNow(GameObject* object);
    void DestroyComponentNow(Component* component);
    void RemoveFromLists(Component* c);
    void StopSequences(Component* c);
    void StartSequence(Component* owner, Coroutine sequence);
    // Resumes `e` up to its next wait, as the current sequence, and ends it if it finished or
    // was stopped from inside.
    void StepSequence(SequenceEntry* e);
    void DetachSequence(SequenceEntry* e);
    void FinishSequence(SequenceEntry* e);
    void ResumeSequences(bool endOfFrame);
    void RunInvokes();
    void RunDelayedDestroys();
    void FlushDestroys();
    void SwitchScene();
    void Compact();

    struct Call
    {
        Handle<Component> owner;
        std::function<void()> fn;
        double due = 0.0;
        bool realtime = false;
        int scheduledFrame = 0;
        bool cancelled = false;
    };
    struct DelayedDestroy
    {
        Handle<GameObject> object;
        double due = 0.0;
    };

    // First, so it is destroyed last: objects' OnDestroy may still read the session.
    Session session_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::size_t liveObjects_ = 0;
    bool objectsHaveHoles_ = false;
    std::vector<Component*> updaters_;
    std::vector<Component*> lateUpdaters_;
    bool updateListsHaveHoles_ = false;
    std::vector<Handle<Component>> pendingStarts_;
    std::vector<std::vector<GameObject*>> builds_;
    std::vector<std::unique_ptr<SequenceEntry>> sequences_;
    std::size_t deadSequences_ = 0;
    std::vector<Call> calls_;
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<Handle<GameObject>> destroyQueue_;
    std::vector<Handle<Component>> componentDestroyQueue_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::unordered_map<std::type_index, EngineSystem*> systemIndex_;
    std::function<void()> renderHook_;
    int pendingScene_ = -1;
    bool shuttingDown_ = false;
    Engine* previous_ = nullptr;
};

template <class T>
T* FindObjectOfType()
{
    T* found = nullptr;
    Engine::Current().FirstObject(
        [&](const GameObject& o)
        {
            if (!o.activeInHierarchy())
            {
                return false;
            }
            for (const auto& c : o.components())
            {
                if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && c->enabled())
                {
                    found = t;
                    return true;
                }
            }
            return false;
        });
    return found;
}

template <class T>
std::vector<T*> FindObjectsOfType()
{
    std::vector<T*> out;
    Engine::Current().ForEachObject([&](GameObject& o) {
        if (o.activeInHierarchy())
        {
            for (const auto& c : o.components())
            {
                if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && c->enabled())
                {
                    out.push_back(t);
                }
            }
        }
    });
    return out;
}

} // namespace mordane
