#pragma once
// Which OpenGL the renderer asks for and how it reads what the driver gave. The desktop game runs
// on OpenGL 3.3 core; the same shaders also build for OpenGL ES 3.0 so a small-device build stays
// possible (and the tests check that they do).
#include <string>
#include <string_view>

namespace mordane
{

enum class GlApi
{
    Desktop, // OpenGL 3.3 core profile
    Es,      // OpenGL ES 3.0
};

// A size in drawable pixels.
struct PixelSize
{
    int width = 0;
    int height = 0;
};

struct GlVersion
{
    int major = 0;
    int minor = 0;
    bool es = false;

    bool AtLeast(int wantMajor, int wantMinor) const
    {
        return major > wantMajor || (major == wantMajor && minor >= wantMinor);
    }
};

// Reads a GL_VERSION string such as "4.5 (Core Profile) Mesa 22.3.6" or "OpenGL ES 3.2 Mesa".
// False when no "major.minor" can be found.
bool ParseGlVersion(std::string_view text, GlVersion& out);

// True when `found` is enough for `wanted` (3.3 desktop, 3.0 ES).
bool MeetsRequirement(GlApi wanted, const GlVersion& found);

// The one message shown when the context we need cannot be had. `found` is the driver's
// GL_VERSION of whatever context it would give, or empty when it gave none; `detail` is the
// renderer name or SDL's error text.
std::string MissingContextMessage(GlApi wanted, std::string_view found, std::string_view detail);

std::string_view RequirementName(GlApi api);

} // namespace mordane
