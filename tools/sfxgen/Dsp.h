#pragma once

#include <cstdint>
#include <vector>

namespace sfxgen {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

using Mono = std::vector<float>;

// Interleaving is done only when writing files; the synthesiser works on separate channels.
struct Stereo {
    Mono left;
    Mono right;

    explicit Stereo(std::size_t frames = 0) : left(frames, 0.0f), right(frames, 0.0f) {}
    std::size_t frames() const { return left.size(); }
};

// A fixed-seed generator (xorshift64*), so every render gives the same samples on every machine.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed ? seed : 0x9E3779B97F4A7C15ull) {}
    std::uint64_t Next();
    double Uniform();                   // [0, 1)
    double Range(double lo, double hi); // [lo, hi)
    int Int(int lo, int hi);            // [lo, hi] inclusive
    double Bipolar() { return Range(-1.0, 1.0); }

private:
    std::uint64_t state_;
};

// RBJ biquad; coefficients can be changed per sample for sweeps.
class Biquad {
public:
    void SetLowPass(double rate, double freq, double q);
    void SetHighPass(double rate, double freq, double q);
    void SetBandPass(double rate, double freq, double q); // 0 dB peak gain
    float Process(float x);

private:
    void Set(double b0, double b1, double b2, double a0, double a1, double a2);
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Schroeder/Freeverb-style room: parallel damped combs into series allpasses, separate tunings per channel
// so the tail is wide. `size` 0..1 scales the feedback (the tail length), `damp` 0..1 darkens it.
class Reverb {
public:
    Reverb(int rate, double size, double damp);
    void Process(float inL, float inR, float& outL, float& outR);

private:
    struct Comb {
        std::vector<float> line;
        std::size_t pos = 0;
        float store = 0;
    };
    struct Allpass {
        std::vector<float> line;
        std::size_t pos = 0;
    };
    static float RunComb(Comb& c, float x, float feedback, float damp);
    static float RunAllpass(Allpass& a, float x);

    std::vector<Comb> combsL_, combsR_;
    std::vector<Allpass> allpassL_, allpassR_;
    float feedback_;
    float damp_;
};

double MidiToHz(double midi);
double DbToGain(double db);
double GainToDb(double gain);

// Peak of the absolute sample values.
float Peak(const Mono& x);
float Peak(const Stereo& x);
// Scales so the peak is at `db` dBFS. A silent buffer stays silent.
void NormalisePeak(Mono& x, double db);
void NormalisePeak(Stereo& x, double db);
// Removes the mean (keeps sounds free of DC offset).
void RemoveDc(Mono& x);
// Short raised-cosine ramps at both ends, so one-shots start and end at zero.
void FadeEdges(Mono& x, int rate, double inSeconds, double outSeconds);
void FadeEdges(Stereo& x, int rate, double inSeconds, double outSeconds);
// Adds a reverberated copy of `x` (wet gain `wet`); `x` grows by `tailSeconds` to hold the tail.
void AddReverb(Stereo& x, int rate, double wet, double size, double damp, double tailSeconds);
void AddReverb(Mono& x, int rate, double wet, double size, double damp, double tailSeconds);
// The same for a loop: the room runs over the loop twice and keeps the second pass, so the reverb the end of
// the loop leaves is heard at its start and the result is periodic.
void AddReverbLooped(Stereo& x, int rate, double wet, double size, double damp);
// Folds everything past `loopFrames` back onto the start (tails of the last notes ring into the first bars),
// then cuts to exactly `loopFrames`.
void WrapTail(Stereo& x, std::size_t loopFrames);
void WrapTail(Mono& x, std::size_t loopFrames);

} // namespace sfxgen
