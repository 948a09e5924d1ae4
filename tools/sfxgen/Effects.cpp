#include "Effects.h"

#include "Voices.h"

#include <algorithm>
#include <cmath>

namespace sfxgen {

namespace {

std::size_t At(double seconds, int rate) {
    return static_cast<std::size_t>(seconds * rate);
}

double Onset(double t, double attack) {
    return t >= attack ? 1.0 : 0.5 - 0.5 * std::cos(kPi * t / attack);
}

// Cuts to `seconds` and lets the end fall to zero over `fade` seconds.
void Trim(Mono& x, int rate, double seconds, double fade) {
    x.resize(At(seconds, rate), 0.0f);
    FadeEdges(x, rate, 0.0, fade);
}

// A sine gliding exponentially from `f0` to `f1` over `glide` seconds, decaying with `tau`.
Mono Chirp(int rate, double seconds, double f0, double f1, double glide, double tau, double attack) {
    Mono out(At(seconds, rate), 0.0f);
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / rate;
        const double f = f0 * std::pow(f1 / f0, std::min(1.0, t / glide));
        phase += kTwoPi * f / rate;
        out[i] = static_cast<float>(Onset(t, attack) * std::exp(-t / tau) * std::sin(phase));
    }
    return out;
}

} // namespace

Mono Click(int rate) {
    Rng rng(1001);
    Mono out(At(0.09, rate), 0.0f);
    MixNote(out, 0, RenderNote(Instrument::Woodblock, rate, 1250.0, 0.05, 0.8, rng), 0.8);
    MixNote(out, 0, Chirp(rate, 0.09, 1900.0, 1900.0, 1.0, 0.018, 0.001), 0.35);
    Trim(out, rate, 0.09, 0.02);
    return out;
}

Mono Tap(int rate) {
    Rng rng(1002);
    Mono out(At(0.12, rate), 0.0f);
    MixNote(out, 0, RenderNote(Instrument::Woodblock, rate, 620.0, 0.05, 0.6, rng), 0.8);
    MixNote(out, 0, Chirp(rate, 0.12, 300.0, 180.0, 0.05, 0.03, 0.002), 0.4);
    Trim(out, rate, 0.12, 0.03);
    return out;
}

Mono Pop(int rate) {
    Mono out = Chirp(rate, 0.16, 320.0, 1150.0, 0.07, 0.04, 0.002);
    // The second, quieter bubble an octave up gives the pop its round "plip".
    MixNote(out, At(0.012, rate), Chirp(rate, 0.1, 640.0, 1800.0, 0.05, 0.02, 0.002), 0.25);
    Trim(out, rate, 0.16, 0.04);
    return out;
}

Mono Buzz(int rate) {
    Mono out(At(0.46, rate), 0.0f);
    const double notes[] = {233.1, 196.0}; // B-flat 3, G3
    for (int k = 0; k < 2; ++k) {
        const std::size_t start = At(0.2 * k, rate);
        const double w = kTwoPi * notes[k] / rate;
        const std::size_t len = At(k == 0 ? 0.19 : 0.26, rate);
        for (std::size_t i = 0; i < len && start + i < out.size(); ++i) {
            const double t = double(i) / rate;
            const double n = double(i);
            // A soft triangle with a little second and fourth harmonic (so a phone speaker carries it) and a
            // 24 Hz tremble: a buzz without a square wave.
            const double tone = std::sin(w * n) + 0.3 * std::sin(2 * w * n) - std::sin(3 * w * n) / 9.0 +
                                0.1 * std::sin(4 * w * n) + std::sin(5 * w * n) / 25.0;
            const double tremble = 0.75 + 0.25 * std::sin(kTwoPi * 24.0 * t);
            const double env = Onset(t, 0.01) * std::min(1.0, (double(len) / rate - t) / 0.05);
            out[start + i] += static_cast<float>(env * tremble * tone);
        }
    }
    Biquad lp;
    lp.SetLowPass(rate, 1400.0, 0.7);
    for (float& v : out)
        v = lp.Process(v);
    Trim(out, rate, 0.46, 0.03);
    return out;
}

