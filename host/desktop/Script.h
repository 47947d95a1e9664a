// Scripts of timed input for headless runs, one command a line:
//   wait S | finger N | down X Y | move X Y | up | tap X Y | key back | resize WxH
//   | screenshot FILE | dump FILE | # comment
// where X Y are window pixels (origin top-left) or @IMAGE / @IMAGE#N (the centre of the Nth
// visible node showing that image, in drawing order; N from 1). `finger N` (0 to 9) picks the
// finger the following touch lines use; a script starts with finger 0.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct ScriptCommand {
    enum class Kind { Wait, Finger, Down, Move, Up, Tap, KeyBack, Resize, Screenshot, Dump };
    Kind kind = Kind::Wait;
    int line = 0;
    double seconds = 0;
    float x = 0, y = 0;  // window pixels; for resize the new width and height
    std::string image;  // for @IMAGE targets
    int index = 1;     // the N of @IMAGE#N, or of finger N
    std::string file;
};

// A script file larger than this (bytes) is refused.
inline constexpr size_t kMaxScriptBytes = 16u << 20;

// Parses script text. On the first bad line returns false with "line N: why". A line holding a
// control byte (other than a tab or a carriage return at its end) is bad.
bool parseScript(const std::string& text, std::vector<ScriptCommand>& out, std::string& error);
// Reads a script file: a regular file of at most kMaxScriptBytes; false with why otherwise.
bool readScriptFile(const std::string& path, std::string& text, std::string& error);
// Text safe to print on a terminal: control bytes and bytes that are not UTF-8 become \xNN.
std::string printable(const std::string& s);
