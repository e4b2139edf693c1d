/*
 * Formats the clock's local time in the call's own buffers, using localtime_r instead of
 * localtime's shared result.
 */
#include "app/desktop/file_stamp.h"

#include <ctime>

namespace mordane
{

std::string FileTimestamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &local);
    return buffer;
}

} // namespace mordane
