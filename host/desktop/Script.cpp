// Parsing scripts.
#include "host/desktop/Script.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace {
constexpr double kMaxWait = 24 * 3600;
// Bounds that keep a number from a script inside what an int and the window maths hold.
constexpr double kMaxNodeNumber = 1000000;
constexpr double kMaxPixel = 100000;
constexpr double kMaxFinger = 9;

bool parseNumber(const std::string& s, double& v) {
    if (s.empty()) return false;
    char* end = nullptr;
    v = std::strtod(s.c_str(), &end);
    return *end == '\0' && std::isfinite(v);
}

// X Y or @IMAGE[#N]; the rest of the line after the verb.
bool parseTarget(std::istringstream& in, const std::string& rest, ScriptCommand& c, std::string& why) {
    size_t at = rest.find_first_not_of(" \t");
    if (at != std::string::npos && rest[at] == '@') {
        std::string name = rest.substr(at + 1);
        while (!name.empty() && (name.back() == ' ' || name.back() == '\t' || name.back() == '\r')) name.pop_back();
        size_t hash = name.rfind('#');
        if (hash != std::string::npos) {
            double n;
            if (!parseNumber(name.substr(hash + 1), n) || n < 1 || n > kMaxNodeNumber || n != std::floor(n)) {
                why = "bad node number in \"@" + name + "\" (a whole number from 1 to 1000000)";
                return false;
            }
            c.index = static_cast<int>(n);
            name = name.substr(0, hash);
        }
        if (name.empty()) {
            why = "missing image name after @";
            return false;
        }
        c.image = name;
        return true;
    }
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

bool parseScript(const std::string& text, std::vector<ScriptCommand>& out, std::string& error) {
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        std::istringstream in(line.substr(first));
        std::string verb;
        in >> verb;
        std::string rest;
        {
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
        } else if (verb == "screenshot" || verb == "dump") {
            c.kind = verb == "dump" ? ScriptCommand::Kind::Dump : ScriptCommand::Kind::Screenshot;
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
            error = "line " + std::to_string(number) + ": " + why;
            return false;
        }
        out.push_back(c);
    }
    return true;
}
