/*
 * Supplies the signal tools for building sounds: a repeatable random source, a biquad filter, a
 * reverb, level conversions and in-place edits of whole buffers. Rng, Biquad and Reverb carry
 * state from call to call, so samples must go through them in time order, and each independent
 * signal needs its own filter or room. The buffer functions build on one another: normalising
 * measures with Peak and then scales, and the AddReverb functions run a local Reverb over the
 * buffer and mix its output onto the dry samples.
 */
#include "Dsp.h"

#include <algorithm>
#include <cmath>

namespace sfxgen {

// The shifts turn a nonzero state into another nonzero one, while zero would repeat forever, which
// is why the constructor replaces a zero seed. The multiplication scrambles only the returned
// value and is not stored.
std::uint64_t Rng::Next() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    return state_ * 0x2545F4914F6CDD1Dull;
}

double Rng::Uniform() {
    // Keeps the top 53 bits, as many as a double holds exactly, and divides by 2^53, so the
    // largest result is still below 1.
    return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0);
}

double Rng::Range(double lo, double hi) {
    return lo + (hi - lo) * Uniform();
}

int Rng::Int(int lo, int hi) {
    // The + 1 makes `hi` reachable: for Int(1, 6), a draw of 0.99 gives 5.94, cut to 5, plus 1 is
    // 6.
    return lo + static_cast<int>(Uniform() * (hi - lo + 1));
}

// Dividing by a0 here saves Process a division per sample. The sample history stays untouched, so
// a sweep can change coefficients without restarting the filter.
void Biquad::Set(double b0, double b1, double b2, double a0, double a1, double a2) {
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = a1 / a0;
    a2_ = a2 / a0;
}

