#pragma once
// How a secondary-network video show ended, as its result callback hears it.
namespace mordane
{

enum class ShowResult : unsigned char
{
    Finished, // watched to the end
    Skipped,  // closed early
    Failed,   // nothing was shown
};

} // namespace mordane
