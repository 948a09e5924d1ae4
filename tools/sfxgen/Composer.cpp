/*
 * Turns chord lists, rhythms and patterns into notes appended to a track. Pitches are handled as
 * steps of the major scale counted from a tonic, 0 being the tonic itself, and become MIDI numbers
 * through MajorDegree when a note is written. Chords are given by the scale step of their root,
 * one per bar, and bar numbers become beats through the track's beatsPerBar. The methods share one
 * random generator, so the order in which they are called affects the notes that come out. Notes
 * are stored in the order they are made, which is not the order of time once parts overlap.
 */
#include "Composer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace sfxgen {

namespace {
constexpr int kMajor[] = {0, 2, 4, 5, 7, 9, 11};

// The melody's range in scale degrees around its tonic: from a third below to a tenth above.
constexpr int kLowest = -2;
constexpr int kHighest = 9;

// Rounds down for negative numbers as well, for a positive b: -1 by 7 gives -1, where plain
// division would give 0 and leave a negative index into the scale.
int FloorDiv(int a, int b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}
} // namespace

// With tonic 60, degree 9 is one octave and two steps up, 60 + 12 + 4 = 76; degree -1 is the
// seventh step of the octave below, 60 - 12 + 11 = 59.
int MajorDegree(int tonic, int degree) {
    const int octave = FloorDiv(degree, 7);
    return tonic + 12 * octave + kMajor[degree - 7 * octave];
}

Composer::Composer(Track& track, std::uint64_t seed) : track_(track), rng_(seed) {}

// Index 0, 1 and 2 are root, third and fifth, and 3 starts again an octave higher: for chord 4,
// index 4 gives 4 + 2 + 7 = 13. The index must not be negative.
int Composer::ChordTone(int chord, int index) const {
    return chord + 2 * (index % 3) + 7 * (index / 3);
}

// Looks for the chord tone closest to degree plus bias; the bias lets a caller push the tune up or
// down instead of settling on the same tone. For chord 3 and a target of 4, both 3 and 5 are one
// step away, and 3 wins because it is met first.
int Composer::NearestChordTone(int chord, int degree, int bias) {
    const int target = degree + bias;
    int best = chord + 7; // in range for every chord root 0..6
    for (int octave = -2; octave <= 2; ++octave) {
        for (int i = 0; i < 3; ++i) {
            const int c = chord + 2 * i + 7 * octave;
            if (c < kLowest || c > kHighest)
                continue;
            if (std::abs(c - target) < std::abs(best - target))
                best = c;
        }
    }
    return best;
}

// Works out a tune phrase by phrase, two bars and two chords to a phrase, and leaves the writing
// of notes to RepeatMelody. The returned Line holds the choices made, so the same tune can be
// played again elsewhere or on another instrument. Needs at least one rhythm.
Composer::Line Composer::Melody(int bar, const std::vector<int>& chords, const std::vector<Rhythm>& rhythms,
                                Instrument instrument, int octaveTonic, double gain, double pan) {
    Line line;
    const int phrases = static_cast<int>(chords.size()) / 2;
    int degree = 4;
    for (int p = 0; p < phrases; ++p) {
        // In a four-phrase tune the third phrase answers like the first when the harmony allows: a tune
        // needs repetition to be remembered.
        const bool echo = phrases == 4 && p == 2 && chords[0] == chords[4] && chords[1] == chords[5];
        const int ri = echo ? line.rhythmIndex[0] : rng_.Int(0, static_cast<int>(rhythms.size()) - 1);
        line.rhythmIndex.push_back(ri);
        const Rhythm& rhythm = rhythms[static_cast<std::size_t>(ri)];
        for (std::size_t k = 0; k < rhythm.size(); ++k) {
            if (echo) {
                // The first phrase's degrees stand at the front of the list and its rhythm is
                // reused, so k finds the matching note. Setting degree lets the fourth phrase
                // carry on from here.
                degree = line.degrees[k];
                line.degrees.push_back(degree);
                continue;
            }
            const double onset = rhythm[k].first;
            // Onsets count beats from the start of the phrase, in bars of four: onset 5 falls
            // under the phrase's second chord. They must stay below 8.
            const int chord = chords[static_cast<std::size_t>(p * 2 + static_cast<int>(onset / 4.0))];
            const bool last = k + 1 == rhythm.size();
            const bool strong = std::fmod(onset, 2.0) == 0.0;
            // The tune closes on the tonic if the harmony does, taking the nearer octave: from
            // degree 4 it goes up to 7, from 3 down to 0.
            if (last && p + 1 == phrases && chord == 0) {
                degree = std::abs(degree - 7) < std::abs(degree) ? 7 : 0;
            } else if (strong || last) {
                degree = NearestChordTone(chord, degree, rng_.Int(-2, 2));
            } else {
                // Between the strong beats the tune moves mostly by single steps and sometimes by
                // two, turning back at the edges of the range: from 9 it can only go down.
                const int step = rng_.Uniform() < 0.75 ? 1 : 2;
                int direction = rng_.Uniform() < 0.5 ? -1 : 1;
                if (degree + step > kHighest)
                    direction = -1;
                if (degree - step < kLowest)
                    direction = 1;
                degree += direction * step;
            }
            line.degrees.push_back(degree);
        }
    }
    RepeatMelody(bar, line, rhythms, instrument, octaveTonic, gain, pan);
    return line;
}

