#pragma once
// What the console's commands may reach of the running app.
#include "app/frame_stats.h"
#include "app/options.h"

#include <functional>
#include <string>

namespace mordane
{

class PrefStore;

struct AppContext
{
    Options options;
    PrefStore* store = nullptr;
    FrameStats stats;
    // Writes the current frame as PNG; empty in headless runs. Returns an error text or "".
    std::function<std::string(const std::string& path)> screenshot;
};

} // namespace mordane
