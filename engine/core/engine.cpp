/*
 * Runs the game loop and decides when each object, component, sequence and scheduled call gets its
 * turn. New objects become born at once or when the outermost build closes; going live queues a
 * component for Start, and Frame then drives the updates. Nearly all of it can run user callbacks
 * that create or destroy things, so loops use indices, swapped-out batches or handles resolved
 * again at each step. For the same reason removal leaves null holes in the lists, and Compact
 * closes them once no pass is walking them. Destruction and scene switches asked for during a
 * frame wait for its end.
 */
#include "engine/core/engine.h"

#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/log/log.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace mordane
{
namespace
{
Engine* gCurrent = nullptr;
// Waits due within this much of now end on this frame: sums of 1/60 s steps are not exact.
constexpr double kDueSlack = 1e-6;
} // namespace

// The engine being replaced is saved before gCurrent changes, so engines nest like a stack and
// must be destroyed in reverse order of creation.
Engine::Engine() : previous_(gCurrent)
{
    gCurrent = this;
    Time::Reset();
    SceneManager::ResetActive();
}

Engine::~Engine()
{
    // Must come before gCurrent is restored: the OnDisable and OnDestroy callbacks it runs may ask
    // for Engine::Current() and need this engine.
    Shutdown();
    gCurrent = previous_;
}

Engine& Engine::Current()
{
    assert(gCurrent != nullptr && "no engine: create an Engine first");
    return *gCurrent;
}

bool Engine::HasCurrent() { return gCurrent != nullptr; }

// ---- objects and the lifecycle ----

GameObject* Engine::NewObject(const std::string& name, Transform* parent)
{
    auto owned = std::unique_ptr<GameObject>(new GameObject());
    GameObject* o = owned.get();
    o->name = name;
    o->slot_ = objects_.size();
    objects_.push_back(std::move(owned));
    ++liveObjects_;
    auto transform = std::unique_ptr<Transform>(new Transform());
    o->transform_ = transform.get();
    o->Attach(std::move(transform));
    if (parent != nullptr)
    {
        o->transform_->SetParent(parent, false);
    }
    // During a build the object only joins the innermost batch. It stays unborn, so
    // ComponentAttached does not wake its components until EndBuild.
    if (!builds_.empty())
    {
        builds_.back().push_back(o);
    }
    else
    {
        Born(o);
    }
    return o;
}

// A root counts its missing parent as active. From the moment born_ is set, a component attached
// while the object is active wakes immediately.
void Engine::Born(GameObject* o)
{
    o->born_ = true;
    Transform* parent = o->transform_->parent();
    o->RefreshActive(parent == nullptr || parent->gameObject().activeInHierarchy());
}

// Registers the component for updates even if it is disabled, since Frame checks live_ and
// started_ itself. The stored slot lets RemoveFromLists find the entry without a search.
void Engine::ComponentAttached(Component* c)
{
    if (c->wantsUpdate_)
    {
        c->updateSlot_ = static_cast<int>(updaters_.size());
        updaters_.push_back(c);
    }
    if (c->wantsLateUpdate_)
    {
        c->lateUpdateSlot_ = static_cast<int>(lateUpdaters_.size());
        lateUpdaters_.push_back(c);
    }
    GameObject& o = *c->owner_;
    if (o.born_ && o.activeInHierarchy_ && dynamic_cast<Transform*>(c) == nullptr)
    {
        c->awoken_ = true;
        c->Awake();
        // Checked afresh because Awake may have disabled the component, deactivated or destroyed
        // its object, or already made it live.
        if (c->enabled_ && o.activeInHierarchy_ && !c->live_ && !c->destroyQueued_)
        {
            SetLive(c, true);
        }
    }
}

void Engine::SetLive(Component* c, bool live)
{
    if (c->live_ == live)
    {
        return;
    }
    // The flag changes before the callback, so a nested call asking for the same state returns
    // early instead of running OnEnable or OnDisable twice.
    c->live_ = live;
    if (live)
    {
        QueueStart(c);
        c->OnEnable();
    }
    else
    {
        c->OnDisable();
    }
}

// Keeps at most one queue entry per component, however often it is toggled before its Start.
void Engine::QueueStart(Component* c)
{
    if (!c->started_ && !c->startQueued_)
    {
        c->startQueued_ = true;
        pendingStarts_.emplace_back(c);
    }
}

void Engine::RunPendingStarts()
{
    // Starts may create objects whose components want Start too: they run in this same pass,
    // so every component has started before its first Update.
    while (!pendingStarts_.empty())
    {
        std::vector<Handle<Component>> batch;
        batch.swap(pendingStarts_);
        for (const auto& h : batch)
        {
            Component* c = h.Get();
            if (c == nullptr)
            {
                continue;
            }
            // Cleared even when Start is skipped: a component disabled while waiting loses its
            // place here, and SetLive can queue it again when it is next enabled.
            c->startQueued_ = false;
            if (c->live_ && !c->started_)
            {
                // Set before the call, so a component that disables and enables itself inside
                // Start is not queued a second time.
                c->started_ = true;
                c->Start();
            }
        }
    }
}

void Engine::BeginBuild() { builds_.emplace_back(); }

void Engine::EndBuild()
{
    assert(!builds_.empty());
    std::vector<GameObject*> batch = std::move(builds_.back());
    // The batch leaves the stack before anything wakes. Objects created by an Awake then see no
    // open build and are born at once, rather than joining a batch already being processed.
    builds_.pop_back();
    if (!builds_.empty())
    {
        // A template built inside another build wakes with the outer one.
        auto& outer = builds_.back();
        outer.insert(outer.end(), batch.begin(), batch.end());
        return;
    }
    // Handles, not pointers, because one object's Awake may destroy another object of the batch.
    std::vector<Handle<GameObject>> handles(batch.begin(), batch.end());
    for (const auto& h : handles)
    {
        if (GameObject* o = h.Get(); o != nullptr && !o->born_)
        {
            Born(o);
        }
    }
}

// ---- destruction ----

void Engine::QueueDestroy(GameObject* o)
{
    if (o->destroyQueued_)
    {
        return;
    }
    o->destroyQueued_ = true;
    destroyQueue_.emplace_back(o);
}

// Leaves destroyQueued_ unset on purpose: DestroyComponentNow reads that flag to decide whether
// OnDestroy is still owed. A component queued twice is harmless, as its second handle resolves to
// null. A Transform cannot be removed separately from its object.
void Engine::QueueDestroy(Component* c)
{
    if (c->destroyQueued_ || dynamic_cast<Transform*>(c) != nullptr)
    {
        return;
    }
    componentDestroyQueue_.emplace_back(c);
}

namespace
{
void CollectSubtree(GameObject& o, std::vector<GameObject*>& out)
{
    out.push_back(&o);
    for (Transform* child : o.transform().children())
    {
        CollectSubtree(child->gameObject(), out);
    }
}
} // namespace

// Works in phases over the whole subtree: mark, disable, OnDestroy, unlink, free. No memory of the
// subtree is released by this call until the callbacks are done, so a child's OnDestroy can still
// reach its parent. Handles are resolved again in each phase because a callback may itself destroy
// part of the subtree.
void Engine::DestroyNow(GameObject* root)
{
    std::vector<GameObject*> subtree;
    CollectSubtree(*root, subtree);
    std::vector<Handle<GameObject>> handles(subtree.begin(), subtree.end());
    for (GameObject* o : subtree)
    {
        // Marked up front, so a callback that queues one of these objects for destruction is
        // ignored by QueueDestroy.
        o->destroyQueued_ = true;
    }
    // OnDisable, then OnDestroy, for every component of the subtree, parents first.
    for (const auto& h : handles)
    {
        if (GameObject* o = h.Get())
        {
            // The size is read on each turn and access is by index, because a callback may add a
            // component and make the vector reallocate.
            for (std::size_t i = 0; i < o->components_.size(); ++i)
            {
                Component* c = o->components_[i].get();
                if (c->live_)
                {
                    SetLive(c, false);
                }
                StopSequences(c);
            }
        }
    }
    for (const auto& h : handles)
    {
        if (GameObject* o = h.Get())
        {
            for (std::size_t i = 0; i < o->components_.size(); ++i)
            {
                Component* c = o->components_[i].get();
                // A second stop, for sequences that another component's OnDisable started here
                // after the first loop had passed.
                StopSequences(c);
                if (c->awoken_ && !c->destroyQueued_)
                {
                    // Set before OnDestroy so that a nested destruction does not call it again,
                    // and so that StartSequence refuses new sequences on this component.
                    c->destroyQueued_ = true;
                    c->OnDestroy();
                }
                c->destroyQueued_ = true;
            }
        }
    }
    // Only the root needs unlinking, since its parent survives and would otherwise keep a pointer
    // to a freed Transform. Links inside the subtree go with it.
    if (GameObject* r = handles.front().Get())
    {
        if (Transform* parent = r->transform_->parent())
        {
            auto& siblings = parent->children_;
            siblings.erase(std::remove(siblings.begin(), siblings.end(), r->transform_), siblings.end());
            r->transform_->parent_ = nullptr;
        }
    }
    for (const auto& h : handles)
    {
        GameObject* o = h.Get();
        if (o == nullptr)
        {
            continue;
        }
        for (auto& c : o->components_)
        {
            RemoveFromLists(c.get());
        }
        o->transform_->children_.clear();
        const std::size_t slot = o->slot_;
        // The slot becomes null instead of being erased, which keeps the slot_ of later objects
        // correct until Compact renumbers them.
        objects_[slot].reset();
        objectsHaveHoles_ = true;
        --liveObjects_;
    }
}

// The single-component form of DestroyNow, in the same order. The final erase frees the component,
// so the caller must not use the pointer afterwards.
void Engine::DestroyComponentNow(Component* c)
{
    if (c->live_)
    {
        SetLive(c, false);
    }
    StopSequences(c);
    if (c->awoken_ && !c->destroyQueued_)
    {
        c->destroyQueued_ = true;
        c->OnDestroy();
    }
    c->destroyQueued_ = true;
    RemoveFromLists(c);
    auto& list = c->owner_->components_;
    list.erase(std::remove_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; }), list.end());
}