Mono Whoosh(int rate) {
    Rng rng(1005);
    const double seconds = 0.45;
    Mono out(At(seconds, rate), 0.0f);
    Biquad band, lp;
    lp.SetLowPass(rate, 5000.0, 0.7);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double x = double(i) / double(out.size());
        // The band rises to its brightest just after the middle of the swipe, then falls back.
        const double centre = 500.0 * std::pow(6.0, std::sin(kPi * std::pow(x, 0.8)));
        band.SetBandPass(rate, centre, 1.4);
        const double swell = std::pow(std::sin(kPi * std::pow(x, 0.7)), 2.0);
        out[i] = static_cast<float>(swell * lp.Process(band.Process(float(rng.Bipolar()))));
    }
    Trim(out, rate, seconds, 0.02);
    return out;
}

Mono Coin(int rate) {
    Rng rng(1006);
    Mono out(At(0.55, rate), 0.0f);
    MixNote(out, 0, RenderNote(Instrument::Glockenspiel, rate, MidiToHz(83), 0.08, 0.8, rng), 0.7);
    Mono second = RenderNote(Instrument::Glockenspiel, rate, MidiToHz(88), 0.4, 0.9, rng);
    MixNote(out, At(0.075, rate), second, 1.0);
    Trim(out, rate, 0.55, 0.15);
    return out;
}

Mono Ding(int rate) {
    Rng rng(1007);
    Mono out(At(0.6, rate), 0.0f);
    MixNote(out, 0, RenderNote(Instrument::Bell, rate, MidiToHz(88), 0.5, 0.7, rng), 1.0);
    MixNote(out, 0, RenderNote(Instrument::Bell, rate, MidiToHz(95), 0.4, 0.4, rng), 0.25);
    Trim(out, rate, 0.6, 0.2);
    return out;
}

Mono Splash(int rate) {
    Rng rng(1008);
    const double seconds = 0.6;
    Mono out(At(seconds, rate), 0.0f);
    Biquad lp;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / rate;
        lp.SetLowPass(rate, 600.0 + 3400.0 * std::exp(-t / 0.08), 0.8);
        out[i] = static_cast<float>(Onset(t, 0.006) * std::exp(-t / 0.11) * lp.Process(float(rng.Bipolar())));
    }
    for (int b = 0; b < 7; ++b) {
        const double when = rng.Range(0.06, 0.42);
        const double f0 = rng.Range(450.0, 800.0);
        MixNote(out, At(when, rate), Chirp(rate, 0.05, f0, f0 * 1.8, 0.03, 0.015, 0.002),
                rng.Range(0.35, 0.6));
    }
    Trim(out, rate, seconds, 0.1);
    return out;
}

Mono Snore(int rate) {
    Rng rng(1009);
    const double seconds = 0.58;
    Mono out(At(seconds, rate), 0.0f);
    Biquad throat, lp;
    throat.SetBandPass(rate, 420.0, 2.0);
    lp.SetLowPass(rate, 1500.0, 0.7);
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / rate;
        // The soft palate flutters about 30 times a second, a little faster as the breath gets stronger.
        const double flutter = std::pow(0.5 + 0.5 * std::sin(kTwoPi * (26.0 * t + 6.0 * t * t)), 3.0);
        phase += kTwoPi * (120.0 + 20.0 * t) / rate;
        const double voice = std::sin(phase) + 0.4 * std::sin(2 * phase) + 0.2 * std::sin(3 * phase);
        const double breath = throat.Process(float(rng.Bipolar())) * 3.0;
        const double env = std::sin(kPi * std::pow(t / seconds, 0.75));
        out[i] = static_cast<float>(env * (0.3 + 0.7 * flutter) * lp.Process(float(0.35 * voice + breath)));
    }
    Trim(out, rate, seconds, 0.05);
    return out;
}