// The rhythms must be the list the Line was made with, since it stores indices into it and one
// degree per note. Velocities are drawn afresh, so a repeat is not an exact copy.
void Composer::RepeatMelody(int bar, const Line& line, const std::vector<Rhythm>& rhythms,
                            Instrument instrument, int octaveTonic, double gain, double pan) {
    std::size_t note = 0;
    for (std::size_t p = 0; p < line.rhythmIndex.size(); ++p) {
        for (const auto& [onset, length] : rhythms[static_cast<std::size_t>(line.rhythmIndex[p])]) {
            const bool strong = std::fmod(onset, 2.0) == 0.0;
            Note n;
            n.beat = (bar + 2.0 * double(p)) * track_.beatsPerBar + onset;
            // Leaves a tenth of the length silent, so that repeated notes stay apart.
            n.beats = length * 0.9;
            n.instrument = instrument;
            n.midi = MajorDegree(octaveTonic, line.degrees[note++]);
            n.velocity = (strong ? 0.85 : 0.7) + rng_.Range(-0.05, 0.05);
            n.pan = pan;
            n.gain = gain;
            track_.notes.push_back(n);
        }
    }
}

// The pattern lists chord tone indices and starts over in every bar. With four beats and a step of
// 0.5 there are 8 notes, so a pattern of three runs through twice and then gives its first two. It
// must not be empty, and step must be above zero.
void Composer::Arpeggio(int bar, const std::vector<int>& chords, Instrument instrument, int low,
                        const std::vector<int>& pattern, double step, double gain, double pan) {
    const int perBar = static_cast<int>(std::lround(track_.beatsPerBar / step));
    for (std::size_t b = 0; b < chords.size(); ++b) {
        for (int s = 0; s < perBar; ++s) {
            Note n;
            n.beat = (bar + double(b)) * track_.beatsPerBar + s * step;
            n.beats = step;
            n.instrument = instrument;
            n.midi =
                MajorDegree(low, ChordTone(chords[b], pattern[static_cast<std::size_t>(s) % pattern.size()]));
            // Notes that fall on a whole beat are played louder.
            n.velocity = (std::fmod(s * step, 1.0) == 0.0 ? 0.75 : 0.6) + rng_.Range(-0.04, 0.04);
            n.pan = pan;
            n.gain = gain;
            track_.notes.push_back(n);
        }
    }
}