// Blanks the entries rather than erasing them: Frame may be walking these lists by index, and a
// shift would make it skip a component.
void Engine::RemoveFromLists(Component* c)
{
    if (c->updateSlot_ >= 0)
    {
        updaters_[static_cast<std::size_t>(c->updateSlot_)] = nullptr;
        c->updateSlot_ = -1;
        updateListsHaveHoles_ = true;
    }
    if (c->lateUpdateSlot_ >= 0)
    {
        lateUpdaters_[static_cast<std::size_t>(c->lateUpdateSlot_)] = nullptr;
        c->lateUpdateSlot_ = -1;
        updateListsHaveHoles_ = true;
    }
}

void Engine::FlushDestroys()
{
    // OnDestroy may destroy more: keep going until nothing is queued.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty())
    {
        // Swapped out so that callbacks can fill the queues safely; the outer loop picks up what
        // they add. Components go before objects, and handles to anything already gone are passed
        // over.
        std::vector<Handle<Component>> components;
        components.swap(componentDestroyQueue_);
        for (const auto& h : components)
        {
            if (Component* c = h.Get())
            {
                DestroyComponentNow(c);
            }
        }
        std::vector<Handle<GameObject>> objects;
        objects.swap(destroyQueue_);
        for (const auto& h : objects)
        {
            if (GameObject* o = h.Get())
            {
                DestroyNow(o);
            }
        }
    }
}

