// A JSON-lines record of what the game did (sounds, music, scenes, settings, addresses),
// stamped with engine time. The headless runner writes it to a file; tests read it in memory.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// One field of an event: a key and an already-encoded JSON value.
struct EventField {
    std::string key;
    std::string json;
};

class EventLog {
public:
    static EventLog& instance();

    // Encoders for field values.
    static EventField str(const std::string& key, const std::string& value);
    static EventField num(const std::string& key, double value);
    static EventField integer(const std::string& key, long long value);
    static EventField boolean(const std::string& key, bool value);
    static EventField null(const std::string& key);
    static std::string quote(const std::string& s);
    static std::string number(double v);

    // Records {"t":<engine seconds>,"type":type,...fields}. Does nothing while disabled.
    void record(const std::string& type, std::vector<EventField> fields = {});

    void setEnabled(bool on) { enabled_ = on; }
    bool enabled() const { return enabled_; }
    // While a file is open, lines go to it (flushed per line) instead of memory.
    bool openFile(const std::string& path);
    // False when a line could not be written or the file could not be closed.
    bool closeFile();
    // True once a line failed to reach the open file (a full disk, say).
    bool fileFailed() const { return fileFailed_; }
    const std::vector<std::string>& lines() const { return lines_; }
    // Lines whose "type" equals type.
    std::vector<std::string> linesOfType(const std::string& type) const;
    void clear() { lines_.clear(); }

private:
    bool enabled_ = false;
    std::vector<std::string> lines_;
    std::FILE* file_ = nullptr;
    bool fileFailed_ = false;
};

}  // namespace engine