void Composer::OffbeatChords(int bar, const std::vector<int>& chords, Instrument instrument, int low,
                             double gain, double pan) {
    for (std::size_t b = 0; b < chords.size(); ++b) {
        for (int beat = 0; beat < track_.beatsPerBar; ++beat) {
            for (int i = 0; i < 3; ++i) {
                Note n;
                n.beat = (bar + double(b)) * track_.beatsPerBar + beat + 0.5;
                n.beats = 0.3;
                n.instrument = instrument;
                n.midi = MajorDegree(low, ChordTone(chords[b], i));
                n.velocity = 0.6 + rng_.Range(-0.05, 0.05);
                // Spreads the three tones a little to the left and right of the given pan.
                n.pan = pan + 0.15 * (i - 1);
                n.gain = gain;
                track_.notes.push_back(n);
            }
        }
    }
}

void Composer::HeldChords(int bar, const std::vector<int>& chords, Instrument instrument, int low,
                          double gain, double pan) {
    for (std::size_t b = 0; b < chords.size(); ++b) {
        for (int i = 0; i < 3; ++i) {
            Note n;
            n.beat = (bar + double(b)) * track_.beatsPerBar;
            // Ends a quarter of a beat early, so one chord is released before the next begins.
            n.beats = track_.beatsPerBar - 0.25;
            n.instrument = instrument;
            n.midi = MajorDegree(low, ChordTone(chords[b], i));
            n.velocity = 0.7;
            n.pan = pan + 0.3 * (i - 1);
            n.gain = gain;
            track_.notes.push_back(n);
        }
    }
}

void Composer::BassLine(int bar, const std::vector<int>& chords, Instrument instrument, int low, bool walking,
                        double gain) {
    auto add = [&](double beat, double beats, int degree, double velocity) {
        Note n;
        n.beat = beat;
        n.beats = beats;
        n.instrument = instrument;
        n.midi = MajorDegree(low, degree);
        n.velocity = velocity;
        n.gain = gain;
        track_.notes.push_back(n);
    };
    for (std::size_t b = 0; b < chords.size(); ++b) {
        // Roots from V upwards sit below the tonic, keeping the line in one low octave.
        const int root = chords[b] >= 4 ? chords[b] - 7 : chords[b];
        // The last bar looks ahead to the first chord, which lets the line lead back into its own
        // start when the part is repeated.
        const int next = chords[(b + 1) % chords.size()];
        const int nextRoot = next >= 4 ? next - 7 : next;
        const double start = (bar + double(b)) * track_.beatsPerBar;
        if (walking) {
            add(start, 0.9, root, 0.85);
            add(start + 1, 0.9, root + 2, 0.7);
            add(start + 2, 0.9, root + 4, 0.75);
            // Approaches the next root from a neighbouring step: from below if it lies higher,
            // otherwise from above. Going from chord 0 to chord 3, the bar plays 0, 2, 4, 2.
            add(start + 3, 0.9, nextRoot + (nextRoot > root ? -1 : 1), 0.7);
        } else {
            add(start, 1.5, root, 0.85);
            add(start + 2, 1.0, root + 4, 0.7);
            // The lead-in note appears in about half the bars, which keeps the simpler bass from
            // sounding the same throughout.
            if (rng_.Uniform() < 0.5)
                add(start + 3.5, 0.4, nextRoot + (nextRoot > root ? -1 : 1), 0.55);
        }
    }
}

// One character stands for a quarter of a beat, so 16 fill a bar of four. A dot is a rest, X a
// loud hit, x a medium one, and other characters a soft one. The pattern is repeated for each bar,
// and rests draw no random number.
void Composer::Drum(int bar, int bars, Instrument instrument, const std::string& pattern, double midi,
                    double gain, double pan) {
    for (int b = 0; b < bars; ++b) {
        for (std::size_t i = 0; i < pattern.size(); ++i) {
            const char c = pattern[i];
            if (c == '.')
                continue;
            Note n;
            n.beat = (bar + double(b)) * track_.beatsPerBar + 0.25 * double(i);
            n.beats = 0.25;
            n.instrument = instrument;
            n.midi = midi;
            n.velocity = (c == 'X' ? 1.0 : c == 'x' ? 0.75 : 0.45) + rng_.Range(-0.04, 0.04);
            n.pan = pan;
            n.gain = gain;
            track_.notes.push_back(n);
        }
    }
}

} // namespace sfxgen