// Only moves due objects to the destroy queue. They are freed by FlushDestroys at the end of the
// frame, so they can still receive LateUpdate on this one.
void Engine::RunDelayedDestroys()
{
    if (delayedDestroys_.empty())
    {
        return;
    }
    const double now = Time::timeExact + kDueSlack;
    for (auto& d : delayedDestroys_)
    {
        if (d.due <= now)
        {
            if (GameObject* o = d.object.Get())
            {
                QueueDestroy(o);
            }
            d.object.Reset();
        }
    }
    std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return !d.object; });
}

// ---- sequences and scheduled calls ----

void Engine::StartSequence(Component* owner, Coroutine sequence)
{
    if (!sequence.valid())
    {
        return;
    }
    // On refusal the Coroutine parameter still owns the frame and frees it on return. None of its
    // body has run, because a sequence starts suspended.
    if (!owner->owner_->activeInHierarchy() || owner->destroyQueued_)
    {
        Log::Warning("sequence not started: \"" + owner->owner_->name + "\" is inactive or destroyed");
        return;
    }
    auto entry = std::make_unique<SequenceEntry>();
    entry->root = sequence.Release();
    entry->state.top = entry->root;
    entry->owner = owner;
    entry->ownerSlot = owner->sequences_.size();
    // This pointer stays valid when sequences_ grows, because the vector holds unique_ptrs and
    // only those move.
    SequenceEntry* e = entry.get();
    owner->sequences_.push_back(e);
    sequences_.push_back(std::move(entry));
    // A sequence runs at once up to its first wait.
    StepSequence(e);
}

