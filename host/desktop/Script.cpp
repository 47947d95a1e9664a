// Parsing scripts.
#include "host/desktop/Script.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

#include "host/desktop/Options.h"

namespace {
// Reads a script file and turns its text into commands, at most one a line, for a runner to play
// later. readScriptFile bounds what is loaded; parseScript then takes each line, picks its verb
// and has the helpers check numbers and targets. A failed check leaves its reason in why, and
// parseScript puts the line number in front. Image targets are kept as names, since where a node
// stands is known only when the command is played. Nothing is remembered between calls.
constexpr double kMaxWait = 24 * 3600;
// Bounds that keep a number from a script inside what an int and the window maths hold.
constexpr double kMaxNodeNumber = 1000000;
// Compared with the absolute value, so points outside the window, negative ones included, are
// accepted.
constexpr double kMaxPixel = 100000;
constexpr double kMaxFinger = 9;

// The first control byte of a line (a tab is allowed), or -1.
int controlByte(const std::string& line) {
    // The unsigned type matters: as a signed char, the bytes of UTF-8 text from 0x80 up would be
    // negative and count as below 0x20. A zero byte is returned as 0, so callers must test for >=
    // 0.
    for (unsigned char ch : line)
        if ((ch < 0x20 && ch != '\t') || ch == 0x7f) return ch;
    return -1;
}

// Length of the UTF-8 sequence of a printable character starting at i (no C1 controls), or 0.
size_t utf8Length(const std::string& s, size_t i) {
    const auto at = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = at(i);
    size_t n = c >= 0xf0 && c <= 0xf4 ? 4 : c >= 0xe0 ? 3 : c >= 0xc2 && c < 0xe0 ? 2 : 0;
    // Comes before the following bytes are read, so a sequence cut short by the end of the string
    // is refused.
    if (n == 0 || i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k)
        if ((at(i + k) & 0xc0) != 0x80) return 0;
    if (n == 2 && c == 0xc2 && at(i + 1) < 0xa0) return 0;  // U+0080 to U+009F: controls
    if (n == 3 && c == 0xe0 && at(i + 1) < 0xa0) return 0;  // overlong
    if (n == 4 && c == 0xf0 && at(i + 1) < 0x90) return 0;  // overlong
    return n;
}

// A decimal number (strtod alone would also take hexadecimal ones such as 0x10).
bool parseNumber(const std::string& s, double& v) {
    // Empty text must be refused here: strtod would convert nothing and leave end on the
    // terminator, which the last check would take for success.
    if (s.empty() || s.find_first_of("xX") != std::string::npos) return false;
    char* end = nullptr;
    v = std::strtod(s.c_str(), &end);
    // The end test refuses trailing text such as "5s"; isfinite refuses "inf", "nan" and overflow
    // such as 1e999. Exponents pass, so 1e3 is 1000.
    return *end == '\0' && std::isfinite(v);
}

// X Y or @IMAGE[#N]; the rest of the line after the verb.
bool parseTarget(std::istringstream& in, const std::string& rest, ScriptCommand& c, std::string& why) {
    // The image form reads rest and not the stream, because >> would cut a name at its first
    // space.
    size_t at = rest.find_first_not_of(" \t");
    if (at != std::string::npos && rest[at] == '@') {
        std::string name = rest.substr(at + 1);
        while (!name.empty() && (name.back() == ' ' || name.back() == '\t' || name.back() == '\r')) name.pop_back();
        // The last # splits off the number, so "a#b#2" is node 2 of image "a#b". A name whose last
        // # has no number after it is refused.
        size_t hash = name.rfind('#');
        if (hash != std::string::npos) {
            double n;
            if (!parseNumber(name.substr(hash + 1), n) || n < 1 || n > kMaxNodeNumber || n != std::floor(n)) {
                why = "bad node number in \"@" + name + "\" (a whole number from 1 to 1000000)";
                return false;
            }
            // The range was checked first, as converting a double that an int cannot hold is
            // undefined. Without #N the index keeps its default of 1.
            c.index = static_cast<int>(n);
            name = name.substr(0, hash);
        }
        if (name.empty()) {
            why = "missing image name after @";
            return false;
        }
        // A non-empty image is what tells the runner to look up a node and ignore x and y.
        c.image = name;
        return true;
    }
    // A missing coordinate leaves its string empty, which parseNumber refuses, so the stream's
    // state needs no check of its own.
    std::string xs, ys, extra;
    in >> xs >> ys;
    double x, y;
    if (!parseNumber(xs, x) || !parseNumber(ys, y) || std::fabs(x) > kMaxPixel || std::fabs(y) > kMaxPixel) {
        why = "expected X Y in window pixels (-100000 to 100000) or @IMAGE";
        return false;
    }
    if (in >> extra) {
        why = "unexpected \"" + extra + "\"";
        return false;
    }
    c.x = static_cast<float>(x);
    c.y = static_cast<float>(y);
    return true;
}
}  // namespace

