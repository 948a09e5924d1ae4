#include <SDL.h>
#include <gtest/gtest.h>

namespace {

// Keeps SDL video and its OpenGL library loaded for the whole process: each RenderDevice starts
// and stops video itself, and unloading Mesa after every test would hide our own leaks among its.
class RenderCompTestEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        SDL_GL_LoadLibrary(nullptr);
    }
};

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new RenderCompTestEnvironment);

} // namespace

extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
