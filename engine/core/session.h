#pragma once
// The state of one running game: the game state record, the hook tables the game registers on the
// kits, the enemies' registry, the static Instance handles. Each floor declares its own part as a
// plain default-constructed struct; the current engine's session makes a part on its first use,
// and a new engine starts with none, so nothing of one game (or one test) reaches the next.
#include "engine/core/handle.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace mordane
{

namespace detail
{
std::size_t NextSessionSlot();
// One slot number per part type, the same in every session.
template <class T> std::size_t SessionSlot()
{
    static const std::size_t slot = NextSessionSlot();
    return slot;
}
} // namespace detail

class Session
{
  public:
    Session() = default;
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // The current engine's session. There must be an engine.
    static Session& Current();
    // The current session's part T, made on first use.
    template <class T> static T& Get() { return Current().Part<T>(); }

    template <class T> T& Part()
    {
        const std::size_t slot = detail::SessionSlot<T>();
        if (slot >= parts_.size())
        {
            parts_.resize(slot + 1);
        }
        if (!parts_[slot])
        {
            parts_[slot] = std::make_unique<Holder<T>>();
            made_.push_back(slot);
        }
        return static_cast<Holder<T>*>(parts_[slot].get())->value;
    }

  private:
    struct PartBase
    {
        virtual ~PartBase() = default;
    };
    template <class T> struct Holder final : PartBase
    {
        T value{};
    };

    std::vector<std::unique_ptr<PartBase>> parts_; // by slot
    std::vector<std::size_t> made_;                // slots in the order they were made
};

// A component's static Instance handle (`GameManager::Instance`). The handle itself lives in the
// session, so a new game starts with every Instance empty.
template <class T> class InstanceHandle
{
  public:
    InstanceHandle& operator=(const Handle<T>& handle)
    {
        Slot() = handle;
        return *this;
    }
    T* Get() const { return Slot().Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { Slot().Reset(); }

  private:
    struct Part
    {
        Handle<T> handle;
    };
    static Handle<T>& Slot() { return Session::Get<Part>().handle; }
};

} // namespace mordane
