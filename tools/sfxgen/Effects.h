#pragma once

#include "Dsp.h"

namespace sfxgen {

// The sound effects, mono, rendered at `rate`. Levels are set later (every effect is normalised to the same
// peak), so these only shape the sound.
Mono Click(int rate);     // the button press: a soft wooden tock with a little ping
Mono Tap(int rate);       // touching an object: a lower, softer knock
Mono Pop(int rate);       // a bubble: a sine sweeping up
Mono Buzz(int rate);      // a wrong choice: two falling, gently trembling tones
Mono Whoosh(int rate);    // a swipe or cut: noise through a sweeping band
Mono Coin(int rate);      // a reward: two glockenspiel notes, B then E
Mono Ding(int rate);      // a right answer: one round FM chime
Mono Splash(int rate);    // water: a falling noise burst with bubbles
Mono Snore(int rate);     // a sleeper: one soft rattling in-breath
Mono Alarm(int rate);     // an alarm clock's bell, struck fast; loops seamlessly
Mono Meow(int rate);      // a cat: a voiced "mi-aow" with moving vowel formants
Mono Drawing(int rate);   // a pencil on paper: two strokes, silent at the seam; loops seamlessly
Mono Firework(int rate);  // a whistle up, a soft bang and crackles falling away
Mono WinJingle(int rate); // the win jingle: a marimba run up into a chord, about 1.5 s

} // namespace sfxgen
