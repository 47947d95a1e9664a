// The event log.
#include "engine/core/EventLog.h"

#include <cmath>

#include "engine/core/Clock.h"

namespace engine {

// Turns events into JSON lines and sends each to one place. The encoders return fields whose value
// is already JSON text, and record joins them behind the engine time and the type without escaping
// the values again. A line goes to the open file, or to memory when none is open, so linesOfType
// finds only what was recorded without a file. Recording starts disabled, so setEnabled(true) has
// to come first.
EventLog& EventLog::instance() {
    static EventLog log;
    return log;
}

std::string EventLog::quote(const std::string& s) {
    std::string out = "\"";
    for (unsigned char c : s) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out + "\"";
}

std::string EventLog::number(double v) {
    // JSON has no form for NaN or infinity. Finite values keep six significant digits, so 1234567
    // is written as 1.23457e+06.
    if (!std::isfinite(v)) return "null";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6g", v);
    return buf;
}

EventField EventLog::str(const std::string& key, const std::string& value) { return {key, quote(value)}; }
EventField EventLog::num(const std::string& key, double value) { return {key, number(value)}; }
EventField EventLog::integer(const std::string& key, long long value) { return {key, std::to_string(value)}; }
EventField EventLog::boolean(const std::string& key, bool value) { return {key, value ? "true" : "false"}; }
EventField EventLog::null(const std::string& key) { return {key, "null"}; }

void EventLog::record(const std::string& type, std::vector<EventField> fields) {
    if (!enabled_) return;
    char t[32];
    std::snprintf(t, sizeof t, "%.4f", Clocks::engineTime());
    std::string line = std::string("{\"t\":") + t + ",\"type\":" + quote(type);
    for (auto& f : fields) line += "," + quote(f.key) + ":" + f.json;
    line += "}";
    if (file_) {
        line += '\n';
        if (std::fputs(line.c_str(), file_) == EOF || std::fflush(file_) != 0) fileFailed_ = true;
        return;  // a long run with a file keeps nothing in memory
    }
    lines_.push_back(std::move(line));
}

bool EventLog::openFile(const std::string& path) {
    // This also resets the failure flag, so the result of the previous file has to be read before
    // opening another. An empty path just returns to recording in memory.
    closeFile();
    fileFailed_ = false;
    if (path.empty()) return true;
    file_ = std::fopen(path.c_str(), "w");
    return file_ != nullptr;
}

bool EventLog::closeFile() {
    if (file_ && std::fclose(file_) != 0) fileFailed_ = true;
    file_ = nullptr;
    return !fileFailed_;
}

std::vector<std::string> EventLog::linesOfType(const std::string& type) const {
    std::vector<std::string> out;
    // The closing quote is part of the needle, so "scene" does not match a line of type "scenes".
    std::string needle = "\"type\":" + quote(type);
    for (auto& l : lines_)
        if (l.find(needle) != std::string::npos) out.push_back(l);
    return out;
}

}  // namespace engine
