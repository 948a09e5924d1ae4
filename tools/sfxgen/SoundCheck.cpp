/*
 * Checks rendered sound files against the catalogue and prints a table of results. CheckSound
 * loads a file twice, through the engine and through ReadOgg, and compares the two. MeasureLevels
 * and MeasureLoop then fill a SoundReport from the decoded samples, and CheckAgainstSpec judges
 * those figures, so it has to run last. Failures are gathered as texts in the report's problems,
 * which lets one run show several at once.
 */
#include "SoundCheck.h"

#include "OggReader.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <engine/audio/AudioClip.h>
#include <engine/audio/SdlMixerBackend.h>
#include <filesystem>
#include <sstream>

namespace sfxgen {

namespace {

constexpr double kHighBand = 8000.0;
constexpr double kPeakTolerance = 1.0; // dB
constexpr double kMaxDc = 0.003;
constexpr std::size_t kMaxMusicBytes = 1500 * 1024;

// In-place forward transform without scaling. The size must be a power of two, because each pass
// joins pairs of halves.
void Fft(std::vector<std::complex<double>>& a) {
    const std::size_t n = a.size();
    // Puts the input in bit-reversed order, with j counting as i does but from the top bit down.
    // For 8 points, 1 swaps with 4 and 3 with 6; the test i < j keeps a pair from being swapped
    // back.
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap(a[i], a[j]);
    }
    // Joins transforms of len / 2 into transforms of len, so the passes run from pairs up to the
    // full size. wk is the twiddle factor, turned by w at each step.
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const std::complex<double> w = std::polar(1.0, -kTwoPi / double(len));
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<double> wk = 1;
            for (std::size_t k = 0; k < len / 2; ++k) {
                const auto u = a[i + k];
                const auto v = a[i + k + len / 2] * wk;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                wk *= w;
            }
        }
    }
}

// Share of the spectral energy above 8 kHz, from Hann-windowed frames averaged over the whole sound.
double HighShare(const Mono& x, int rate) {
    constexpr std::size_t kSize = 2048;
    double high = 0, total = 0;
    for (std::size_t at = 0; at < x.size(); at += kSize / 2) {
        // Starts as zeros, so a last frame that runs past the end of the sound is padded with
        // silence.
        std::vector<std::complex<double>> frame(kSize);
        for (std::size_t i = 0; i < kSize && at + i < x.size(); ++i)
            frame[i] = x[at + i] * (0.5 - 0.5 * std::cos(kTwoPi * double(i) / kSize));
        Fft(frame);
        // Bin 0 is left out so that a DC offset does not count as energy. At 44100 Hz bins are
        // about 21.5 Hz apart, which makes 372 (8010 Hz) the first one in the high band.
        for (std::size_t k = 1; k < kSize / 2; ++k) {
            const double p = std::norm(frame[k]);
            total += p;
            if (double(k) * rate / kSize >= kHighBand)
                high += p;
        }
    }
    return total > 0 ? high / total : 0;
}

// Takes its own copy because nth_element reorders the values. For 44098 values and q = 0.999, k is
// 44052, so 45 values rank after the result.
double Percentile(std::vector<float> v, double q) {
    if (v.empty())
        return 0;
    const auto k = static_cast<std::size_t>(q * double(v.size() - 1));
    std::nth_element(v.begin(), v.begin() + long(k), v.end());
    return v[k];
}

double Rms(const Mono& x, std::size_t from, std::size_t count) {
    double sum = 0;
    for (std::size_t i = from; i < from + count && i < x.size(); ++i)
        sum += double(x[i]) * x[i];
    return count ? std::sqrt(sum / double(count)) : 0;
}

// Peak and RMS are taken over the channels together, while DC and high share keep the worst
// channel, so a fault on one side is not averaged away.
void MeasureLevels(const DecodedSound& d, SoundReport& r) {
    double sumSquares = 0;
    float peak = 0;
    for (const Mono& ch : d.channels) {
        double sum = 0;
        for (float v : ch) {
            peak = std::max(peak, std::abs(v));
            sum += v;
            sumSquares += double(v) * v;
            if (std::abs(v) >= 0.999f)
                ++r.clipped;
        }
        // The divisor is at least 1, so an empty channel gives 0 instead of NaN.
        r.dc = std::max(r.dc, std::abs(sum / double(std::max<std::size_t>(1, ch.size()))));
        r.highShare = std::max(r.highShare, HighShare(ch, d.rate));
    }
    r.peakDb = GainToDb(peak);
    r.rmsDb =
        GainToDb(std::sqrt(sumSquares / double(std::max<std::size_t>(1, d.frames() * d.channels.size()))));
}

