#include "MixCheck.h"

#include "OggReader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

namespace sfxgen {

namespace {

constexpr int kRate = 44100;
constexpr double kMaxPeakDb = -1.0;
constexpr double kWindowSeconds = 0.3; // a layer's level: its loudest 300 ms
constexpr double kMaxMusicSpreadDb = 1.5;

// How far above the music a layer may stand, by what it is: a short effect may be well above it, a
// stinger sits between, and a sound that goes on for as long as the player acts stays close to it.
enum class Kind { Music, Effect, Stinger, Continuous };

double Allowance(Kind kind) {
    switch (kind) {
    case Kind::Effect:
        return 12.0;
    case Kind::Stinger:
        return 7.0;
    case Kind::Continuous:
        return 6.0;
    case Kind::Music:
        break;
    }
    return 0.0;
}

struct Layer {
    std::string file;
    Kind kind;
    double start = 0;   // seconds into the moment
    double volume = 1;  // the source volume the game plays it at
    double seconds = 0; // how long it sounds, looping; 0: the file once
};

// The game's default volumes, as the scenes set them (change both together): effects and music play at 1;
// the playlist's source (Game.json) sits under the effects, and the drawing source (SoundManager.audioDelete
// in Splash.json) is quieter still because it repeats for a whole stroke.
constexpr double kDrawingVolume = 0.5;
constexpr double kPlaylistVolume = 0.7;

struct Moment {
    std::string name;
    std::vector<Layer> layers;
    double seconds;
};

std::vector<Moment> Moments() {
    std::vector<Moment> moments;
    moments.push_back(
        {"menu, a button", {{"music/menu.ogg", Kind::Music}, {"sfx/click.ogg", Kind::Effect, 1.0}}, 3});
    for (const char* track : {"music/menu.ogg", "music/level1.ogg", "music/level2.ogg", "music/level3.ogg"}) {
        const std::string t = track;
        moments.push_back({"level start over " + t,
                           {{t, Kind::Music},
                            {"sfx/click.ogg", Kind::Effect, 0.0},
                            {"stingers/start_1.ogg", Kind::Stinger, 0.2, kPlaylistVolume},
                            {"sfx/tap.ogg", Kind::Effect, 1.5},
                            {"sfx/pop.ogg", Kind::Effect, 1.8}},
                           3.5});
        moments.push_back({"level sounds over " + t,
                           {{t, Kind::Music},
                            {"sfx/tap.ogg", Kind::Effect, 0.0},
                            {"sfx/whoosh.ogg", Kind::Effect, 0.5},
                            {"sfx/splash.ogg", Kind::Effect, 1.2},
                            {"sfx/buzz.ogg", Kind::Effect, 2.0},
                            {"sfx/meow.ogg", Kind::Effect, 2.8},
                            {"sfx/snore.ogg", Kind::Effect, 3.6},
                            {"sfx/coin.ogg", Kind::Effect, 4.4}},
                           5.2});
        moments.push_back(
            {"alarm over " + t, {{t, Kind::Music}, {"sfx/alarm.ogg", Kind::Continuous, 0.5, 1.0, 2.5}}, 3.5});
        moments.push_back({"drawing over " + t,
                           {{t, Kind::Music},
                            {"sfx/drawing.ogg", Kind::Continuous, 0.5, kDrawingVolume, 3.0},
                            {"sfx/ding.ogg", Kind::Effect, 3.5}},
                           4.5});
        // The win track starts with the win; the jingle and the fireworks come with the confetti 2 s later.
        moments.push_back({"win over " + t,
                           {{t, Kind::Music},
                            {"stingers/win_1.ogg", Kind::Stinger, 0.0, kPlaylistVolume},
                            {"sfx/win.ogg", Kind::Effect, 2.0},
                            {"sfx/firework.ogg", Kind::Effect, 2.0},
                            {"sfx/coin.ogg", Kind::Effect, 4.0},
                            {"sfx/click.ogg", Kind::Effect, 4.5}},
                           5.0});
        moments.push_back({"loss over " + t,
                           {{t, Kind::Music},
                            {"sfx/buzz.ogg", Kind::Effect, 0.0},
                            {"stingers/lose_1.ogg", Kind::Stinger, 0.3, kPlaylistVolume},
                            {"stingers/lose_2.ogg", Kind::Stinger, 3.0, kPlaylistVolume}},
                           5.5});
    }
    return moments;
}

double Db(double gain) {
    return gain > 0 ? 20.0 * std::log10(gain) : -200.0;
}

// The sound at `seconds` into the file (linear between samples), wrapping when it loops.
float SampleAt(const DecodedSound& s, std::size_t channel, double seconds, bool loop) {
    const Mono& x = s.channels[std::min(channel, s.channels.size() - 1)];
    double pos = seconds * s.rate;
    if (loop)
        pos = std::fmod(pos, double(x.size()));
    const auto i = static_cast<std::size_t>(pos);
    if (pos < 0 || i + 1 >= x.size())
        return i < x.size() ? x[i] : 0.0f;
    const double f = pos - double(i);
    return static_cast<float>(x[i] * (1.0 - f) + x[i + 1] * f);
}

// One layer alone, at its volume, over the moment (both sides).
Stereo Render(const Layer& layer, const DecodedSound& s, double momentSeconds, double musicOffset) {
    const auto frames = static_cast<std::size_t>(momentSeconds * kRate);
    Stereo out(frames);
    const double length = double(s.frames()) / s.rate;
    const double sounds =
        layer.kind == Kind::Music ? momentSeconds : (layer.seconds > 0 ? layer.seconds : length);
    const bool loop = layer.kind == Kind::Music || layer.seconds > 0;
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = double(i) / kRate - layer.start;
        if (t < 0 || t >= sounds)
            continue;
        const double at = layer.kind == Kind::Music ? t + musicOffset : t;
        out.left[i] = static_cast<float>(layer.volume * SampleAt(s, 0, at, loop));
        out.right[i] = static_cast<float>(layer.volume * SampleAt(s, 1, at, loop));
    }
    return out;
}

double LoudestWindowRms(const Stereo& x) {
    const auto window = static_cast<std::size_t>(kWindowSeconds * kRate);
    std::vector<double> power(x.frames() + 1, 0.0);
    for (std::size_t i = 0; i < x.frames(); ++i)
        power[i + 1] = power[i] + 0.5 * (double(x.left[i]) * x.left[i] + double(x.right[i]) * x.right[i]);
    double best = 0;
    for (std::size_t i = 0; i + window <= x.frames(); i += window / 4)
        best = std::max(best, (power[i + window] - power[i]) / double(window));
    return std::sqrt(best);
}

double Rms(const Stereo& x) {
    double sum = 0;
    for (std::size_t i = 0; i < x.frames(); ++i)
        sum += 0.5 * (double(x.left[i]) * x.left[i] + double(x.right[i]) * x.right[i]);
    return x.frames() ? std::sqrt(sum / double(x.frames())) : 0.0;
}

// The music switches between the menu track and a level track with a short fade: their loudness must
// match, or the switch sounds like a volume jump. Returns 1 when the tracks are too far apart.
int CheckMusicSpread(const std::map<std::string, DecodedSound>& sounds) {
    double quietest = 0, loudest = -200;
    for (const auto& [file, sound] : sounds) {
        if (file.rfind("music/", 0) != 0)
            continue;
        Stereo x(0);
        x.left = sound.channels[0];
        x.right = sound.channels[std::min<std::size_t>(1, sound.channels.size() - 1)];
        const double db = Db(Rms(x));
        std::printf("%-34s %-22s %8.1f\n", "music loudness (RMS)", file.c_str(), db);
        quietest = std::min(quietest, db);
        loudest = std::max(loudest, db);
    }
    const bool ok = loudest - quietest <= kMaxMusicSpreadDb;
    std::printf("%-34s %-22s %8.1f %8s %8.1f  %s\n\n", "", "(spread)", loudest - quietest, "",
                kMaxMusicSpreadDb, ok ? "ok" : "FAILED");
    return ok ? 0 : 1;
}

} // namespace

