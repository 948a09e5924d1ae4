/*
 * Turns a Track's notes into stereo sound. RenderNotes mixes the voices dry into one buffer that
 * may outgrow the loop, and the two public functions differ in what they do with the overhang.
 * RenderLoop folds it back onto the start before adding a looped reverb, while RenderOnce keeps
 * it, adds an ordinary reverb and fades out.
 */
#include "Sequencer.h"

#include <algorithm>
#include <cmath>

namespace sfxgen {

std::size_t Track::LoopFrames(int rate) const {
    return static_cast<std::size_t>(std::llround(FramesPerBeat(rate) * beatsPerBar * bars));
}

namespace {

// With a swing of 1/6, beat 2.5 becomes 2.667 while 2 and 2.25 stay put. The tolerance catches
// halves that carry a rounding error.
double SwungBeat(const Track& track, double beat) {
    const double frac = beat - std::floor(beat);
    if (std::abs(frac - 0.5) < 1e-9)
        return beat + track.swing;
    return beat;
}

Stereo RenderNotes(const Track& track, int rate) {
    Stereo out(track.LoopFrames(rate));
    // One generator serves the whole track, so adding or reordering notes can change the noise of
    // those after them.
    Rng rng(track.seed);
    const double framesPerBeat = track.FramesPerBeat(rate);
    const double secondsPerBeat = 60.0 / track.bpm;
    for (const Note& n : track.notes) {
        const Mono voice =
            RenderNote(n.instrument, rate, MidiToHz(n.midi), n.beats * secondsPerBeat, n.velocity, rng);
        const auto start = static_cast<std::size_t>(std::llround(SwungBeat(track, n.beat) * framesPerBeat));
        MixNote(out, start, voice, n.gain * n.velocity, n.pan);
    }
    return out;
}

} // namespace

Stereo RenderLoop(const Track& track, int rate) {
    Stereo out = RenderNotes(track, rate);
    WrapTail(out, track.LoopFrames(rate));
    AddReverbLooped(out, rate, track.reverbWet, track.reverbSize, 0.5);
    return out;
}

Stereo RenderOnce(const Track& track, int rate, double tailSeconds) {
    Stereo out = RenderNotes(track, rate); // grows past the last bar while notes ring
    const std::size_t length = track.LoopFrames(rate) + static_cast<std::size_t>(tailSeconds * rate);
    // The buffer is made long enough first, so that the reverb has silent frames to ring into; it
    // is cut to the exact length afterwards.
    out.left.resize(std::max(out.frames(), length), 0.0f);
    out.right.resize(out.left.size(), 0.0f);
    AddReverb(out, rate, track.reverbWet, track.reverbSize, 0.5, 0.0);
    out.left.resize(length);
    out.right.resize(length);
    FadeEdges(out, rate, 0.0, std::min(0.4, tailSeconds));
    return out;
}

} // namespace sfxgen
