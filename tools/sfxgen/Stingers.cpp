/*
 * Composes eight short phrases as data: no samples are made here, only notes with a tempo, a
 * reverb setting and a tail. Stingers() calls one function per phrase, and each fills its own
 * Phrase through chained Add and Chord calls, then hands out the result with Done. Positions and
 * lengths are in beats from the start of the phrase, so a new tempo rescales the notes but not the
 * tail, which is in seconds.
 */
#include "Stingers.h"

namespace sfxgen {

namespace {

// Builds a stinger note by note.
class Phrase {
public:
    // The track is a single bar, so `beats` must cover the phrase: 4 beats at 120 bpm take 2 s,
    // and `tail` comes on top.
    Phrase(const char* name, int bpm, int beats, double tail, std::uint64_t seed) {
        stinger_.track.name = name;
        stinger_.track.bpm = bpm;
        stinger_.track.beatsPerBar = beats;
        stinger_.track.bars = 1;
        stinger_.track.reverbWet = 0.3;
        stinger_.track.reverbSize = 0.6;
        stinger_.track.seed = seed;
        stinger_.tailSeconds = tail;
    }
    Phrase& Add(double beat, double beats, Instrument instrument, double midi, double velocity,
                double gain = 1, double pan = 0) {
        // Note takes pan before gain, the reverse of Add's parameters; both are doubles, so a swap
        // would compile unnoticed.
        stinger_.track.notes.push_back(Note{beat, beats, instrument, midi, velocity, pan, gain});
        return *this;
    }
    Phrase& Chord(double beat, double beats, Instrument instrument, std::initializer_list<double> midis,
                  double velocity, double gain) {
        // Spreads the notes from left to right in list order: three sit at -0.3, 0 and 0.3, and a
        // fourth would land at 0.6.
        double pan = -0.3;
        for (double m : midis) {
            Add(beat, beats, instrument, m, velocity, gain, pan);
            pan += 0.3;
        }
        return *this;
    }
    // Returns a copy, which outlives the temporary Phrase that the Start functions chain on.
    Stinger Done() const { return stinger_; }

private:
    Stinger stinger_;
};

using I = Instrument;

// MIDI numbers of the notes used below.
enum : int {
    // Plain integers, so G3 - 12 is the G an octave lower (43). As constants they may stand in a
    // brace list of doubles, where a run-time int would be rejected as narrowing.
    C3 = 48,
    D3 = 50,
    E3 = 52,
    F3 = 53,
    G3 = 55,
    A3 = 57,
    Bb3 = 58,
    C4 = 60,
    D4 = 62,
    E4 = 64,
    F4 = 65,
    Fs4 = 66,
    G4 = 67,
    A4 = 69,
    Bb4 = 70,
    B4 = 71,
    C5 = 72,
    D5 = 74,
    E5 = 76,
    F5 = 77,
    Fs5 = 78,
    G5 = 79,
    A5 = 81,
    Bb5 = 82,
    B5 = 83,
    C6 = 84,
    D6 = 86,
    E6 = 88,
    F6 = 89,
    G6 = 91,
    A6 = 93,
    Bb6 = 94,
    C7 = 96
};

// A rising C major arpeggio in half beats; the top C lands at beat 1.5, 0.75 s in, together with
// glockenspiel and bass.
Stinger Start1() {
    return Phrase("start_1", 120, 4, 0.4, 11)
        .Add(0, 0.5, I::Marimba, C5, 0.7)
        .Add(0.5, 0.5, I::Marimba, E5, 0.75)
        .Add(1, 0.5, I::Marimba, G5, 0.8)
        .Add(1.5, 2, I::Marimba, C6, 0.9)
        .Add(1.5, 2, I::Glockenspiel, C6, 0.7, 0.5, 0.3)
        .Add(1.5, 1.5, I::Bass, C3, 0.8, 0.6)
        .Done();
}

Stinger Start2() {
    return Phrase("start_2", 132, 4, 0.4, 12)
        .Add(0, 0.5, I::Pizzicato, G4, 0.8)
        .Add(0.75, 0.25, I::Pizzicato, B4, 0.7)
        .Add(1, 0.5, I::Pizzicato, D5, 0.8)
        .Add(1.5, 1.5, I::Pizzicato, G5, 0.9)
        .Add(1.5, 2, I::Glockenspiel, G6, 0.6, 0.35, 0.3)
        .Chord(1.5, 1, I::Marimba, {G4, B4, D5}, 0.6, 0.3)
        .Add(1.5, 1.5, I::Bass, G3 - 12, 0.8, 0.6)
        .Done();
}

// Two chords, B flat then F, each over its own root in the bass; F4 stays as the lowest chord note
// while the upper two move.
Stinger Start3() {
    return Phrase("start_3", 100, 3, 0.5, 13)
        .Chord(0, 0.7, I::Marimba, {F4, Bb4, D5}, 0.7, 0.35)
        .Add(0, 0.7, I::Bass, Bb3 - 12, 0.7, 0.6)
        .Add(0.75, 0.25, I::Glockenspiel, C6, 0.5, 0.3, 0.3)
        .Chord(1, 1.5, I::Marimba, {F4, A4, C5}, 0.85, 0.4)
        .Add(1, 1.5, I::Glockenspiel, F6, 0.75, 0.45, 0.3)
        .Add(1, 1.5, I::Bass, F3 - 12, 0.8, 0.6)
        .Done();
}

Stinger Win1() {
    Phrase p("win_1", 140, 4, 0.8, 21);
    p.Add(0, 0.25, I::Marimba, G4, 0.7)
        .Add(0.25, 0.25, I::Marimba, C5, 0.72)
        .Add(0.5, 0.25, I::Marimba, E5, 0.75);
    p.Add(0.75, 0.25, I::Marimba, G5, 0.8)
        .Add(1, 1, I::Marimba, C6, 0.9)
        .Add(1, 1, I::Glockenspiel, C6, 0.6, 0.35);
    p.Chord(2, 2, I::Marimba, {C5, E5, G5}, 0.85, 0.45).Add(2, 2, I::Bass, C3, 0.85, 0.6);
    // These four notes climb over the held chord; the last starts at 2.75 and lasts 1.25, so it
    // ends with the bar at beat 4.
    p.Add(2, 0.25, I::Glockenspiel, C6, 0.6, 0.35, 0.3).Add(2.25, 0.25, I::Glockenspiel, E6, 0.6, 0.35, 0.3);
    p.Add(2.5, 0.25, I::Glockenspiel, G6, 0.65, 0.35, 0.3)
        .Add(2.75, 1.25, I::Glockenspiel, C7, 0.7, 0.35, 0.3);
    return p.Done();
}

Stinger Win2() {
    Phrase p("win_2", 120, 3, 0.8, 22);
    // Three even notes within the first beat. The 1.0 matters: 1 / 3 would be integer division and
    // put the note at beat 0.
    p.Add(0, 0.3, I::Pizzicato, A4, 0.75).Add(1.0 / 3, 0.3, I::Pizzicato, A4, 0.75);
    p.Add(2.0 / 3, 0.3, I::Pizzicato, A4, 0.8).Add(1, 1.5, I::Pizzicato, D5, 0.9);
    // A soft marimba roll holds the last chord.
    for (int i = 0; i < 8; ++i) {
        // Falls from 0.75 to 0.4 over the eight strokes, which fill beats 1 to 3.
        const double v = 0.75 - 0.05 * i;
        p.Add(1 + 0.25 * i, 0.25, I::Marimba, i % 2 ? Fs5 : D5, v, 0.4, -0.2);
        p.Add(1 + 0.25 * i, 0.25, I::Marimba, A5, v * 0.8, 0.25, 0.2);
    }
    p.Add(1, 2, I::Glockenspiel, D6, 0.7, 0.4, 0.3).Add(2, 1, I::Glockenspiel, A6, 0.6, 0.3, 0.3);
    p.Add(1, 2, I::Bass, D3, 0.85, 0.6);
    return p.Done();
}

Stinger Win3() {
    Phrase p("win_3", 126, 3, 0.8, 23);
    p.Add(0, 0.25, I::Glockenspiel, Bb5, 0.6, 0.4).Add(0.25, 0.25, I::Glockenspiel, D6, 0.62, 0.4);
    p.Add(0.5, 0.25, I::Glockenspiel, F6, 0.65, 0.4).Add(0.75, 0.25, I::Glockenspiel, Bb6, 0.7, 0.4);
    p.Chord(1, 2, I::Marimba, {Bb4, D5, F5}, 0.85, 0.45).Add(1, 2, I::Bass, Bb3 - 12, 0.85, 0.6);
    p.Chord(1, 0.4, I::Pizzicato, {F4, Bb4, D5}, 0.7, 0.3);
    p.Add(2, 0.25, I::Glockenspiel, F6, 0.55, 0.3, 0.3).Add(2.25, 0.25, I::Glockenspiel, D6, 0.55, 0.3, 0.3);
    p.Add(2.5, 0.5, I::Glockenspiel, Bb6, 0.6, 0.35, 0.3);
    return p.Done();
}

Stinger Lose1() {
    // "Wah, wah, wah, waah": a soft chromatic fall, the last note rolled.
    Phrase p("lose_1", 120, 4, 0.6, 31);
    const double notes[] = {G4, Fs4, F4};
    // Gives 43, 42, 41, and the final E3 - 12 continues to 40, so the bass stays two octaves below
    // the melody.
    const double bass[] = {G3 - 12, Fs4 - 24, F3 - 12};
    for (int i = 0; i < 3; ++i) {
        p.Add(i, 0.9, I::Marimba, notes[i], 0.75 - 0.05 * i, 0.8);
        p.Add(i, 0.9, I::Bass, bass[i], 0.7, 0.5);
    }
    // The strokes start at beats 3 to 4.25, so the last two fall after the bar, in the tail.
    for (int i = 0; i < 6; ++i)
        p.Add(3 + 0.25 * i, 0.25, I::Marimba, E4, 0.65 - 0.08 * i, 0.7);
    p.Add(3, 1, I::Bass, E3 - 12, 0.7, 0.5);
    return p.Done();
}

Stinger Lose2() {
    Phrase p("lose_2", 100, 3, 0.6, 32);
    p.Add(0, 0.6, I::Pizzicato, E5, 0.75).Add(0.75, 1, I::Pizzicato, C5, 0.7);
    p.Chord(1.5, 1.5, I::Marimba, {A3, C4, E4}, 0.6, 0.35).Add(1.5, 1.5, I::Bass, A3 - 12, 0.7, 0.55);
    p.Add(1.5, 1.5, I::Pad, A4, 0.6, 0.15);
    return p.Done();
}

} // namespace

// Builds the whole set anew on each call, grouped as starts, wins and losses.
std::vector<Stinger> Stingers() {
    return {Start1(), Start2(), Start3(), Win1(), Win2(), Win3(), Lose1(), Lose2()};
}

} // namespace sfxgen