int CheckMix(const std::string& dir) {
    std::map<std::string, DecodedSound> sounds;
    int failed = 0;
    // Levels in dBFS: the music's RMS over the moment, each other layer's loudest 300 ms; "over" is the
    // difference, "allowed" its limit.
    std::printf("%-34s %-22s %8s %8s %8s  result\n", "moment", "layer", "level", "over", "allowed");
    for (const Moment& m : Moments()) {
        std::vector<std::string> problems;
        double worstPeak = 0, musicRms = 0;
        std::vector<double> levels(m.layers.size(), 0.0);
        // The music is heard from several places in the track, so the sum meets its loud and quiet bars.
        for (double offset : {0.0, 16.0, 32.0, 48.0}) {
            Stereo sum(static_cast<std::size_t>(m.seconds * kRate));
            for (std::size_t l = 0; l < m.layers.size(); ++l) {
                const Layer& layer = m.layers[l];
                auto [it, fresh] = sounds.try_emplace(layer.file);
                std::string error;
                if (fresh && !ReadOgg(dir + "/" + layer.file, it->second, error)) {
                    std::fprintf(stderr, "%s: %s\n", layer.file.c_str(), error.c_str());
                    return 1;
                }
                const Stereo part = Render(layer, it->second, m.seconds, offset);
                if (layer.kind == Kind::Music)
                    musicRms = std::max(musicRms, Rms(part));
                levels[l] = std::max(levels[l], LoudestWindowRms(part));
                for (std::size_t i = 0; i < sum.frames(); ++i) {
                    sum.left[i] += part.left[i];
                    sum.right[i] += part.right[i];
                }
            }
            worstPeak = std::max({worstPeak, double(Peak(sum.left)), double(Peak(sum.right))});
        }
        if (Db(worstPeak) > kMaxPeakDb)
            problems.push_back("the sum peaks at " + std::to_string(Db(worstPeak)) + " dBFS");
        for (std::size_t l = 0; l < m.layers.size(); ++l) {
            const Layer& layer = m.layers[l];
            const double over = Db(levels[l]) - Db(musicRms);
            const bool music = layer.kind == Kind::Music;
            const bool loud = !music && over > Allowance(layer.kind);
            if (loud)
                problems.push_back(layer.file + " stands out");
            const char* moment = l == 0 ? m.name.c_str() : "";
            if (music)
                std::printf("%-34s %-22s %8.1f\n", moment, layer.file.c_str(), Db(musicRms));
            else
                std::printf("%-34s %-22s %8.1f %8.1f %8.1f  %s\n", moment, layer.file.c_str(), Db(levels[l]),
                            over, Allowance(layer.kind), loud ? "too loud" : "");
        }
        std::printf("%-34s %-22s %8.1f %8s %8s  %s\n\n", "", "(sum peak)", Db(worstPeak), "", "",
                    problems.empty() ? "ok" : "FAILED");
        if (!problems.empty())
            ++failed;
    }
    failed += CheckMusicSpread(sounds);
    std::printf("%d of %zu checks failed\n", failed, Moments().size() + 1);
    return failed;
}

} // namespace sfxgen