Mono Alarm(int rate) {
    const double seconds = 0.5;
    const std::size_t loop = At(seconds, rate);
    const int strikes = 10; // 20 strikes a second, two bells in turn
    Mono out(loop, 0.0f);
    Biquad lp;
    lp.SetLowPass(rate, 5000.0, 0.7);
    for (int s = 0; s < strikes; ++s) {
        const double f = s % 2 ? 1480.0 : 1318.5;
        const Mono bell = [&] {
            // A small steel bell: partials 1 : 2.32 : 4.1, the hammer keeps them all ringing briefly.
            Mono b(At(0.3, rate), 0.0f);
            const double ratios[] = {1.0, 2.32, 4.1};
            const double amps[] = {1.0, 0.35, 0.12};
            for (int k = 0; k < 3; ++k) {
                const double w = kTwoPi * f * ratios[k] / rate;
                for (std::size_t i = 0; i < b.size(); ++i) {
                    const double t = double(i) / rate;
                    b[i] += static_cast<float>(amps[k] * Onset(t, 0.001) * std::exp(-t / (0.09 / (k + 1))) *
                                               std::sin(w * double(i)));
                }
            }
            return b;
        }();
        MixNote(out, loop * std::size_t(s) / strikes, bell, 1.0);
    }
    // The rings of the last strikes carry over into the first: the file loops with no seam.
    WrapTail(out, loop);
    // The filter runs over the loop twice and keeps the second pass, so its state at the start is the one
    // the end leaves.
    for (float v : out)
        lp.Process(v);
    for (float& v : out)
        v = lp.Process(v);
    return out;
}

Mono Meow(int rate) {
    const double seconds = 0.55;
    Mono out(At(seconds, rate), 0.0f);
    // Two formant filters move from "i" through "a" to "u"; the voice is a sum of harmonics that rises
    // and falls in pitch.
    Biquad f1, f2, nasal;
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / rate;
        const double x = t / seconds;
        const double pitch = 520.0 + 260.0 * std::sin(kPi * std::min(1.0, x * 1.3)) - 120.0 * x +
                             8.0 * std::sin(kTwoPi * 6.0 * t);
        phase += kTwoPi * pitch / rate;
        double voice = 0;
        for (int h = 1; h <= 8 && h * pitch < 4500.0; ++h)
            voice += std::sin(h * phase) / std::pow(h, 1.1);
        const double open = std::sin(kPi * std::min(1.0, x * 1.1)); // how far the mouth is open
        const double formant1 = 350.0 + 550.0 * open;
        const double formant2 =
            x < 0.35 ? 2200.0 - 2000.0 * (x / 0.35) * 0.45 : 1300.0 - 450.0 * (x - 0.35) / 0.65;
        f1.SetBandPass(rate, formant1, 4.0);
        f2.SetBandPass(rate, formant2, 6.0);
        nasal.SetLowPass(rate, 400.0 + 3000.0 * open, 0.7);
        const double env = Onset(t, 0.04) * std::min(1.0, (seconds - t) / 0.12);
        const auto v = static_cast<float>(voice);
        out[i] =
            static_cast<float>(env * nasal.Process(f1.Process(v) * 1.0f + f2.Process(v) * 0.6f + v * 0.05f));
    }
    Trim(out, rate, seconds, 0.05);
    return out;
}

Mono Drawing(int rate) {
    Rng rng(1012);
    const double seconds = 0.3;
    Mono out(At(seconds, rate), 0.0f);
    Biquad band, hp, grainLp, top;
    band.SetBandPass(rate, 2400.0, 0.7);
    top.SetLowPass(rate, 6500.0, 0.7);
    hp.SetHighPass(rate, 900.0, 0.7);
    grainLp.SetLowPass(rate, 60.0, 0.7);
    // Warm the filters up so the first samples are as rough as the rest.
    for (int i = 0; i < rate / 10; ++i) {
        top.Process(hp.Process(band.Process(float(rng.Bipolar()))));
        grainLp.Process(float(rng.Bipolar()));
    }
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double x = double(i) / double(out.size());
        // Two strokes, back and forth; each fades in and out, so the seam of the loop is silent.
        const double stroke = std::pow(std::sin(kPi * std::fmod(2.0 * x, 1.0)), 1.2) * (x < 0.5 ? 1.0 : 0.85);
        const double grain = 0.55 + 6.0 * std::abs(grainLp.Process(float(rng.Bipolar())));
        out[i] = static_cast<float>(stroke * std::min(grain, 1.4) *
                                    top.Process(hp.Process(band.Process(float(rng.Bipolar())))));
    }
    return out;
}

