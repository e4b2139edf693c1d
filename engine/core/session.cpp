#include "engine/core/session.h"

#include "engine/core/engine.h"

#include <atomic>

namespace mordane
{

std::size_t detail::NextSessionSlot()
{
    static std::atomic<std::size_t> next{0};
    return next++;
}

Session::~Session()
{
    // Later parts may refer to earlier ones (a registry of hooks, say): undo in reverse.
    for (auto it = made_.rbegin(); it != made_.rend(); ++it)
    {
        parts_[*it].reset();
    }
}

Session& Session::Current()
{
    return Engine::Current().session();
}

} // namespace mordane
