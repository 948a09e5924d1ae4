#pragma once

#include <string>
#include <vector>

namespace engine {

// The wall-clock cost of drawn frames (draw and present), kept per scene so that a headless
// `--draw-all` run says what each screen costs: "Frame times (Game, software): 420 frames, median
// 3.10 ms, 90% 3.52 ms, slowest 5.01 ms; CPU median 3.02 ms, 90% 3.40 ms". The CPU time is the
// whole process's (llvmpipe's threads too): on a busy machine it still says how much work a frame
// is, where the wall clock also counts the time the process waited for a core. A script's `log` line starts a
// section of its scene, so one screen of a scene is measured apart: "Frame times (Game: shop, software):
// ...".
class FrameTimes {
public:
    // A frame of `scene` took `ms` (`cpuMs` of CPU time). A new scene name reports the previous
    // scene's frames first.
    void Add(const std::string& scene, double ms, double cpuMs);
    // Reports the frames so far; the next ones, until the scene changes, are the section `name`.
    void StartSection(std::string name);
    // Logs the current scene's frames (nothing when there are none) and starts over.
    void Report();
    void SetRendererName(std::string name) { renderer_ = std::move(name); }

private:
    std::string scene_;
    std::string section_;
    std::string renderer_;
    std::vector<double> ms_;
    std::vector<double> cpuMs_;
};

} // namespace engine
