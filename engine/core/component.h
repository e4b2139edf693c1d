#pragma once
// Base of every behaviour. The engine calls the lifecycle steps in this order, and each may rely
// on what the comment says exists at that moment.
#include "engine/core/coroutine.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"

#include <functional>
#include <string>
#include <vector>

namespace mordane
{

class GameObject;
class Transform;
class Collider;   // defined by the physics subsystem
struct Collision; // defined by the physics subsystem
struct SequenceEntry;

class Component : public Object
{
  public:
    ~Component() override;

    // Awake: the object exists and is active; siblings may not have woken yet. Once.
    virtual void Awake() {}
    // OnEnable: each time the component becomes enabled on an active object (may repeat).
    virtual void OnEnable() {}
    // Start: once, before the component's first Update; every object of the scene has woken.
    virtual void Start() {}
    // Update / LateUpdate: every frame while enabled; Time::deltaTime is already scaled.
    virtual void Update() {}
    virtual void LateUpdate() {}
    // OnDisable: when the component or its object stops being enabled, and before OnDestroy.
    virtual void OnDisable() {}
    // OnDestroy: the scene is still there; other objects may already be gone. Only after Awake.
    virtual void OnDestroy() {}

    // Physics callbacks, delivered to every enabled component of both objects.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& tag) const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, awake and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const { return live_; }

    template <class T>
    T* GetComponent() const;

    // Sequences: run at once up to the first wait; stopped with the object (destroy, deactivate).
    void StartCoroutine(Coroutine sequence);
    // Stops this component's sequences only.
    void StopAllCoroutines();
    int RunningCoroutines() const { return static_cast<int>(sequences_.size()); }

    // Scheduled calls in game time; they survive deactivation, not destruction.
    template <class T>
    void Invoke(void (T::*method)(), float seconds)
    {
        T* self = static_cast<T*>(this);
        ScheduleCall([self, method] { (self->*method)(); }, seconds, false);
    }
    void Invoke(std::function<void()> call, float seconds) { ScheduleCall(std::move(call), seconds, false); }
    // The same in real time (unaffected by the time scale).
    void InvokeRealtime(std::function<void()> call, float seconds) { ScheduleCall(std::move(call), seconds, true); }
    void CancelInvoke();
    bool IsInvoking() const;

    // A part of the UI (a UiBehaviour): the UI's walk over its objects asks this instead of
    // casting every component it passes.
    bool isUiPart() const { return uiPart_; }

  protected:
    Component() = default;
    explicit Component(bool uiPart) : uiPart_(uiPart) {}

  private:
    friend class GameObject;
    friend class Engine;

    void ScheduleCall(std::function<void()> call, float seconds, bool realtime);

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;     // OnEnable has run and OnDisable has not since
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyQueued_ = false;
    bool uiPart_ = false;
    bool wantsUpdate_ = false;
    bool wantsLateUpdate_ = false;
    int updateSlot_ = -1;
    int lateUpdateSlot_ = -1;
    std::vector<SequenceEntry*> sequences_;
};

} // namespace mordane
