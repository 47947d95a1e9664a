// Typed key-value settings kept in one file in the user's data folder.
// Writes are atomic (a temporary file of its own name, fsync, rename, fsync of the folder),
// go through a symbolic link to the file it names, and happen only when a value changed since
// the last good write; temporary files a write cut short left are removed at the next start. A damaged file (unreadable entries, truncated,
// binary, empty, or not a regular file at all) keeps every entry that can be read (a file over
// 1 MB is refused whole; the entry a parse error falls inside, and what follows, is dropped);
// the rest fall back to the caller's defaults, the damaged file is kept once beside the new one
// as "<file>.bad", one log line says so, and the next flush writes a good file.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <variant>

namespace engine {

class SettingsStore {
public:
    using Value = std::variant<bool, int, float, std::string>;
    // A settings file larger than this (bytes) is damaged and not read at all.
    static constexpr size_t kMaxFileBytes = 1 << 20;
    // What one entry may hold (bytes) and how many there may be: an entry beyond them is
    // refused when set and dropped as damage when read, so the store never writes a file it
    // would refuse (each byte of a key or a string takes at most 6 in the file, "&quot;").
    static constexpr size_t kMaxKeyBytes = 128;
    static constexpr size_t kMaxStringBytes = 1024;
    static constexpr size_t kMaxEntries = 100;
    static constexpr size_t kMaxEntryFileBytes = 64 + 6 * (kMaxKeyBytes + kMaxStringBytes);
    static_assert(kMaxEntries * kMaxEntryFileBytes + 256 <= kMaxFileBytes);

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

    // Writes every value to disk atomically, if any changed since the last good write.
    // Returns false if the write failed (said once in the log until a write succeeds again);
    // the values in memory are kept, so the next flush tries again.
    bool flush();

    bool hasKey(const std::string& key) const { return values_.count(key) != 0; }
    // True when the key holds a value of type T.
    template <class T>
    bool holds(const std::string& key) const {
        auto it = values_.find(key);
        return it != values_.end() && std::holds_alternative<T>(it->second);
    }
    // A stored value of another type than the game uses counts as unreadable: it is dropped and
    // the file treated as damaged. Returns true when the key was dropped.
    template <class T>
    bool dropUnlessOfType(const std::string& key) {
        auto it = values_.find(key);
        if (it == values_.end() || std::holds_alternative<T>(it->second)) return false;
        values_.erase(it);
        noteDamage("the entry \"" + key + "\" has the wrong type");
        return true;
    }
    const std::string& path() const { return path_; }
    // The caller has said already that the folder cannot be written: failed writes stay quiet
    // (until one succeeds).
    void failuresAlreadyReported() { failureReported_ = true; }

    // The process-wide store; the host installs it at start with the data folder.
    static SettingsStore& get();
    static void install(std::unique_ptr<SettingsStore> store);

private:
    void load();
    // Reads a regular file of at most kMaxFileBytes into text; false with why when it cannot.
    bool readBounded(std::string& text, std::string& problem);
    void set(const std::string& key, Value v);
    // Keeps the damaged file as "<file>.bad" (once per store), says so in the log and makes
    // the next flush rewrite the file.
    void noteDamage(const std::string& problem);
    bool keepDamagedCopy();

    std::string path_;
    std::map<std::string, Value> values_;
    bool dirty_ = false;           // values changed since the last good write
    bool damageNoted_ = false;     // the damaged file was kept and reported
    bool failureReported_ = false; // a failed write was reported (until one succeeds)
};

}  // namespace engine
