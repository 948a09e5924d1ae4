#include "Voices.h"

#include <algorithm>
#include <cmath>

namespace sfxgen {

namespace {

// Partials above this are left out: the game's sounds are soft, and nothing should pile up near the top.
constexpr double kPartialCeiling = 7000.0;

std::size_t Frames(double seconds, int rate) {
    return static_cast<std::size_t>(std::max(0.0, seconds) * rate);
}

// A 2 ms raised-cosine onset, so no note starts with a step.
double Onset(double t, double attack = 0.002) {
    return t >= attack ? 1.0 : 0.5 - 0.5 * std::cos(kPi * t / attack);
}

// Release of a held note: 1 until `held`, then a cosine fall over `release` seconds.
double Release(double t, double held, double release) {
    if (t <= held)
        return 1.0;
    if (t >= held + release)
        return 0.0;
    return 0.5 + 0.5 * std::cos(kPi * (t - held) / release);
}

struct Partial {
    double ratio;
    double amp;
    double tau; // seconds to fall by 1/e
};

Mono Modal(int rate, double freq, const Partial* partials, int count, double length, double velocity) {
    Mono out(Frames(length, rate), 0.0f);
    for (int k = 0; k < count; ++k) {
        const double f = freq * partials[k].ratio;
        if (f > kPartialCeiling || f > rate * 0.45)
            continue;
        // Harder strokes bring out the upper partials.
        const double amp = partials[k].amp * (k == 0 ? 1.0 : 0.5 + 0.5 * velocity);
        const double w = kTwoPi * f / rate;
        const double fall = std::exp(-1.0 / (partials[k].tau * rate));
        double env = amp;
        for (std::size_t i = 0; i < out.size(); ++i) {
            out[i] += static_cast<float>(env * std::sin(w * static_cast<double>(i)));
            env *= fall;
        }
    }
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] *= static_cast<float>(Onset(double(i) / rate));
    return out;
}

// A soft thump of band-passed noise around `centre`, `tau` seconds long: the mallet or pick.
void AddStrike(Mono& out, int rate, double centre, double tau, double amp, Rng& rng) {
    Biquad band;
    band.SetBandPass(rate, std::min(centre, 5000.0), 1.2);
    const auto n = std::min(out.size(), Frames(tau * 6, rate));
    for (std::size_t i = 0; i < n; ++i) {
        const double t = double(i) / rate;
        out[i] += static_cast<float>(amp * Onset(t, 0.001) * std::exp(-t / tau) *
                                     band.Process(float(rng.Bipolar())));
    }
}

Mono Marimba(int rate, double freq, double velocity, Rng& rng) {
    // Low bars ring longer than high ones.
    const double tau = std::clamp(0.55 * std::pow(262.0 / freq, 0.7), 0.18, 1.4);
    const Partial partials[] = {{1.0, 1.0, tau}, {3.93, 0.22, tau * 0.22}, {9.2, 0.05, tau * 0.07}};
    Mono out = Modal(rate, freq, partials, 3, std::min(tau * 6.0, 4.0), velocity);
    AddStrike(out, rate, freq * 2.0, 0.004, 0.25 * velocity, rng);
    return out;
}

Mono Fm(int rate, double freq, double ratio, double index, double indexTau, double tau, double length) {
    Mono out(Frames(length, rate), 0.0f);
    const double wc = kTwoPi * freq / rate;
    const double wm = wc * ratio;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / rate;
        const double n = double(i);
        const double idx = index * std::exp(-t / indexTau);
        out[i] =
            static_cast<float>(Onset(t) * std::exp(-t / tau) * std::sin(wc * n + idx * std::sin(wm * n)));
    }
    return out;
}

Mono Glockenspiel(int rate, double freq, double velocity) {
    const double tau = std::clamp(1.1 * std::pow(1000.0 / freq, 0.4), 0.5, 1.8);
    Mono out = Fm(rate, freq, 3.5, 0.6 + 1.0 * velocity, 0.09, tau, std::min(tau * 5.0, 5.0));
    // The FM sidebands of the highest bars would reach past the partial ceiling: keep them below it.
    Biquad lp;
    lp.SetLowPass(rate, kPartialCeiling, 0.7);
    for (float& v : out)
        v = lp.Process(v);
    return out;
}

