/*
 * Composes the four looping background tracks as lists of notes; no audio is rendered here. A
 * track function fills in tempo, length and room, builds a Composer on that Track, then lays
 * accompaniment, bass, drums and tune over it in eight-bar sections. The chord lists hold one
 * entry per bar, so a list's length, its start bar and the track's bar count have to agree. A tune
 * returned by Melody is kept and handed to RepeatMelody with the same rhythm table, either where
 * its chords come back or to double it on a second instrument.
 */
#include "Music.h"

#include "Composer.h"

namespace sfxgen {

namespace {

using Rhythm = Composer::Rhythm;
using Chords = std::vector<int>;

// Two-bar rhythms for the level tunes: eighths and quarters, each phrase ending on a longer note.
const std::vector<Rhythm> kLively = {
    {{0, 1}, {1, 0.5}, {1.5, 0.5}, {2, 1}, {3, 1}, {4, 1.5}, {5.5, 0.5}, {6, 2}},
    {{0, 0.5}, {0.5, 0.5}, {1, 1}, {2, 0.5}, {2.5, 0.5}, {3, 1}, {4, 2}, {6, 1}, {7, 1}},
    {{0, 1.5}, {1.5, 0.5}, {2, 0.5}, {2.5, 0.5}, {3, 1}, {4, 1}, {5, 1}, {6, 2}},
    {{0.5, 0.5}, {1, 0.5}, {1.5, 1}, {2.5, 0.5}, {3, 1}, {4, 0.5}, {4.5, 0.5}, {5, 0.5}, {5.5, 0.5}, {6, 2}},
};

// Slower two-bar rhythms for the menu: long notes, few of them.
const std::vector<Rhythm> kCalm = {
    {{0, 2}, {2, 1}, {3, 1}, {4, 3}, {7, 1}},
    {{0, 1}, {1, 1}, {2, 2}, {4, 2}, {6, 2}},
    {{0, 3}, {3, 1}, {4, 2}, {6, 2}},
};

// Three eight-bar sections in the order a, b, a: 24 bars of 4 beats at 84 bpm, about 68.6 s. One
// beat is 44100 * 60 / 84 = 31500 frames, a whole number, which a new tempo has to keep.
Track Menu() {
    Track t;
    t.name = "menu";
    t.bpm = 84;
    t.bars = 24;
    t.reverbWet = 0.35;
    t.reverbSize = 0.7;
    t.seed = 101;
    Composer c(t, 0x4D454E55);
    const int f = 65; // F4
    const Chords a = {0, 5, 3, 4, 0, 5, 1, 4};
    const Chords b = {3, 4, 2, 5, 3, 1, 4, 4};
    // Must stay equal to a, b and a joined together: the accompaniment plays from this list while
    // the tunes are made from a and b, so a chord changed in one place only would no longer fit
    // the melody over it.
    const Chords all = {0, 5, 3, 4, 0, 5, 1, 4, 3, 4, 2, 5, 3, 1, 4, 4, 0, 5, 3, 4, 0, 5, 1, 4};
    c.HeldChords(0, all, Instrument::Pad, f - 12, 0.12, 0);
    // Six steps of 2/3 beat make 4 beats, so the figure starts afresh on each bar line.
    c.Arpeggio(0, all, Instrument::Marimba, f - 12, {0, 1, 2, 3, 2, 1}, 2.0 / 3.0, 0.28, -0.3);
    c.BassLine(0, all, Instrument::Bass, f - 12, false, 0.32);
    const auto tune = c.Melody(0, a, kCalm, Instrument::Glockenspiel, f + 12, 0.3, 0.2);
    c.Melody(8, b, kCalm, Instrument::Marimba, f + 12, 0.55, 0.1);
    c.Drum(8, 8, Instrument::Shaker, "..o...o...o...o.", 0, 0.12, 0.4);
    // Bars 16 to 23 have the chords of a again, so the first tune fits unchanged; the marimba
    // doubles it one octave lower.
    c.RepeatMelody(16, tune, kCalm, Instrument::Glockenspiel, f + 12, 0.3, 0.2);
    c.RepeatMelody(16, tune, kCalm, Instrument::Marimba, f, 0.3, -0.1);
    return t;
}

// A pattern has 16 characters for a bar of 4 beats, so four of them span one beat. The plain kick
// falls at positions 0 and 8, which is beats 0 and 2; busy adds one at position 6, beat 1.5, and
// brings in the woodblock.
void LevelDrums(Composer& c, int bar, int bars, bool busy) {
    c.Drum(bar, bars, Instrument::Kick, busy ? "x.....x.x......." : "x.......x.......", 0, 0.3, 0);
    c.Drum(bar, bars, Instrument::Brush, "....x.......x...", 0, 0.22, 0.1);
    c.Drum(bar, bars, Instrument::Shaker, "x.o.x.o.x.o.x.o.", 0, 0.18, 0.4);
    if (busy)
        c.Drum(bar, bars, Instrument::Woodblock, "..x...o...x...o.", 76, 0.18, -0.4);
}

Track Level1() {
    Track t;
    t.name = "level1";
    t.bpm = 105;
    t.bars = 32;
    t.reverbWet = 0.25;
    t.seed = 201;
    Composer c(t, 0x4C564C31);
    const int tonic = 60; // C4
    const Chords a = {0, 4, 5, 3, 0, 4, 3, 4};
    const Chords b = {3, 0, 3, 4, 5, 2, 3, 4};
    const Chords cc = {5, 3, 0, 4, 5, 3, 1, 4};
    int bar = 0;
    // Four sections of 8 bars fill the 32 in t.bars; adding one means raising that count and
    // placing a melody over it below.
    for (const Chords* s : {&a, &b, &a, &cc}) {
        c.OffbeatChords(bar, *s, Instrument::Pizzicato, tonic, 0.22, 0.35);
        c.BassLine(bar, *s, Instrument::Bass, tonic - 12, false, 0.35);
        LevelDrums(c, bar, 8, false);
        bar += 8;
    }
    const auto tune = c.Melody(0, a, kLively, Instrument::Marimba, tonic + 12, 0.55, 0);
    c.Melody(8, b, kLively, Instrument::Marimba, tonic + 12, 0.55, 0);
    c.RepeatMelody(16, tune, kLively, Instrument::Marimba, tonic + 12, 0.55, 0);
    c.RepeatMelody(16, tune, kLively, Instrument::Glockenspiel, tonic + 24, 0.18, 0.3);
    // Kept so that the glockenspiel can double these very notes an octave higher instead of
    // getting a tune of its own.
    const auto bridge = c.Melody(24, cc, kLively, Instrument::Marimba, tonic + 12, 0.55, 0);
    c.RepeatMelody(24, bridge, kLively, Instrument::Glockenspiel, tonic + 24, 0.2, 0.3);
    return t;
}

Track Level2() {
    Track t;
    t.name = "level2";
    t.bpm = 126;
    t.bars = 40;
    t.reverbWet = 0.22;
    t.seed = 301;
    Composer c(t, 0x4C564C32);
    const int tonic = 55; // G3
    const Chords intro = {0, 3, 0, 4, 0, 3, 0, 4};
    const Chords a = {0, 5, 1, 4, 0, 5, 3, 4};
    const Chords b = {3, 4, 0, 5, 3, 4, 1, 4};
    int bar = 0;
    for (const Chords* s : {&intro, &a, &b, &a, &b}) {
        c.Arpeggio(bar, *s, Instrument::Marimba, tonic + 12, {0, 2, 1, 2, 3, 2, 1, 2}, 0.5, 0.16, -0.35);
        c.BassLine(bar, *s, Instrument::Bass, tonic - 12, false, 0.35);
        // The test is false only for the intro, so bars 0 to 7 get the plain drums and the later
        // sections the busy ones.
        LevelDrums(c, bar, 8, bar > 0);
        bar += 8;
    }
    // The plain drums have no woodblock, so the intro gets its own here.
    c.Drum(0, 8, Instrument::Woodblock, "..o...o...o...o.", 76, 0.15, -0.4);
    // The intro has no tune. tuneA returns at bar 24 and tuneB at bar 32, where the loop above has
    // placed a and b again.
    const auto tuneA = c.Melody(8, a, kLively, Instrument::Pizzicato, tonic + 12, 0.8, 0.1);
    const auto tuneB = c.Melody(16, b, kLively, Instrument::Pizzicato, tonic + 12, 0.8, 0.1);
    c.RepeatMelody(16, tuneB, kLively, Instrument::Glockenspiel, tonic + 24, 0.2, 0.35);
    c.RepeatMelody(24, tuneA, kLively, Instrument::Pizzicato, tonic + 12, 0.8, 0.1);
    c.RepeatMelody(32, tuneB, kLively, Instrument::Pizzicato, tonic + 12, 0.8, 0.1);
    c.RepeatMelody(32, tuneB, kLively, Instrument::Glockenspiel, tonic + 24, 0.22, 0.35);
    return t;
}

Track Level3() {
    Track t;
    t.name = "level3";
    t.bpm = 100;
    t.bars = 32;
    // An off-beat eighth moves from 0.5 to 0.5 + 0.167 = 0.667 of the beat, the last third of a
    // triplet.
    t.swing = 1.0 / 6.0;
    t.reverbWet = 0.28;
    t.seed = 401;
    Composer c(t, 0x4C564C33);
    const int tonic = 63; // E-flat 4
    const Chords a = {0, 5, 1, 4, 0, 5, 1, 4};
    const Chords b = {3, 3, 0, 5, 1, 1, 4, 4};
    int bar = 0;
    // With a in the first, second and fourth place, the tune written for bar 0 also fits bars 8
    // and 24; the bridge fits only bars 16 to 23.
    for (const Chords* s : {&a, &a, &b, &a}) {
        c.BassLine(bar, *s, Instrument::Bass, tonic - 12, true, 0.35);
        c.OffbeatChords(bar, *s, Instrument::Marimba, tonic - 12, 0.12, -0.3);
        c.Drum(bar, 8, Instrument::Kick, "x.......o.......", 0, 0.28, 0);
        c.Drum(bar, 8, Instrument::Brush, "....x.......x...", 0, 0.22, 0.1);
        c.Drum(bar, 8, Instrument::Shaker, "x.o.x.o.x.o.x.o.", 0, 0.18, 0.4);
        bar += 8;
    }
    const auto tune = c.Melody(0, a, kLively, Instrument::Marimba, tonic + 12, 0.5, 0);
    c.RepeatMelody(8, tune, kLively, Instrument::Marimba, tonic + 12, 0.5, 0);
    c.RepeatMelody(8, tune, kLively, Instrument::Glockenspiel, tonic + 24, 0.18, 0.3);
    const auto bridge = c.Melody(16, b, kLively, Instrument::Pizzicato, tonic + 12, 0.8, 0.1);
    c.RepeatMelody(16, bridge, kLively, Instrument::Glockenspiel, tonic + 24, 0.15, 0.3);
    c.RepeatMelody(24, tune, kLively, Instrument::Marimba, tonic + 12, 0.5, 0);
    return t;
}

} // namespace

std::vector<Track> MusicTracks() {
    return {Menu(), Level1(), Level2(), Level3()};
}

} // namespace sfxgen