void Engine::StepSequence(SequenceEntry* e)
{
    // A sequence may start another from inside its step: the outer one is current again after.
    SequenceState*& current = detail::CurrentSequence();
    SequenceState* previous = current;
    current = &e->state;
    e->running = true;
    e->state.top.resume();
    e->running = false;
    current = previous;
    // Tests root, not top: an awaited inner sequence may finish while the outer one goes on. A
    // stop requested during the step is carried out here, now that the coroutine is suspended and
    // may be destroyed.
    if (e->root.done() || e->stopRequested)
    {
        FinishSequence(e);
    }
}

// Removes by moving the last entry into the gap: taking A out of [A, B, C] gives [C, B], with C's
// ownerSlot now 0. Does nothing if the entry is already detached.
void Engine::DetachSequence(SequenceEntry* e)
{
    if (Component* owner = e->owner)
    {
        auto& list = owner->sequences_;
        SequenceEntry* last = list.back();
        list[e->ownerSlot] = last;
        last->ownerSlot = e->ownerSlot;
        list.pop_back();
        e->owner = nullptr;
    }
}

// Frees the coroutine but leaves the entry with an empty root, since ResumeSequences may be
// indexing the list. Compact drops it later, using deadSequences_ to judge when.
void Engine::FinishSequence(SequenceEntry* e)
{
    DetachSequence(e);
    if (e->root)
    {
        e->root.destroy();
        e->root = {};
        ++deadSequences_;
    }
}

void Engine::StopSequences(Component* c)
{
    while (!c->sequences_.empty())
    {
        SequenceEntry* e = c->sequences_.back();
        // Destroying a coroutine that is not suspended is undefined behaviour, so a running one is
        // only detached and flagged, and StepSequence ends it. Both branches shorten the list,
        // which is what ends this loop.
        if (e->running)
        {
            // Stopped from inside its own step: it ends at its next wait.
            DetachSequence(e);
            e->stopRequested = true;
        }
        else
        {
            FinishSequence(e);
        }
    }
}

void Engine::ResumeSequences(bool endOfFrame)
{
    // Sequences started during this pass already ran up to their first wait: not visited again.
    const std::size_t count = sequences_.size();
    const int frame = Time::frameCount;
    const double gameNow = Time::timeExact + kDueSlack;
    const double realNow = Time::realtimeExact + kDueSlack;
    for (std::size_t i = 0; i < count; ++i)
    {
        SequenceEntry* e = sequences_[i].get();
        if (!e->root || e->running)
        {
            continue;
        }
        const SequenceState& s = e->state;
        bool due = false;
        // No frame check in this pass: a sequence that began waiting for the end of this frame
        // resumes in this same frame. In the other pass an entry with suspendedFrame 10 is first
        // considered on frame 11, so even a zero-second wait costs a frame.
        if (endOfFrame)
        {
            due = s.wait == WaitKind::EndOfFrame;
        }
        else if (s.suspendedFrame < frame)
        {
            switch (s.wait)
            {
            case WaitKind::NextFrame: due = true; break;
            case WaitKind::GameTime: due = s.until <= gameNow; break;
            case WaitKind::RealTime: due = s.until <= realNow; break;
            case WaitKind::EndOfFrame: due = false; break;
            }
        }
        if (!due)
        {
            continue;
        }
        StepSequence(e);
    }
}

