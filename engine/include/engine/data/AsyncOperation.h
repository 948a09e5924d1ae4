#pragma once

namespace engine {

// A scene loading in the background. The scene takes over once it has loaded and
// allowSceneActivation is true.
struct AsyncOperation {
    bool allowSceneActivation = true;
    bool isDone = false;
    float progress = 0; // 0.9 once loaded and waiting for activation, 1 when done
};

} // namespace engine