// A loop point is clean when the signal runs on across it as it does on either side of it: the step from
// the last sample to the first is no bigger than 1.5 times the largest step within 5 ms around the seam, the
// bend there (second difference) is within the 99.9th percentile of the bends in the whole sound, and the
// end is not silent when the start is not (a gap).
void MeasureLoop(const DecodedSound& d, SoundReport& r) {
    const std::size_t n = d.frames();
    // 5 ms in frames: 220 at 44100 Hz. A sound shorter than four such stretches is not measured
    // and keeps the report's initial loop values.
    const std::size_t edge = static_cast<std::size_t>(d.rate / 200);
    if (n < 4 * edge)
        return;
    bool bent = false, gap = false;
    for (const Mono& ch : d.channels) {
        float local = 0;
        // Looks at the steps inside the first and the last 5 ms; the step across the seam is left
        // out, since it is what gets compared with them.
        for (std::size_t i = 1; i < edge; ++i)
            local = std::max({local, std::abs(ch[i] - ch[i - 1]), std::abs(ch[n - i] - ch[n - i - 1])});
        std::vector<float> bends(n - 2);
        for (std::size_t i = 1; i + 1 < n; ++i)
            bends[i - 1] = std::abs(ch[i + 1] - 2 * ch[i] + ch[i - 1]);
        const double bendLimit = Percentile(std::move(bends), 0.999);
        const double jump = std::abs(ch[0] - ch[n - 1]);
        // The small constant keeps the limit above zero when both edges are silent, which the
        // divisions below rely on.
        const double limit = 1.5 * local + 1e-4;
        // Keeps the channel whose jump is largest relative to its own limit. A jump of 0.02
        // against 0.01 outranks 0.05 against 0.10. A limit of 0 means no channel has been stored
        // yet.
        if (r.loopLimit == 0 || jump / limit > r.loopJump / r.loopLimit) {
            r.loopJump = jump;
            r.loopLimit = limit;
        }
        // Two second differences span the seam, one centred on the last sample and one on the
        // first; the larger counts.
        const double bend =
            std::max(std::abs(ch[0] - 2 * ch[n - 1] + ch[n - 2]), std::abs(ch[1] - 2 * ch[0] + ch[n - 1]));
        if (bend > bendLimit)
            bent = true;
        // Compares 10 ms on either side: the start must be above 0.01 RMS (-40 dBFS) and the end
        // below 0.001 (-60 dBFS). A loop that is quiet at both edges therefore passes.
        if (Rms(ch, 0, 2 * edge) > 0.01 && Rms(ch, n - 2 * edge, 2 * edge) < 0.001)
            gap = true;
    }
    if (r.loopJump > r.loopLimit)
        r.problems.push_back("step at the loop point");
    if (bent)
        r.problems.push_back("click (sharp bend) at the loop point");
    if (gap)
        r.problems.push_back("silent gap before the loop point");
}

void CheckAgainstSpec(const SoundSpec& spec, const DecodedSound& d, SoundReport& r) {
    auto problem = [&](const std::string& text) { r.problems.push_back(text); };
    if (r.rate != spec.rate)
        problem("rate " + std::to_string(r.rate) + ", expected " + std::to_string(spec.rate));
    if (r.channels != spec.channels)
        problem("channels " + std::to_string(r.channels));
    if (r.seconds < spec.minSeconds || r.seconds > spec.maxSeconds)
        problem("length out of range");
    // An exactFrames of 0 means that the length is not tied to whole bars, and only the range
    // above applies.
    if (spec.exactFrames && d.frames() != spec.exactFrames)
        problem("length " + std::to_string(d.frames()) + " frames, a whole number of bars is " +
                std::to_string(spec.exactFrames));
    if (std::abs(r.engineSeconds - r.seconds) > 0.001)
        problem("engine length differs from the decoded length");
    // Off by more than 1 dB in either direction fails, so a sound that is too quiet is reported as
    // well.
    if (std::abs(r.peakDb - spec.peakDb) > kPeakTolerance)
        problem("peak off target");
    if (r.clipped)
        problem("clipped samples");
    if (r.dc > kMaxDc)
        problem("DC offset");
    if (r.highShare > spec.maxHighShare)
        problem("too much energy above 8 kHz");
    if (spec.kind == SoundKind::Music && r.bytes > kMaxMusicBytes)
        problem("file too large");
}