// Runs each due call once. A call is dropped when its owner has been destroyed, but an inactive
// owner does not hold it back. Entries are only flagged during the loop, so the indices hold until
// the erase at the end.
void Engine::RunInvokes()
{
    if (calls_.empty())
    {
        return;
    }
    // Calls scheduled from inside a call wait at least until the next frame.
    const std::size_t count = calls_.size();
    const int frame = Time::frameCount;
    for (std::size_t i = 0; i < count; ++i)
    {
        Call& call = calls_[i];
        if (call.cancelled)
        {
            continue;
        }
        if (!call.owner)
        {
            call.cancelled = true;
            continue;
        }
        const double now = (call.realtime ? Time::realtimeExact : Time::timeExact) + kDueSlack;
        if (call.scheduledFrame >= frame || call.due > now)
        {
            continue;
        }
        call.cancelled = true;
        std::function<void()> fn = std::move(call.fn);
        fn(); // may push to calls_: `call` is not touched after this
    }
    std::erase_if(calls_, [](const Call& c) { return c.cancelled; });
}

// ---- the frame ----

void Engine::Frame(float realSeconds)
{
    Time::unscaledDeltaTime = realSeconds;
    Time::deltaTime = realSeconds * Time::timeScale;
    // Time is summed in double and then copied to the float fields, because a float total would
    // lose small steps as it grows.
    Time::timeExact += static_cast<double>(realSeconds) * static_cast<double>(Time::timeScale);
    Time::time = static_cast<float>(Time::timeExact);
    Time::realtimeExact += static_cast<double>(realSeconds);
    Time::unscaledTime = Time::realtimeSinceStartup = static_cast<float>(Time::realtimeExact);
    // Advanced before any system or callback runs, so the frame comparisons in RunInvokes and
    // ResumeSequences see one number throughout the frame.
    ++Time::frameCount;

    for (std::size_t i = 0; i < systems_.size(); ++i)
    {
        systems_[i]->BeginFrame();
    }
    for (std::size_t i = 0; i < systems_.size(); ++i)
    {
        systems_[i]->Physics(Time::deltaTime);
    }
    RunPendingStarts();

    // Components added during a pass start next frame; removed ones are skipped.
    const std::size_t updateCount = updaters_.size();
    for (std::size_t i = 0; i < updateCount; ++i)
    {
        Component* c = updaters_[i];
        if (c != nullptr && c->live_ && c->started_)
        {
            c->Update();
        }
    }
    // Objects whose time is up are queued first, then calls run, then sequences resume, all
    // between Update and LateUpdate. LateUpdate therefore sees their results.
    RunDelayedDestroys();
    RunInvokes();
    ResumeSequences(false);
    const std::size_t lateCount = lateUpdaters_.size();
    for (std::size_t i = 0; i < lateCount; ++i)
    {
        Component* c = lateUpdaters_[i];
        if (c != nullptr && c->live_ && c->started_)
        {
            c->LateUpdate();
        }
    }
    if (renderHook_)
    {
        renderHook_();
    }
    ResumeSequences(true);
    for (std::size_t i = 0; i < systems_.size(); ++i)
    {
        systems_[i]->EndFrame();
    }
    // Objects destroyed through the queue stay valid up to this point, through rendering and the
    // systems' EndFrame. The scene switch follows, with Compact last, when the passes above are
    // over.
    FlushDestroys();
    if (pendingScene_ >= 0)
    {
        SwitchScene();
    }
    Compact();
}

void Engine::Advance(float seconds, float step)
{
    // Rounds because the quotient can fall just short: 1 second at a float step of 1/60 gives
    // about 59.999997, which truncation would turn into 59 frames instead of 60. The step must not
    // be zero.
    const auto frames = static_cast<int>(std::llround(static_cast<double>(seconds) / step));
    Frames(frames, step);
}

