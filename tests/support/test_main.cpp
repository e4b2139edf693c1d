// The main of every unit-test binary: SDL's headless drivers and the source folder are set before
// any test runs (unless the caller set them), so a binary behaves the same run by hand or by CTest.
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("MORDANE_SOURCE_DIR", MORDANE_SOURCE_DIR, 0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
