#pragma once
// The local time as YYYYMMDD-HHMMSS, for the names of files the desktop game writes beside the
// player's own: F12's screenshots and a settings file moved aside. Sorts by time as text.
#include <string>

namespace mordane
{

std::string FileTimestamp();

} // namespace mordane
