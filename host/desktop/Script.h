// Scripts of timed input for headless runs, one command a line:
//   wait S | finger N | down X Y | move X Y | up | tap X Y | key back | screenshot FILE | dump FILE
//   | # comment
// where X Y are window pixels (origin top-left) or @IMAGE / @IMAGE#N (the centre of the Nth
// visible node showing that image, in drawing order; N from 1). `finger N` (0 to 9) picks the
// finger the following touch lines use; a script starts with finger 0.
#pragma once

#include <string>
#include <vector>

struct ScriptCommand {
    enum class Kind { Wait, Finger, Down, Move, Up, Tap, KeyBack, Screenshot, Dump };
    Kind kind = Kind::Wait;
    int line = 0;
    double seconds = 0;
    float x = 0, y = 0;
    std::string image;  // for @IMAGE targets
    int index = 1;     // the N of @IMAGE#N, or of finger N
    std::string file;
};

// Parses script text. On the first bad line returns false with "line N: why".
bool parseScript(const std::string& text, std::vector<ScriptCommand>& out, std::string& error);
