// The engine's one logger: levelled lines to stderr, kept in memory for tests to read.
#pragma once

#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warn, Error };

class Log {
public:
    // Writes one line "[level] tag: message". Thread-safe.
    static void write(LogLevel level, const std::string& tag, const std::string& message);
    static void debug(const std::string& tag, const std::string& m) { write(LogLevel::Debug, tag, m); }
    static void info(const std::string& tag, const std::string& m) { write(LogLevel::Info, tag, m); }
    static void warn(const std::string& tag, const std::string& m) { write(LogLevel::Warn, tag, m); }
    static void error(const std::string& tag, const std::string& m) { write(LogLevel::Error, tag, m); }
    // Logs the message only the first time this key is seen (a missing file, say).
    static void warnOnce(const std::string& key, const std::string& tag, const std::string& m);

    // Lines below this level are not printed (they are still captured). Default Info.
    static void setPrintLevel(LogLevel level);
    // Captured lines since the last clear, each "level tag: message".
    static std::vector<std::string> captured();
    static void clearCaptured();
    static bool contains(const std::string& fragment);
};

}  // namespace engine