void Biquad::SetLowPass(double rate, double freq, double q) {
    // Capping at 0.49 of the rate (21609 Hz at 44100) keeps w below pi, so sin(w) and alpha stay
    // positive for a positive `freq` and `q`.
    const double w = kTwoPi * std::min(freq, rate * 0.49) / rate;
    const double alpha = std::sin(w) / (2.0 * q);
    const double c = std::cos(w);
    Set((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::SetHighPass(double rate, double freq, double q) {
    const double w = kTwoPi * std::min(freq, rate * 0.49) / rate;
    const double alpha = std::sin(w) / (2.0 * q);
    const double c = std::cos(w);
    Set((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::SetBandPass(double rate, double freq, double q) {
    const double w = kTwoPi * std::min(freq, rate * 0.49) / rate;
    const double alpha = std::sin(w) / (2.0 * q);
    const double c = std::cos(w);
    Set(alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
}

float Biquad::Process(float x) {
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return static_cast<float>(y);
}

namespace {

// Freeverb's tunings at 44.1 kHz, scaled to the rate; the right channel is offset for width.
constexpr int kCombTuning[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr int kAllpassTuning[] = {556, 441, 341, 225};
constexpr int kStereoSpread = 23;

// Converts a delay to the given rate: 1116 samples become 1215 at 48000. The minimum of 1 keeps
// the line from being empty, since its size is the divisor when the position wraps.
std::size_t Scaled(int samples, int rate) {
    return static_cast<std::size_t>(std::max(1L, std::lround(samples * rate / 44100.0)));
}

} // namespace

Reverb::Reverb(int rate, double size, double damp)
    : feedback_(static_cast<float>(0.7 + 0.28 * size)), damp_(static_cast<float>(damp * 0.4)) {
    for (int t : kCombTuning) {
        combsL_.push_back(Comb{std::vector<float>(Scaled(t, rate), 0.0f)});
        combsR_.push_back(Comb{std::vector<float>(Scaled(t + kStereoSpread, rate), 0.0f)});
    }
    for (int t : kAllpassTuning) {
        allpassL_.push_back(Allpass{std::vector<float>(Scaled(t, rate), 0.0f)});
        allpassR_.push_back(Allpass{std::vector<float>(Scaled(t + kStereoSpread, rate), 0.0f)});
    }
}

float Reverb::RunComb(Comb& c, float x, float feedback, float damp) {
    const float out = c.line[c.pos];
    // A one-pole low-pass inside the loop, so high frequencies lose more on every trip round the
    // line than low ones.
    c.store = out * (1.0f - damp) + c.store * damp;
    c.line[c.pos] = x + c.store * feedback;
    c.pos = (c.pos + 1) % c.line.size();
    return out;
}

float Reverb::RunAllpass(Allpass& a, float x) {
    const float delayed = a.line[a.pos];
    const float out = delayed - x;
    a.line[a.pos] = x + delayed * 0.5f;
    a.pos = (a.pos + 1) % a.line.size();
    return out;
}

void Reverb::Process(float inL, float inR, float& outL, float& outR) {
    // Freeverb feeds both banks the mono sum; the different tunings make the stereo image.
    const float in = (inL + inR) * 0.015f;
    float l = 0, r = 0;
    for (std::size_t i = 0; i < combsL_.size(); ++i) {
        l += RunComb(combsL_[i], in, feedback_, damp_);
        r += RunComb(combsR_[i], in, feedback_, damp_);
    }
    for (std::size_t i = 0; i < allpassL_.size(); ++i) {
        l = RunAllpass(allpassL_[i], l);
        r = RunAllpass(allpassR_[i], r);
    }
    outL = l;
    outR = r;
}

double MidiToHz(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}
double DbToGain(double db) {
    return std::pow(10.0, db / 20.0);
}
double GainToDb(double gain) {
    return gain > 0 ? 20.0 * std::log10(gain) : -200.0;
}

float Peak(const Mono& x) {
    float p = 0;
    for (float v : x)
        p = std::max(p, std::abs(v));
    return p;
}

float Peak(const Stereo& x) {
    return std::max(Peak(x.left), Peak(x.right));
}

namespace {
void Scale(Mono& x, float g) {
    for (float& v : x)
        v *= g;
}
} // namespace

// Silence is skipped because its peak of zero would be a divisor.
void NormalisePeak(Mono& x, double db) {
    const float p = Peak(x);
    if (p > 0)
        Scale(x, static_cast<float>(DbToGain(db) / p));
}

void NormalisePeak(Stereo& x, double db) {
    const float p = Peak(x);
    if (p <= 0)
        return;
    // One gain from the louder channel keeps the balance: peaks of 0.5 and 0.25 at 0 dB become 1.0
    // and 0.5.
    const auto g = static_cast<float>(DbToGain(db) / p);
    Scale(x.left, g);
    Scale(x.right, g);
}

// Shifts the edge samples too, so fades that must end at zero belong after this call.
void RemoveDc(Mono& x) {
    if (x.empty())
        return;
    double sum = 0;
    for (float v : x)
        sum += v;
    const auto mean = static_cast<float>(sum / static_cast<double>(x.size()));
    for (float& v : x)
        v -= mean;
}

void FadeEdges(Mono& x, int rate, double inSeconds, double outSeconds) {
    const auto n = x.size();
    // Each ramp is limited to the buffer length; where the two overlap, both gains multiply. A
    // ramp of zero samples skips its loop, and with it the division by its length.
    const auto in = std::min(n, static_cast<std::size_t>(inSeconds * rate));
    const auto out = std::min(n, static_cast<std::size_t>(outSeconds * rate));
    for (std::size_t i = 0; i < in; ++i)
        x[i] *=
            static_cast<float>(0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / static_cast<double>(in)));
    for (std::size_t i = 0; i < out; ++i)
        x[n - 1 - i] *=
            static_cast<float>(0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / static_cast<double>(out)));
}

void FadeEdges(Stereo& x, int rate, double inSeconds, double outSeconds) {
    FadeEdges(x.left, rate, inSeconds, outSeconds);
    FadeEdges(x.right, rate, inSeconds, outSeconds);
}

void AddReverb(Stereo& x, int rate, double wet, double size, double damp, double tailSeconds) {
    const auto dryFrames = x.frames();
    const auto total = dryFrames + static_cast<std::size_t>(tailSeconds * rate);
    // The added silence keeps the room running after the input ends. With a tail of 0 the length
    // is unchanged and the ringing is cut at the end.
    x.left.resize(total, 0.0f);
    x.right.resize(total, 0.0f);
    Reverb room(rate, size, damp);
    const auto w = static_cast<float>(wet);
    for (std::size_t i = 0; i < total; ++i) {
        float l, r;
        room.Process(x.left[i], x.right[i], l, r);
        x.left[i] += w * l;
        x.right[i] += w * r;
    }
}

void AddReverb(Mono& x, int rate, double wet, double size, double damp, double tailSeconds) {
    Stereo s;
    s.left = x;
    s.right = x;
    AddReverb(s, rate, wet, size, damp, tailSeconds);
    x.resize(s.frames());
    // Averaging leaves the dry signal at its old level, as both channels held the same copy, and
    // blends the two reverb banks into one.
    for (std::size_t i = 0; i < x.size(); ++i)
        x[i] = 0.5f * (s.left[i] + s.right[i]);
}

void AddReverbLooped(Stereo& x, int rate, double wet, double size, double damp) {
    const auto n = x.frames();
    Reverb room(rate, size, damp);
    const auto w = static_cast<float>(wet);
    float l, r;
    // This pass only fills the delay lines; its output is dropped and `x` must stay dry for the
    // second pass.
    for (std::size_t i = 0; i < n; ++i)
        room.Process(x.left[i], x.right[i], l, r);
    for (std::size_t i = 0; i < n; ++i) {
        room.Process(x.left[i], x.right[i], l, r);
        x.left[i] += w * l;
        x.right[i] += w * r;
    }
}

// `loopFrames` must not be zero if `x` has samples. With 100 frames, sample 250 is added to sample
// 50; a buffer shorter than the loop is padded with silence.
void WrapTail(Mono& x, std::size_t loopFrames) {
    for (std::size_t i = loopFrames; i < x.size(); ++i)
        x[i % loopFrames] += x[i];
    x.resize(loopFrames);
}

void WrapTail(Stereo& x, std::size_t loopFrames) {
    WrapTail(x.left, loopFrames);
    WrapTail(x.right, loopFrames);
}

} // namespace sfxgen
