#pragma once

#include "Sequencer.h"

#include <string>
#include <vector>

namespace sfxgen {

// The MIDI note of scale degree `degree` (0 = tonic; 7 = the tonic an octave up; negative goes down) in the
// major key whose tonic is `tonic`.
int MajorDegree(int tonic, int degree);

// Writes the parts of a track bar by bar in a major key: chords are given as the scale degree of their
// root (0 = I, 3 = IV, 4 = V, 5 = vi), one per bar.
class Composer {
public:
    // A rhythm of two bars: (onset, length) in beats.
    using Rhythm = std::vector<std::pair<double, double>>;

    Composer(Track& track, std::uint64_t seed);

    // The tune `Melody` wrote, so a later section can play it again with `RepeatMelody`.
    struct Line {
        std::vector<int> rhythmIndex; // per phrase
        std::vector<int> degrees;     // per note
    };
    // A melody of two-bar phrases over `chords` (a multiple of two bars), starting at `bar`: chord tones on
    // the strong beats, steps between them, the last note on the tonic when the last chord is I (else on one
    // of its tones).
    Line Melody(int bar, const std::vector<int>& chords, const std::vector<Rhythm>& rhythms,
                Instrument instrument, int octaveTonic, double gain, double pan);
    // Plays a line made by `Melody` again from `bar`, on another instrument or octave if wanted.
    void RepeatMelody(int bar, const Line& line, const std::vector<Rhythm>& rhythms, Instrument instrument,
                      int octaveTonic, double gain, double pan);

    // Broken chords: `pattern` indexes the chord tones (0 root, 1 third, 2 fifth, 3 octave ...), one per
    // `step` beats, starting from the chord's root in the octave of `low`.
    void Arpeggio(int bar, const std::vector<int>& chords, Instrument instrument, int low,
                  const std::vector<int>& pattern, double step, double gain, double pan);
    // Short chords on the off-beats (the "and" of every beat).
    void OffbeatChords(int bar, const std::vector<int>& chords, Instrument instrument, int low, double gain,
                       double pan);
    // Held chords, one per bar.
    void HeldChords(int bar, const std::vector<int>& chords, Instrument instrument, int low, double gain,
                    double pan);
    // Root on beat 1 and fifth on beat 3 (`walking` plays root, third, fifth and a step to the next root).
    void BassLine(int bar, const std::vector<int>& chords, Instrument instrument, int low, bool walking,
                  double gain);
    // A drum part: one character per sixteenth ('X' accent, 'x' normal, 'o' soft, '.' rest), repeated every
    // bar for `bars` bars.
    void Drum(int bar, int bars, Instrument instrument, const std::string& pattern, double midi, double gain,
              double pan);

private:
    int ChordTone(int chord, int index) const; // scale degree of the index-th tone of the chord
    int NearestChordTone(int chord, int degree, int bias);

    Track& track_;
    Rng rng_;
};

} // namespace sfxgen
