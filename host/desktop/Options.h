// The command line of the game's executable.
#pragma once

#include <string>

struct Options {
    bool headless = false;
    bool fullscreen = false;
    bool help = false;
    bool version = false;
    std::string script;
    std::string events;
    std::string dataDir;
    unsigned long long seed = 1;
    bool seedGiven = false;
    int width = 1136, height = 640;
    bool sizeGiven = false;
};

// Parses argv. On a bad flag returns false with a message naming it.
bool parseOptions(int argc, char** argv, Options& out, std::string& error);
const char* usageText();
// "WxH" with each from 64 to 8192 pixels.
bool parseSize(const std::string& s, int& w, int& h);