Mono Firework(int rate) {
    Rng rng(1013);
    const double seconds = 1.9;
    Mono out(At(seconds, rate), 0.0f);
    // Whistle up, with a breath of hiss.
    Mono whistle = Chirp(rate, 0.55, 700.0, 1700.0, 0.5, 10.0, 0.08);
    Biquad hiss;
    hiss.SetBandPass(rate, 3000.0, 1.0);
    for (std::size_t i = 0; i < whistle.size(); ++i) {
        const double x = double(i) / double(whistle.size());
        whistle[i] = static_cast<float>((whistle[i] * 0.25 + 0.15 * hiss.Process(float(rng.Bipolar()))) *
                                        std::sin(kPi * std::pow(x, 0.6)));
    }
    MixNote(out, 0, whistle, 1.0);
    // The bang: a low thump and a burst of dark noise.
    const std::size_t bang = At(0.55, rate);
    MixNote(out, bang, RenderNote(Instrument::Kick, rate, 60.0, 0.3, 1.0, rng), 0.3);
    Mono burst(At(0.6, rate), 0.0f);
    Biquad dark;
    dark.SetLowPass(rate, 2200.0, 0.7);
    for (std::size_t i = 0; i < burst.size(); ++i) {
        const double t = double(i) / rate;
        burst[i] =
            static_cast<float>(Onset(t, 0.003) * std::exp(-t / 0.12) * dark.Process(float(rng.Bipolar())));
    }
    MixNote(out, bang, burst, 1.0);
    // Crackles: short sparks, thinning out as they fall.
    for (int c = 0; c < 45; ++c) {
        const double when = 0.68 + 1.0 * std::pow(rng.Uniform(), 1.6);
        Biquad spark;
        spark.SetBandPass(rate, rng.Range(1800.0, 4500.0), 2.0);
        Mono s(At(0.02, rate), 0.0f);
        for (std::size_t i = 0; i < s.size(); ++i) {
            const double t = double(i) / rate;
            s[i] = static_cast<float>(Onset(t, 0.0008) * std::exp(-t / 0.004) *
                                      spark.Process(float(rng.Bipolar())));
        }
        MixNote(out, At(when, rate), s, rng.Range(0.8, 2.0) * (1.2 - 0.5 * (when - 0.68)));
    }
    AddReverb(out, rate, 0.35, 0.6, 0.5, 0.0);
    Trim(out, rate, seconds, 0.25);
    return out;
}

Mono WinJingle(int rate) {
    Rng rng(1014);
    const double seconds = 1.5;
    Mono out(At(seconds, rate), 0.0f);
    const int run[] = {72, 76, 79, 84}; // C5 E5 G5 C6
    for (int k = 0; k < 4; ++k)
        MixNote(out, At(0.11 * k, rate),
                RenderNote(Instrument::Marimba, rate, MidiToHz(run[k]), 0.1, 0.75, rng), 0.8);
    const std::size_t chord = At(0.5, rate);
    for (int m : {72, 76, 79})
        MixNote(out, chord, RenderNote(Instrument::Marimba, rate, MidiToHz(m), 0.8, 0.85, rng), 0.5);
    MixNote(out, chord, RenderNote(Instrument::Bass, rate, MidiToHz(48), 0.8, 0.8, rng), 0.5);
    const int sparkle[] = {84, 88, 91, 96}; // C6 E6 G6 C7
    for (int k = 0; k < 4; ++k)
        MixNote(out, chord + At(0.07 * k, rate),
                RenderNote(Instrument::Glockenspiel, rate, MidiToHz(sparkle[k]), 0.6, 0.6, rng), 0.3);
    AddReverb(out, rate, 0.25, 0.5, 0.5, 0.0);
    Trim(out, rate, seconds, 0.35);
    return out;
}

} // namespace sfxgen
