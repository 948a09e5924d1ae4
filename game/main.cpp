// The game executable: `game` opens the window; `game --headless ...` plays an input script
// (docs/headless.md). `game --level N` starts main level N straight after the splash and, at the
// end, prints "result: win|lose|none level=N" for the last level played.
#include "game/app/GameMain.h"

int main(int argc, char** argv) { return game::RunGame(argc, argv); }
