// sfxgen renders every sound of the game from code, or checks the rendered files.
//   sfxgen OUT_DIR        writes OUT_DIR/sfx/*.ogg, OUT_DIR/stingers/*.ogg, OUT_DIR/music/*.ogg
//   sfxgen --check DIR    loads each of them with the engine and measures it; exits 1 if any fails
//   sfxgen --mix DIR      mixes the sounds that play together at their game volumes; exits 1 if any clash
#include "Catalogue.h"
#include "MixCheck.h"
#include "OggReader.h"
#include "OggWriter.h"
#include "SoundCheck.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <future>
#include <string>
#include <vector>

namespace {

using namespace sfxgen;

struct Written {
    std::string path;
    std::string error;
    double seconds = 0;
    std::size_t bytes = 0;
};

void Prepare(const SoundSpec& spec, std::vector<Mono>& channels) {
    for (Mono& ch : channels) {
        RemoveDc(ch);
        // A one-shot must still start and end at zero after the mean is taken out.
        if (!spec.loops)
            FadeEdges(ch, spec.rate, 0.001, 0.005);
    }
    float peak = 0;
    for (const Mono& ch : channels)
        peak = std::max(peak, Peak(ch));
    const double gain = peak > 0 ? DbToGain(spec.peakDb) / peak : 1.0;
    for (Mono& ch : channels)
        for (float& v : ch)
            v = static_cast<float>(v * gain);
}

// Encodes, measures the decoded peak (the codec moves it a little) and encodes once more with the level
// corrected, so the file's own peak is on target.
Written Render(const SoundSpec& spec, const std::filesystem::path& dir) {
    Written w;
    w.path = spec.path;
    const auto file = dir / spec.path;
    std::filesystem::create_directories(file.parent_path());
    std::vector<Mono> channels = spec.render();
    Prepare(spec, channels);
    for (int pass = 0; pass < 2; ++pass) {
        if (!WriteOgg(file.string(), spec.rate, channels, spec.quality, w.error))
            return w;
        DecodedSound d;
        if (!ReadOgg(file.string(), d, w.error))
            return w;
        float peak = 0;
        for (const Mono& ch : d.channels)
            peak = std::max(peak, Peak(ch));
        w.seconds = double(d.frames()) / d.rate;
        const double off = GainToDb(peak) - spec.peakDb;
        if (std::abs(off) < 0.05)
            break;
        const auto gain = static_cast<float>(DbToGain(-off));
        for (Mono& ch : channels)
            for (float& v : ch)
                v *= gain;
    }
    w.bytes = static_cast<std::size_t>(std::filesystem::file_size(file));
    return w;
}

int Generate(const std::filesystem::path& dir) {
    std::vector<std::future<Written>> jobs;
    for (const SoundSpec& spec : Catalogue())
        jobs.push_back(std::async(std::launch::async, Render, spec, dir));
    int failed = 0;
    for (auto& job : jobs) {
        const Written w = job.get();
        if (!w.error.empty()) {
            std::fprintf(stderr, "%s: %s\n", w.path.c_str(), w.error.c_str());
            ++failed;
            continue;
        }
        std::printf("%-24s %7.3f s %8.1f KB\n", w.path.c_str(), w.seconds, double(w.bytes) / 1024.0);
    }
    return failed ? 1 : 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--check")
        return sfxgen::CheckAll(argv[2]) ? 1 : 0;
    if (argc == 3 && std::string(argv[1]) == "--mix")
        return sfxgen::CheckMix(argv[2]) ? 1 : 0;
    if (argc == 2 && argv[1][0] != '-')
        return Generate(argv[1]);
    std::fprintf(stderr, "usage: sfxgen OUT_DIR | sfxgen --check DIR | sfxgen --mix DIR\n");
    return 2;
}
