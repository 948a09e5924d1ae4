// Input scripts: any text parses or is refused, and a parsed script plays frame by frame without
// crashing or holding more than a frame's worth of input.
#include "engine/app/InputScript.h"
#include "engine/input/Input.h"

#include "FuzzSupport.h"

namespace {
constexpr int kFrames = 3000;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSupport::QuietLog();
    engine::InputScript script;
    std::string error;
    if (!script.Parse(FuzzSupport::Text(data, size), error)) {
        return 0;
    }
    engine::InputScript::Hooks hooks;
    hooks.resolve = [](const std::string& name) -> std::optional<glm::vec2> {
        if (name.size() % 2)
            return std::nullopt;
        return glm::vec2(static_cast<float>(name.size()), 10);
    };
    hooks.log = [](const std::string&) {};
    hooks.focus = [](bool) {};
    engine::Input::Reset();
    for (int frame = 0; frame < kFrames && script.BeforeFrame(540, 960, hooks); ++frame) {
        engine::Input::BeginFrame();
        script.TakeScreenshotRequest();
    }
    engine::Input::Reset();
    return 0;
}
