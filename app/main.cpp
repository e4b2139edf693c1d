#include "app/application.h"
#include "app/options.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace
{
// Fixed thresholds instead of the allocator's sliding ones: after the menus and a level build
// free their big blocks (glyph atlases, parsed layouts, the software renderer's scratch), the
// sliding thresholds would keep some 10 MB of freed memory resident for the rest of the run.
void KeepFreedMemoryFromStaying()
{
#if defined(__GLIBC__)
    constexpr int kMapBlocksFromBytes = 256 * 1024;
    constexpr int kTrimAboveBytes = 1024 * 1024;
    mallopt(M_MMAP_THRESHOLD, kMapBlocksFromBytes);
    mallopt(M_TRIM_THRESHOLD, kTrimAboveBytes);
#endif
}
} // namespace

int main(int argc, char** argv)
{
    KeepFreedMemoryFromStaying();
    mordane::Options options;
    const int early = mordane::ParseCommandLine(argc, argv, options);
    if (early >= 0)
    {
        return early;
    }
    return mordane::RunApplication(options);
}
