#include "Catalogue.h"

#include "Effects.h"
#include "Music.h"
#include "Stingers.h"

#include <map>

namespace sfxgen {

namespace {

constexpr int kEffectRate = 22050;
constexpr int kMusicRate = 44100;

SoundSpec Effect(const std::string& name, Mono (*render)(int), double maxSeconds = 0.6,
                 double maxHighShare = 0.02) {
    SoundSpec s;
    s.path = "sfx/" + name + ".ogg";
    s.maxSeconds = maxSeconds;
    s.maxHighShare = maxHighShare;
    s.render = [render] { return std::vector<Mono>{render(kEffectRate)}; };
    return s;
}

// Sustained and tonal effects carry far more energy under the same peak than a click does, so they are
// set lower to sound about as loud as the others over the music (`sfxgen --mix` measures it); the alarm,
// which rings for as long as a level wants, lower still.
double EffectPeakDb(const std::string& path) {
    static const std::map<std::string, double> lower = {
        {"sfx/buzz.ogg", -12},  {"sfx/meow.ogg", -11.5}, {"sfx/coin.ogg", -11},
        {"sfx/ding.ogg", -9.5}, {"sfx/win.ogg", -9},     {"sfx/alarm.ogg", -14.5},
    };
    auto it = lower.find(path);
    return it == lower.end() ? -6.0 : it->second;
}

// The tracks differ in how dense they are, so each has its own peak to give all four about the same
// loudness (-29 dBFS RMS): switching between the menu and a level changes the tune, not the level.
double MusicPeakDb(const std::string& name) {
    static const std::map<std::string, double> peaks = {
        {"menu", -14},
        {"level1", -12.3},
        {"level2", -10.5},
        {"level3", -12},
    };
    auto it = peaks.find(name);
    return it == peaks.end() ? -14.0 : it->second;
}

} // namespace

std::vector<SoundSpec> Catalogue() {
    std::vector<SoundSpec> all = {
        Effect("click", Click),
        Effect("tap", Tap),
        Effect("pop", Pop),
        Effect("buzz", Buzz),
        Effect("whoosh", Whoosh),
        Effect("coin", Coin),
        Effect("ding", Ding),
        Effect("splash", Splash),
        Effect("snore", Snore),
        Effect("alarm", Alarm),
        Effect("meow", Meow),
        Effect("drawing", Drawing, 0.6, 0.05),
        Effect("firework", Firework, 2.0, 0.05),
        Effect("win", WinJingle, 1.7),
    };
    for (SoundSpec& s : all) {
        s.loops = s.path == "sfx/alarm.ogg" || s.path == "sfx/drawing.ogg";
        if (s.path == "sfx/win.ogg")
            s.minSeconds = 1.3;
        s.peakDb = EffectPeakDb(s.path);
    }
    for (const Stinger& st : Stingers()) {
        SoundSpec s;
        s.path = "stingers/" + st.track.name + ".ogg";
        s.kind = SoundKind::Stinger;
        s.rate = kMusicRate;
        s.channels = 2;
        s.minSeconds = 1.0;
        s.maxSeconds = 3.5;
        // Between the effects and the music: a stinger plays over the level music but under the effects.
        // The sustained "wah" of lose_1 is denser than the others, so it is set 2 dB lower to match them.
        s.peakDb = st.track.name == "lose_1" ? -12 : -10;
        s.quality = 0.3f;
        s.render = [st] {
            Stereo x = RenderOnce(st.track, kMusicRate, st.tailSeconds);
            return std::vector<Mono>{x.left, x.right};
        };
        all.push_back(s);
    }
    for (const Track& t : MusicTracks()) {
        SoundSpec s;
        s.path = "music/" + t.name + ".ogg";
        s.kind = SoundKind::Music;
        s.rate = kMusicRate;
        s.channels = 2;
        s.loops = true;
        s.minSeconds = 60;
        s.maxSeconds = 90;
        s.peakDb = MusicPeakDb(t.name);
        s.exactFrames = t.LoopFrames(kMusicRate);
        s.quality = 0.3f;
        s.render = [t] {
            Stereo x = RenderLoop(t, kMusicRate);
            return std::vector<Mono>{x.left, x.right};
        };
        all.push_back(s);
    }
    return all;
}

} // namespace sfxgen
