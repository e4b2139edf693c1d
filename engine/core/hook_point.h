#pragma once
// A hook point: a short list of callbacks a kit calls at one moment of its routine, so the game
// can add to what the kit does without the kit knowing the game. Handlers are added at start-up.
#include <functional>
#include <vector>

namespace mordane
{

template <class... Args>
class HookPoint
{
  public:
    using Handler = std::function<void(Args...)>;

    void Add(Handler handler) { handlers_.push_back(std::move(handler)); }
    void Clear() { handlers_.clear(); }
    bool empty() const { return handlers_.empty(); }

    // Handlers added while calling wait for the next call.
    void Call(Args... args) const
    {
        const std::size_t count = handlers_.size();
        for (std::size_t i = 0; i < count; ++i)
        {
            handlers_[i](args...);
        }
    }

  private:
    std::vector<Handler> handlers_;
};

// The same for a question: true when any handler answers true (all are asked).
template <class... Args>
class HookQuestion
{
  public:
    using Handler = std::function<bool(Args...)>;

    void Add(Handler handler) { handlers_.push_back(std::move(handler)); }
    void Clear() { handlers_.clear(); }
    bool empty() const { return handlers_.empty(); }

    bool Ask(Args... args) const
    {
        bool any = false;
        const std::size_t count = handlers_.size();
        for (std::size_t i = 0; i < count; ++i)
        {
            any = handlers_[i](args...) || any;
        }
        return any;
    }

  private:
    std::vector<Handler> handlers_;
};

} // namespace mordane
