#include "Catalogue.h"

#include "Effects.h"
#include "Music.h"
#include "Stingers.h"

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
        s.peakDb = -10;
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
        s.peakDb = -14;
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
