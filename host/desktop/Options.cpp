// Command-line parsing.
#include "host/desktop/Options.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

// Turns the command line into an Options value in one pass from left to right, so a later option
// overrides an earlier one. Options that take a value consume the next argument, and sizes go
// through parseSize, which sets w and h only when the whole text is good. Rules that join several
// options are checked after the pass, so their order does not matter. On false, error says why and
// o may be partly filled.
bool parseSize(const std::string& s, int& w, int& h) {
    size_t x = s.find('x');
    if (x == std::string::npos || x == 0 || x + 1 >= s.size()) return false;
    char* end = nullptr;
    long a = std::strtol(s.c_str(), &end, 10);
    // The first number must end right at the x: for "1136x640" that is index 4, while "11a6x640"
    // stops at 2 and is refused.
    if (end != s.c_str() + x) return false;
    long b = std::strtol(s.c_str() + x + 1, &end, 10);
    if (*end != '\0') return false;
    // Compared as long, before the casts, so a number too big for an int is refused and not cut
    // down.
    if (a < 64 || b < 64 || a > 8192 || b > 8192) return false;
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return true;
}

const char* usageText() {
    return "Usage: tiny-road-buddy [options]\n"
           "  --windowed            open in a window (default)\n"
           "  --fullscreen          open full screen\n"
           "  --size WxH            window size at launch in pixels (default 1136x640)\n"
           "  --data-dir DIR        keep settings and the analytics log in DIR\n"
           "  --headless            run without a display, driven by a script:\n"
           "     --script FILE      the script to run (required with --headless)\n"
           "     --events FILE      write the JSON-lines event log to FILE\n"
           "     --seed N           seed of the random source (default 1)\n"
           "  --help                show this help\n"
           "  --version             show the version\n";
}

bool parseOptions(int argc, char** argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Moves i on past the value, so the loop does not take it for an option. As the last
        // argument, an option has no value and fails.
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) {
                error = "missing value after " + a;
                return false;
            }
            into = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--version") o.version = true;
        else if (a == "--headless") o.headless = true;
        else if (a == "--fullscreen") o.fullscreen = true;
        else if (a == "--windowed") o.fullscreen = false;
        else if (a == "--script") { if (!value(o.script)) return false; }
        else if (a == "--events") { if (!value(o.events)) return false; }
        else if (a == "--data-dir") { if (!value(o.dataDir)) return false; }
        else if (a == "--seed") {
            if (!value(v)) return false;
            char* end = nullptr;
            errno = 0;
            o.seed = std::strtoull(v.c_str(), &end, 10);
            // strtoull would turn "-1" into a huge number, so a leading minus is refused. An empty
            // value needs its own test, because end then already points at the closing zero.
            if (v.empty() || *end != '\0' || v[0] == '-' || errno == ERANGE) {
                error = "bad --seed value \"" + v + "\" (a whole number)";
                return false;
            }
            o.seedGiven = true;
        } else if (a == "--size") {
            if (!value(v)) return false;
            if (!parseSize(v, o.width, o.height)) {
                error = "bad --size value \"" + v + "\" (WxH, 64 to 8192 pixels each)";
                return false;
            }
            o.sizeGiven = true;
        } else {
            error = "unknown option \"" + a + "\"";
            return false;
        }
    }
    // --help and --version lift this demand for a script, but not the next check: --help with
    // --script and no --headless is still an error.
    if (o.headless && o.script.empty() && !o.help && !o.version) {
        error = "--headless needs --script FILE";
        return false;
    }
    if (!o.headless && (!o.script.empty() || !o.events.empty())) {
        error = "--script and --events work only with --headless";
        return false;
    }
    return true;
}
