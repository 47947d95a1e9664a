// Typed key-value settings kept in one file in the user's data folder.
// Writes are atomic (temporary file, fsync, rename, fsync of the folder). A missing, empty,
// truncated or garbage file reads as "no values" with one log line; the next flush writes a good file.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <variant>

namespace engine {

class SettingsStore {
public:
    using Value = std::variant<bool, int, float, std::string>;

    // Opens (and reads) the store file at path. A folder that does not exist is created on flush.
    explicit SettingsStore(std::string path);

    bool getBoolForKey(const std::string& key, bool def = false) const;
    int getIntegerForKey(const std::string& key, int def = 0) const;
    float getFloatForKey(const std::string& key, float def = 0.0f) const;
    std::string getStringForKey(const std::string& key, const std::string& def = "") const;

    void setBoolForKey(const std::string& key, bool v);
    void setIntegerForKey(const std::string& key, int v);
    void setFloatForKey(const std::string& key, float v);
    void setStringForKey(const std::string& key, const std::string& v);

    // Writes every value to disk atomically. Returns false (logged) if the write failed;
    // the values in memory are kept, so the next flush tries again.
    bool flush();

    bool hasKey(const std::string& key) const { return values_.count(key) != 0; }
    const std::string& path() const { return path_; }

    // The process-wide store; the host installs it at start with the data folder.
    static SettingsStore& get();
    static void install(std::unique_ptr<SettingsStore> store);

private:
    void load();
    void set(const std::string& key, Value v);

    std::string path_;
    std::map<std::string, Value> values_;
};

}  // namespace engine
