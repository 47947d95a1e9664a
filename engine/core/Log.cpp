// The engine's logger.
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>
#include <set>

namespace engine {
namespace {
// Keeps log lines in memory and prints those at or above the print level to stderr. One mutex
// guards the captured lines, the keys already warned about and the print level, and each public
// function here takes it itself.
std::mutex gMutex;
std::vector<std::string> gCaptured;
std::set<std::string> gOnce;
LogLevel gPrintLevel = LogLevel::Info;
constexpr size_t kMaxCaptured = 10000;
const char* levelName(LogLevel l) {
    switch (l) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warn: return "warn";
        default: return "error";
    }
}
}  // namespace

void Log::write(LogLevel level, const std::string& tag, const std::string& message) {
    std::lock_guard<std::mutex> lock(gMutex);
    std::string line = std::string(levelName(level)) + " " + tag + ": " + message;
    // At 10000 lines the oldest 5000 go in one step, which bounds the memory without shifting the
    // vector on every later line.
    if (gCaptured.size() >= kMaxCaptured) gCaptured.erase(gCaptured.begin(), gCaptured.begin() + kMaxCaptured / 2);
    gCaptured.push_back(line);
    if (level >= gPrintLevel) std::fprintf(stderr, "[%s]\n", line.c_str());
}

void Log::warnOnce(const std::string& key, const std::string& tag, const std::string& m) {
    {
        // The lock ends with this block because write takes the same mutex, which is not
        // recursive.
        std::lock_guard<std::mutex> lock(gMutex);
        if (!gOnce.insert(key).second) return;
    }
    write(LogLevel::Warn, tag, m);
}

void Log::setPrintLevel(LogLevel level) {
    std::lock_guard<std::mutex> lock(gMutex);
    gPrintLevel = level;
}

std::vector<std::string> Log::captured() {
    std::lock_guard<std::mutex> lock(gMutex);
    return gCaptured;
}

void Log::clearCaptured() {
    std::lock_guard<std::mutex> lock(gMutex);
    gCaptured.clear();
    // Forgetting the keys lets warnOnce report each of them again.
    gOnce.clear();
}

bool Log::contains(const std::string& fragment) {
    std::lock_guard<std::mutex> lock(gMutex);
    for (auto& l : gCaptured)
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace engine