void Engine::Frames(int count, float step)
{
    for (int i = 0; i < count; ++i)
    {
        Frame(step);
    }
}

void Engine::SwitchScene()
{
    const int index = pendingScene_;
    // Cleared first, so a scene requested by a callback during the teardown is kept for a later
    // frame instead of being wiped.
    pendingScene_ = -1;
    std::vector<Handle<GameObject>> roots;
    ForEachObject([&](GameObject& o) {
        // Only a root's keepOnLoad_ is looked at. A kept root keeps its whole subtree, and a flag
        // on a child does not save it from its root's destruction. Roots are gathered first
        // because objects must not be destroyed inside ForEachObject.
        if (o.transform().parent() == nullptr && !o.keepOnLoad_)
        {
            roots.emplace_back(&o);
        }
    });
    for (const auto& h : roots)
    {
        if (GameObject* o = h.Get())
        {
            DestroyNow(o);
        }
    }
    // Finishes what the OnDestroy callbacks queued before the systems are told that the scene is
    // gone.
    FlushDestroys();
    for (std::size_t i = 0; i < systems_.size(); ++i)
    {
        systems_[i]->SceneUnloaded();
    }
    Compact();
    SceneManager::BuildNow(index);
}

// Closes the holes and renumbers the stored slots: [A, null, C] becomes [A, C], and C's slot goes
// from 2 to 1. Order is preserved, so creation order still holds. Must not run while one of these
// lists is being walked.
void Engine::Compact()
{
    if (objectsHaveHoles_)
    {
        std::erase_if(objects_, [](const auto& o) { return o == nullptr; });
        for (std::size_t i = 0; i < objects_.size(); ++i)
        {
            objects_[i]->slot_ = i;
        }
        objectsHaveHoles_ = false;
    }
    if (updateListsHaveHoles_)
    {
        std::erase(updaters_, nullptr);
        for (std::size_t i = 0; i < updaters_.size(); ++i)
        {
            updaters_[i]->updateSlot_ = static_cast<int>(i);
        }
        std::erase(lateUpdaters_, nullptr);
        for (std::size_t i = 0; i < lateUpdaters_.size(); ++i)
        {
            lateUpdaters_[i]->lateUpdateSlot_ = static_cast<int>(i);
        }
        updateListsHaveHoles_ = false;
    }
    // Dead entries are swept only when they pass 64 or a quarter of the list, to spread the cost.
    // With 10 entries, 2 dead ones stay (8 is not above 10) and 3 trigger the sweep (12 is).
    if (deadSequences_ > 64 || (deadSequences_ > 0 && deadSequences_ * 4 > sequences_.size()))
    {
        std::erase_if(sequences_, [](const auto& e) { return !e->root; });
        deadSequences_ = 0;
    }
}

void Engine::ReleaseUnusedAssets()
{
    for (std::size_t i = 0; i < systems_.size(); ++i)
    {
        systems_[i]->ReleaseUnusedAssets();
    }
}

void Engine::Shutdown()
{
    // The destructor calls this again after an explicit Shutdown, and a callback may call it
    // during one; both return here.
    if (shuttingDown_)
    {
        return;
    }
    shuttingDown_ = true;
    std::vector<Handle<GameObject>> roots;
    ForEachObject([&](GameObject& o) {
        // Unlike SwitchScene, this takes the roots marked keepOnLoad_ too.
        if (o.transform().parent() == nullptr)
        {
            roots.emplace_back(&o);
        }
    });
    for (const auto& h : roots)
    {
        if (GameObject* o = h.Get())
        {
            DestroyNow(o);
        }
    }
    FlushDestroys();
    objects_.clear();
    for (auto& e : sequences_)
    {
        if (e->root)
        {
            // The entry holds a bare coroutine handle, so clearing the vector alone would leak the
            // frame.
            e->root.destroy();
            e->root = {};
        }
    }
    sequences_.clear();
    calls_.clear();
    // Systems go in reverse order of being added, so a later one can still use an earlier one
    // while it is destroyed.
    while (!systems_.empty())
    {
        systems_.pop_back();
    }
    systemIndex_.clear();
}

} // namespace mordane
