#include <gtest/gtest.h>

#include <cstdlib>

// Tests draw off-screen and play sound into SDL's silent driver, however they are started.
int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