const char* Kind(SoundKind k) {
    switch (k) {
    case SoundKind::Effect:
        return "sfx";
    case SoundKind::Stinger:
        return "stinger";
    case SoundKind::Music:
        return "music";
    }
    return "";
}

} // namespace

// Returns early when either load fails, so the report then holds that problem and its unmeasured
// fields keep their defaults.
SoundReport CheckSound(const SoundSpec& spec, const std::string& file) {
    SoundReport r;
    r.path = spec.path;
    std::error_code ec;
    // The overload with an error code does not throw; a missing file counts as 0 bytes and is left
    // for the load below to report.
    const auto size = std::filesystem::file_size(file, ec);
    r.bytes = ec ? 0 : static_cast<std::size_t>(size);
    const auto clip = engine::AudioClip::Load(file);
    if (!clip) {
        r.problems.push_back("the engine cannot load it");
        return r;
    }
    r.engineSeconds = clip->length();
    DecodedSound d;
    std::string error;
    if (!ReadOgg(file, d, error)) {
        r.problems.push_back(error);
        return r;
    }
    r.rate = d.rate;
    r.channels = static_cast<int>(d.channels.size());
    r.seconds = double(d.frames()) / d.rate;
    // The file's length, rate and channel count as the engine sees them must match the samples
    // actually decoded, to the exact frame.
    if (clip->frequency() != r.rate || clip->channels() != r.channels ||
        clip->samples() != std::int64_t(d.frames()))
        r.problems.push_back("engine header differs from the decoded stream");
    MeasureLevels(d, r);
    if (spec.loops)
        MeasureLoop(d, r);
    CheckAgainstSpec(spec, d, r);
    return r;
}

int CheckAll(const std::string& dir) {
    // With a mixer device open (a silent one), AudioClip::Load also decodes each file through SDL_mixer, as
    // the game does when it plays it; a file the mixer cannot read then fails to load.
    const auto device = engine::SdlMixerBackend::Open("dummy");
    if (device)
        std::printf("decoding through SDL_mixer (dummy device, %d Hz, %d channels)\n",
                    device->deviceFrequency(), device->deviceChannels());
    else
        std::printf("no mixer device: lengths from the file headers only\n");
    int failed = 0;
    std::printf("%-22s %-7s %7s %6s %2s %6s %6s %6s %8s %6s %15s  %s\n", "file", "kind", "seconds", "Hz",
                "ch", "KB", "peak", "RMS", "DC", ">8kHz", "loop step/limit", "result");
    for (const SoundSpec& spec : Catalogue()) {
        const SoundReport r = CheckSound(spec, (std::filesystem::path(dir) / spec.path).string());
        // Sounds that do not loop show a dash, since MeasureLoop is not run for them.
        char loop[32] = "-";
        if (spec.loops)
            std::snprintf(loop, sizeof loop, "%.4f/%.4f", r.loopJump, r.loopLimit);
        std::string result = "ok";
        if (!r.problems.empty()) {
            // Counts files, not problems: a file with three problems adds one to the total but
            // lists all three in its row.
            ++failed;
            result = "FAIL:";
            for (const auto& p : r.problems)
                result += " " + p + ";";
        }
        std::printf("%-22s %-7s %7.3f %6d %2d %6.1f %6.1f %6.1f %8.5f %5.2f%% %15s  %s\n", spec.path.c_str(),
                    Kind(spec.kind), r.seconds, r.rate, r.channels, double(r.bytes) / 1024.0, r.peakDb,
                    r.rmsDb, r.dc, 100.0 * r.highShare, loop, result.c_str());
    }
    std::printf("%d of %zu files failed\n", failed, Catalogue().size());
    return failed;
}

} // namespace sfxgen