std::string printable(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // The backslash is escaped too (as \x5c), so an escape in the output cannot be mistaken
        // for the same characters in the input.
        if (c >= 0x20 && c < 0x7f && c != '\\') {
            out += s[i++];
            continue;
        }
        if (size_t n = c >= 0x80 ? utf8Length(s, i) : 0) {
            out += s.substr(i, n);
            i += n;
            continue;
        }
        // Only one byte is escaped before the scan goes on, so a broken sequence does not swallow
        // valid text after it. A newline becomes \x0a: four characters and the terminator, well
        // within buf.
        char buf[8];
        std::snprintf(buf, sizeof buf, "\\x%02x", c);
        out += buf;
        ++i;
    }
    return out;
}

bool readScriptFile(const std::string& path, std::string& text, std::string& error) {
    struct stat st;
    // stat follows symbolic links, so a link to a regular file is accepted.
    if (::stat(path.c_str(), &st) != 0) {
        error = std::string("cannot read it: ") + std::strerror(errno);
        return false;
    }
    // A folder, a device or a pipe is no script (and /dev/zero would never end).
    if (!S_ISREG(st.st_mode)) {
        error = "it is not a regular file";
        return false;
    }
    if (static_cast<unsigned long long>(st.st_size) > kMaxScriptBytes) {
        error = "it is larger than 16 MB";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = std::string("cannot read it: ") + std::strerror(errno);
        return false;
    }
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // The size is tested again because the file may have grown since stat was called.
    if (in.bad() || text.size() > kMaxScriptBytes) {
        error = text.size() > kMaxScriptBytes ? "it is larger than 16 MB" : "cannot read it";
        return false;
    }
    return true;
}

