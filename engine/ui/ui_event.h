#pragma once
// A list of listeners a widget calls when something happens to it (a click, a new value).
// Listeners added while the list is being called wait for the next call; clearing the list from
// inside a listener stops the call there.
#include <cstdint>
#include <functional>
#include <vector>

namespace mordane
{

template <class... Args> class UiEvent
{
  public:
    using Listener = std::function<void(Args...)>;

    // An empty listener (a button built before its handler is known) is not kept.
    void AddListener(Listener listener)
    {
        if (listener)
        {
            listeners_.push_back(std::move(listener));
        }
    }
    void RemoveAllListeners()
    {
        listeners_.clear();
        ++generation_;
    }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }

    void Invoke(Args... args)
    {
        const std::size_t count = listeners_.size();
        const std::uint64_t generation = generation_;
        for (std::size_t i = 0; i < count && generation == generation_; ++i)
        {
            // A copy: the listener may add to the list, which may move the stored one.
            Listener call = listeners_[i];
            call(args...);
        }
    }

  private:
    std::vector<Listener> listeners_;
    std::uint64_t generation_ = 0;
};

} // namespace mordane
