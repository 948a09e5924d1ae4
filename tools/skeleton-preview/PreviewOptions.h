#pragma once

#include <string>
#include <vector>

// What skeleton_preview renders, read from its command line.
struct PreviewOptions {
    std::string skeleton; // skeleton file: a path, or relative to the assets folder
    std::string output = "preview.png";
    std::vector<std::string> animations; // rows of the sheet; empty: every animation of the file
    std::vector<float> times;            // seconds, one column each; empty: spread by `frames`
    int frames = 1;                      // columns spread evenly over each animation's duration
    std::string skin;                    // empty: the default skin only
    std::string mixFrom;   // played (looping) before each row's animation, which fades in over it
    float mixFromTime = 0; // seconds mixFrom plays before the switch
    float mix = 0.2f;      // seconds of the fade from mixFrom
    int cellWidth = 320, cellHeight = 400;
    float scale = 0; // pixels per skeleton unit; 0 fits every pose into a cell
    bool drawBones = false;
    bool flipX = false;
    std::string assetsDir; // default: found beside the executable or in the source tree
    std::string bakedDir;  // default: the build's baked art
    bool help = false;

    // False (and `error` says why) on an unknown or malformed option.
    bool Parse(int argc, char** argv, std::string& error);
    static const char* Usage();
};