bool parseScript(const std::string& text, std::vector<ScriptCommand>& out, std::string& error) {
    // A script saved by an editor that marks UTF-8 with a byte order mark reads as without it.
    const std::string kByteOrderMark = "\xef\xbb\xbf";
    std::istringstream lines(text.compare(0, kByteOrderMark.size(), kByteOrderMark) == 0 ? text.substr(kByteOrderMark.size()) : text);
    // Room for every line at once: growing by doubling would hold up to three times the commands
    // at its peak, for a long run's script.
    out.reserve(static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        // Blank and comment lines count too, so the number in a message matches what an editor
        // shows.
        ++number;
        // Must come before the control byte check, which would otherwise refuse each line of a
        // file with CRLF endings.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Runs before comments are skipped, so a control byte inside a comment also fails the
        // script.
        if (int c = controlByte(line); c >= 0) {
            char buf[64];
            std::snprintf(buf, sizeof buf, "line %d: holds the control byte 0x%02x", number, c);
            error = buf;
            return false;
        }
        size_t first = line.find_first_not_of(" \t");
        // A # opens a comment only as the first character after blanks; in "wait 1 # pause" it is
        // reported as unexpected.
        if (first == std::string::npos || line[first] == '#') continue;
        std::istringstream in(line.substr(first));
        std::string verb;
        in >> verb;
        std::string rest;
        {
            // tellg gives -1 when reading the verb reached the end of the line, and rest is then
            // empty. Otherwise it counts from first: for "  down 5 6", first is 2 and pos is 4, so
            // rest starts at 6 and is " 5 6".
            std::streampos pos = in.tellg();
            rest = pos < 0 ? "" : line.substr(first + static_cast<size_t>(pos));
        }
        ScriptCommand c;
        c.line = number;
        std::string why, extra;
        bool ok = true;
        if (verb == "wait") {
            c.kind = ScriptCommand::Kind::Wait;
            std::string s;
            in >> s;
            if (!parseNumber(s, c.seconds) || c.seconds < 0 || c.seconds > kMaxWait) {
                why = "wait needs seconds (0 to 86400)";
                ok = false;
            } else if (in >> extra) {
                why = "unexpected \"" + extra + "\"";
                ok = false;
            }
        } else if (verb == "finger") {
            c.kind = ScriptCommand::Kind::Finger;
            std::string s;
            in >> s;
            double n;
            if (!parseNumber(s, n) || n < 0 || n > kMaxFinger || n != std::floor(n)) {
                why = "finger needs a number from 0 to 9";
                ok = false;
            } else if (in >> extra) {
                why = "unexpected \"" + extra + "\"";
                ok = false;
            } else {
                c.index = static_cast<int>(n);
            }
        } else if (verb == "down" || verb == "move" || verb == "tap") {
            c.kind = verb == "down" ? ScriptCommand::Kind::Down
                     : verb == "move" ? ScriptCommand::Kind::Move : ScriptCommand::Kind::Tap;
            // in stands just after the verb, so it and rest cover the same text; parseTarget uses
            // whichever suits the form.
            ok = parseTarget(in, rest, c, why);
        } else if (verb == "up") {
            c.kind = ScriptCommand::Kind::Up;
            if (in >> extra) {
                why = "up takes nothing";
                ok = false;
            }
        } else if (verb == "key") {
            std::string k;
            in >> k;
            c.kind = ScriptCommand::Kind::KeyBack;
            if (k != "back") {
                why = "only \"key back\" is known";
                ok = false;
            } else if (in >> extra) {
                why = "unexpected \"" + extra + "\"";
                ok = false;
            }
        } else if (verb == "resize") {
            c.kind = ScriptCommand::Kind::Resize;
            std::string size;
            int w = 0, h = 0;
            in >> size;
            if (!parseSize(size, w, h)) {
                why = "resize needs WxH (64 to 8192 pixels each)";
                ok = false;
            } else if (in >> extra) {
                why = "unexpected \"" + extra + "\"";
                ok = false;
            }
            // The size travels in x and y, and the runner casts it back to int. After a failed
            // check these values do not matter, as the command is dropped below.
            c.x = static_cast<float>(w);
            c.y = static_cast<float>(h);
        } else if (verb == "screenshot" || verb == "dump") {
            c.kind = verb == "dump" ? ScriptCommand::Kind::Dump : ScriptCommand::Kind::Screenshot;
            // Taken from rest so that spaces inside a file name survive; only the blanks around it
            // go.
            size_t at = rest.find_first_not_of(" \t");
            c.file = at == std::string::npos ? "" : rest.substr(at);
            while (!c.file.empty() && (c.file.back() == ' ' || c.file.back() == '\t')) c.file.pop_back();
            if (c.file.empty()) {
                why = verb + " needs a file name";
                ok = false;
            }
        } else {
            why = "unknown command \"" + verb + "\"";
            ok = false;
        }
        if (!ok) {
            // why may quote words from the script, so it is made printable before it can reach a
            // terminal.
            error = "line " + std::to_string(number) + ": " + printable(why);
            return false;
        }
        // out is added to and never cleared here: after a failure it still holds the commands of
        // the lines before the bad one.
        out.push_back(c);
    }
    return true;
}
