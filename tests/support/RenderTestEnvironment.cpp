#include <SDL.h>
#include <gtest/gtest.h>

namespace {

// Holds SDL video and its OpenGL library for the whole test process. Each RenderDevice still
// starts and stops video itself; without this, SDL would unload Mesa after every device, and the
// leak checker could no longer tell Mesa's process-lifetime allocations from ours.
class RenderTestEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        SDL_GL_LoadLibrary(nullptr); // kept until the process ends, so Mesa stays mapped
    }
};

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new RenderTestEnvironment);

} // namespace

// fontconfig keeps its parsed configuration for the life of the process.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