Mono Bell(int rate, double freq, double velocity, double seconds) {
    const double tau = std::max(0.15, seconds * 0.45);
    return Fm(rate, freq, 1.4, 0.8 + 1.2 * velocity, 0.12, tau, tau * 5.0);
}

Mono Pizzicato(int rate, double freq, double seconds, double velocity, Rng& rng) {
    const double tau = std::clamp(0.35 * std::pow(196.0 / freq, 0.3), 0.15, 0.6);
    const double length = std::min(tau * 5.0, seconds + 0.25);
    Mono out(Frames(length, rate), 0.0f);
    // Delay line of one period; the two-point average adds half a sample, the read interpolates the rest.
    const double delay = rate / freq - 0.5;
    const auto whole = static_cast<std::size_t>(delay);
    const double frac = delay - double(whole);
    const double loss = std::exp(-1.0 / (tau * freq));
    // The burst is filtered twice: a finger, not a pick, so the attack is round and has few spikes.
    Biquad soften, soften2;
    const double cutoff = std::min(freq * (2.0 + 2.5 * velocity), 4000.0);
    soften.SetLowPass(rate, cutoff, 0.7);
    soften2.SetLowPass(rate, cutoff, 0.7);
    for (std::size_t i = 0; i <= whole + 1 && i < out.size(); ++i)
        out[i] = soften2.Process(soften.Process(float(rng.Bipolar())));
    for (std::size_t i = whole + 2; i < out.size(); ++i) {
        const double a = out[i - whole] * (1.0 - frac) + out[i - whole - 1] * frac;
        const double b = out[i - whole - 1] * (1.0 - frac) + out[i - whole - 2] * frac;
        out[i] = static_cast<float>(loss * 0.5 * (a + b));
    }
    // The excitation is a burst of noise: a highpass removes its DC, the release damps the string.
    Biquad dc;
    dc.SetHighPass(rate, 30.0, 0.7);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / rate;
        out[i] = static_cast<float>(dc.Process(out[i]) * Onset(t, 0.003) * Release(t, seconds, 0.12));
    }
    // The string's loudness depends on how much of the noise burst survives the loop filter; set it by the
    // peak so a pluck sits level with a marimba note of the same velocity, and no pluck sticks out.
    const float peak = Peak(out);
    if (peak > 0)
        for (float& v : out)
            v /= peak;
    return out;
}

Mono Bass(int rate, double freq, double seconds, double velocity) {
    const double length = seconds + 0.1;
    Mono out(Frames(length, rate), 0.0f);
    const double w = kTwoPi * freq / rate;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / rate;
        const double n = double(i);
        const double env = Onset(t, 0.005) * (0.55 + 0.45 * std::exp(-t / 0.12)) * std::exp(-t / 1.2) *
                           Release(t, seconds, 0.08);
        const double bright = 0.25 + 0.2 * velocity * std::exp(-t / 0.1);
        out[i] = static_cast<float>(
            env * (std::sin(w * n) + bright * std::sin(2 * w * n) + 0.08 * std::sin(3 * w * n)));
    }
    return out;
}

Mono Pad(int rate, double freq, double seconds) {
    const double attack = 0.35, release = 0.6;
    Mono out(Frames(seconds + release, rate), 0.0f);
    const double detune[] = {-0.004, 0.0, 0.005};
    for (double d : detune) {
        const double w = kTwoPi * freq * (1.0 + d) / rate;
        for (std::size_t i = 0; i < out.size(); ++i) {
            const double n = double(i);
            // The first three odd harmonics of a triangle: soft, with no sharp corners.
            const double tri = std::sin(w * n) - std::sin(3 * w * n) / 9.0 + std::sin(5 * w * n) / 25.0;
            out[i] += static_cast<float>(tri / 3.0);
        }
    }
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / rate;
        const double rise = t < attack ? 0.5 - 0.5 * std::cos(kPi * t / attack) : 1.0;
        out[i] *= static_cast<float>(rise * Release(t, seconds, release));
    }
    return out;
}

Mono Kick(int rate, double velocity) {
    Mono out(Frames(0.35, rate), 0.0f);
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / rate;
        const double f = 48.0 + 80.0 * std::exp(-t / 0.025);
        phase += kTwoPi * f / rate;
        out[i] = static_cast<float>(velocity * Onset(t, 0.001) * std::exp(-t / 0.11) * std::sin(phase));
    }
    return out;
}

Mono Noise(int rate, double length, double centre, double q, double lowpass, double tau, Rng& rng) {
    Mono out(Frames(length, rate), 0.0f);
    Biquad band, lp;
    band.SetBandPass(rate, centre, q);
    lp.SetLowPass(rate, lowpass, 0.7);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / rate;
        out[i] = static_cast<float>(Onset(t, 0.003) * std::exp(-t / tau) *
                                    lp.Process(band.Process(float(rng.Bipolar()))));
    }
    return out;
}

Mono Woodblock(int rate, double freq, double velocity) {
    const Partial partials[] = {{1.0, 1.0, 0.03}, {2.7, 0.4, 0.012}};
    return Modal(rate, freq, partials, 2, 0.2, velocity);
}

Mono Brush(int rate, double velocity, Rng& rng) {
    Mono out = Noise(rate, 0.3, 2200.0, 0.6, 6000.0, 0.07, rng);
    const double w = kTwoPi * 190.0 / rate;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / rate;
        out[i] = static_cast<float>(
            velocity * (out[i] * 2.0 + 0.4 * Onset(t) * std::exp(-t / 0.04) * std::sin(w * double(i))));
    }
    return out;
}

} // namespace

Mono RenderNote(Instrument instrument, int rate, double freq, double seconds, double velocity, Rng& rng) {
    switch (instrument) {
    case Instrument::Marimba:
        return Marimba(rate, freq, velocity, rng);
    case Instrument::Glockenspiel:
        return Glockenspiel(rate, freq, velocity);
    case Instrument::Bell:
        return Bell(rate, freq, velocity, seconds);
    case Instrument::Pizzicato:
        return Pizzicato(rate, freq, seconds, velocity, rng);
    case Instrument::Bass:
        return Bass(rate, freq, seconds, velocity);
    case Instrument::Pad:
        return Pad(rate, freq, seconds);
    case Instrument::Kick:
        return Kick(rate, velocity);
    case Instrument::Shaker: {
        Mono out = Noise(rate, 0.12, 4500.0, 0.9, 6500.0, 0.025, rng);
        for (float& v : out)
            v *= static_cast<float>(velocity * 2.5);
        return out;
    }
    case Instrument::Woodblock:
        return Woodblock(rate, freq, velocity);
    case Instrument::Brush:
        return Brush(rate, velocity, rng);
    }
    return {};
}

void MixNote(Stereo& out, std::size_t start, const Mono& note, double gain, double pan) {
    const double angle = (std::clamp(pan, -1.0, 1.0) + 1.0) * kPi / 4.0;
    const auto gl = static_cast<float>(gain * std::cos(angle) * std::sqrt(2.0));
    const auto gr = static_cast<float>(gain * std::sin(angle) * std::sqrt(2.0));
    if (out.frames() < start + note.size()) {
        out.left.resize(start + note.size(), 0.0f);
        out.right.resize(start + note.size(), 0.0f);
    }
    for (std::size_t i = 0; i < note.size(); ++i) {
        out.left[start + i] += gl * note[i];
        out.right[start + i] += gr * note[i];
    }
}

void MixNote(Mono& out, std::size_t start, const Mono& note, double gain) {
    if (out.size() < start + note.size())
        out.resize(start + note.size(), 0.0f);
    for (std::size_t i = 0; i < note.size(); ++i)
        out[start + i] += static_cast<float>(gain) * note[i];
}

} // namespace sfxgen
