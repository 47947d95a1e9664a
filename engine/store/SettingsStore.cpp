// The settings store: an XML file of typed values, read once and written atomically.
//   <settings>
//     <bool key="isGameLaunchFirstTime" value="false"/>
//     <int key="..." value="3"/>
//     <float key="isMusicOn" value="0.5"/>
//     <string key="language" value="en"/>
//   </settings>
#include "engine/store/SettingsStore.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <pugixml.hpp>
#include <sstream>

#include "engine/core/EventLog.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

namespace engine {
namespace {

constexpr const char* kTag = "settings";
constexpr const char* kRoot = "settings";
constexpr mode_t kFileMode = 0644;
constexpr size_t kReadChunk = 64 * 1024;
constexpr const char* kBadSuffix = ".bad";
constexpr const char* kTmpSuffix = ".tmp";

// "data/settings.xml" gives "data" and a bare "settings.xml" gives ".". For "/settings.xml" the
// part before the slash is empty, hence the separate case for "/".
std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// write may take fewer bytes than asked, so the loop goes on from what was taken. On failure errno
// is left as write set it, because flush puts it in its message.
bool writeAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// Where an entry ends in text (one past its last byte), or npos when it does not end there:
// its start tag (quotes may hold '>') and, unless it closes itself, its end tag.
size_t entryEnd(const std::string& text, size_t nameAt, const char* name) {
    char quote = 0;
    for (size_t i = nameAt; i < text.size(); ++i) {
        const char c = text[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            if (text[i - 1] == '/') return i + 1;
            const std::string close = std::string("</") + name;
            const size_t at = text.find(close, i + 1);
            if (at == std::string::npos) return std::string::npos;
            const size_t gt = text.find('>', at + close.size());
            return gt == std::string::npos ? gt : gt + 1;
        }
    }
    return std::string::npos;
}

// A temporary file beside target, with a name of its own (a folder or a file already at one
// name is no obstacle), open for writing; -1 when none can be made.
int openTemp(const std::string& target, std::string& tmp) {
    std::string name = target + kTmpSuffix + "-XXXXXX";
    int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) return -1;
    // As an ordinary new file would be (mkostemp makes it private to its owner), but always
    // readable and writable by its owner: the browser's file system masks every bit, and a file
    // of mode 0 there can never be read again.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, (kFileMode & ~mask) | S_IRUSR | S_IWUSR);
    tmp = name;
    return fd;
}

// What path names once its symbolic links are followed (it may not exist yet), so that a
// linked settings file is written where it lives instead of being replaced by a plain file.
std::string linkTarget(std::string path) {
    constexpr int kMaxLinks = 16;
    for (int i = 0; i < kMaxLinks; ++i) {
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
        std::string to(PATH_MAX, '\0');
        const ssize_t n = ::readlink(path.c_str(), to.data(), to.size());
        if (n <= 0) return path;
        to.resize(static_cast<size_t>(n));
        path = to[0] == '/' ? to : folderOf(path) + "/" + to;
    }
    return path;
}

// Removes the temporary files a write cut short left beside target ("<file>.tmp",
// "<file>.tmp-XXXXXX"), and an empty folder of that name that would have blocked older builds.
void removeStaleTemporaries(const std::string& target) {
    const std::string folder = folderOf(target);
    const std::string prefix = target.substr(target.find_last_of('/') + 1) + kTmpSuffix;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    while (dirent* e = ::readdir(dir)) {
        const std::string name = e->d_name;
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string rest = name.substr(prefix.size());
        if (!rest.empty() && !(rest.size() == 7 && rest[0] == '-')) continue;
        const std::string full = folder + "/" + name;
        struct stat st;
        if (::lstat(full.c_str(), &st) != 0) continue;
        if (S_ISREG(st.st_mode)) ::unlink(full.c_str());
        else if (S_ISDIR(st.st_mode)) ::rmdir(full.c_str());
    }
    ::closedir(dir);
}

// Copies a regular file byte for byte (through a temporary file, so the copy is whole or absent).
bool copyFile(const std::string& from, const std::string& to) {
    int in = ::open(from.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (in < 0) return false;
    std::string tmp;
    int out = openTemp(to, tmp);
    bool ok = out >= 0;
    std::string chunk(kReadChunk, '\0');
    while (ok) {
        ssize_t n = ::read(in, chunk.data(), chunk.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        ok = writeAll(out, chunk.substr(0, static_cast<size_t>(n)));
    }
    ::close(in);
    if (out >= 0 && ::close(out) != 0) ok = false;
    if (ok && ::rename(tmp.c_str(), to.c_str()) == 0) return true;
    if (out >= 0) ::unlink(tmp.c_str());
    return false;
}

// Only the exact words count: "1" or "True" is refused and out stays untouched.
bool parseBool(const char* s, bool& out) {
    if (std::strcmp(s, "true") == 0) return out = true, true;
    if (std::strcmp(s, "false") == 0) return out = false, true;
    return false;
}

bool parseInt(const char* s, int& out) {
    if (!*s) return false;
    // strtol sets errno on overflow but never clears it, so an older ERANGE would spoil a good
    // number.
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(s, &end, 10);
    // "3px" stops at the p and is refused. "3000000000" fits a 64-bit long but not an int, so the
    // int limits are checked as well.
    if (*end || errno == ERANGE || v < INT_MIN || v > INT_MAX) return false;
    out = static_cast<int>(v);
    return true;
}

bool parseFloat(const char* s, float& out) {
    if (!*s) return false;
    char* end = nullptr;
    float v = std::strtof(s, &end);
    // strtof accepts "inf" and "nan" and turns "1e50" into infinity; all three are refused here,
    // matching what set refuses to store.
    if (*end || !std::isfinite(v)) return false;
    out = v;
    return true;
}

// Reads one entry; false if the element or its value is not one the store writes.
bool parseEntry(const pugi::xml_node& n, std::string& key, SettingsStore::Value& value) {
    pugi::xml_attribute k = n.attribute("key"), v = n.attribute("value");
    // An empty key is refused, while an empty value is refused only by the number and bool
    // parsers: an empty string is a good string value.
    if (n.type() != pugi::node_element || !k || !v || !*k.value()) return false;
    key = k.value();
    const std::string type = n.name();
    if (type == "string") {
        value = std::string(v.value());
        return true;
    }
    if (type == "bool") {
        bool b;
        if (!parseBool(v.value(), b)) return false;
        value = b;
        return true;
    }
    if (type == "int") {
        int i;
        if (!parseInt(v.value(), i)) return false;
        value = i;
        return true;
    }
    if (type == "float") {
        float f;
        if (!parseFloat(v.value(), f)) return false;
        value = f;
        return true;
    }
    return false;
}

// Within what the store writes and reads back: short keys and strings, so that a full store
// stays under the file size limit (see kMaxEntries).
bool fitsLimits(const std::string& key, const SettingsStore::Value& value) {
    if (key.empty() || key.size() > SettingsStore::kMaxKeyBytes) return false;
    auto* str = std::get_if<std::string>(&value);
    return !str || str->size() <= SettingsStore::kMaxStringBytes;
}

// The value as JSON text for the event log. The last line needs no test, as string is the one type
// left in the variant.
std::string valueJson(const SettingsStore::Value& v) {
    if (auto* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
    if (auto* i = std::get_if<int>(&v)) return std::to_string(*i);
    if (auto* f = std::get_if<float>(&v)) return EventLog::number(*f);
    return EventLog::quote(std::get<std::string>(v));
}

// The static inside the function is built on first call, so the store can be reached whatever
// order other globals are initialised in.
std::unique_ptr<SettingsStore>& current() {
    static std::unique_ptr<SettingsStore> store;
    return store;
}

}  // namespace

// path_ must be set before load runs, since load reads the file it names.
SettingsStore::SettingsStore(std::string path) : path_(std::move(path)) { load(); }

void SettingsStore::load() {
    values_.clear();
    // What a write cut short (a kill, a power cut) left behind.
    removeStaleTemporaries(linkTarget(path_));
    removeStaleTemporaries(path_ + kBadSuffix);
    struct stat st;
    if (::stat(path_.c_str(), &st) != 0) {
        // No file, or no folder for it (reported by whoever made the folder, or by the first save).
        if (errno == ENOENT || errno == ENOTDIR) Log::info(kTag, "no settings file at " + path_ + " yet; starting with defaults");
        else Log::warn(kTag, "cannot look at the settings file " + path_ + " (" + std::strerror(errno) + "); starting with defaults");
        return;
    }
    // Only a regular file is read: a folder or a pipe in its place is damage, never opened.
    std::string text, problem;
    if (!S_ISREG(st.st_mode)) problem = "it is not a regular file";
    else readBounded(text, problem);

    pugi::xml_document doc;
    pugi::xml_parse_result result = doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!result && problem.empty()) problem = result.description();
    // A file cut short still gives the entries before the cut.
    pugi::xml_node root = doc.document_element();
    if (root && std::strcmp(root.name(), kRoot) != 0) {
        if (problem.empty()) problem = "the root element is not <settings>";
        root = pugi::xml_node();
    }
    // The entry a parse error falls inside may hold a value cut short ("0" of "0.65"): it is
    // dropped with everything after it, and takes its first-launch value.
    const size_t errorAt = result ? std::string::npos : static_cast<size_t>(std::max<ptrdiff_t>(result.offset, 0));
    size_t entries = 0;
    for (pugi::xml_node n : root.children()) {
        if (n.type() != pugi::node_element) continue;
        const ptrdiff_t at = n.offset_debug();
        if (!result && (at < 0 || entryEnd(text, static_cast<size_t>(at), n.name()) > errorAt)) break;
        std::string key;
        Value value;
        std::string why;
        if (!parseEntry(n, key, value)) why = "unreadable entry";
        else if (!fitsLimits(key, value)) why = "oversized entry";
        else if (++entries > kMaxEntries) why = "more than " + std::to_string(kMaxEntries) + " entries, from";
        if (!why.empty()) {
            if (problem.empty())
                problem = why + " <" + n.name() + " key=\"" + std::string(n.attribute("key").value()).substr(0, 64) + "\">";
            continue;
        }
        if (values_.count(key) && problem.empty()) problem = "the key \"" + key + "\" appears more than once";
        values_[key] = std::move(value);
    }
    if (!problem.empty()) noteDamage(problem);
}

// load ignores the result and goes by text and problem: after a read error text still holds what
// was read before it, and load parses that.
bool SettingsStore::readBounded(std::string& text, std::string& problem) {
    int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        problem = std::string("it cannot be opened: ") + std::strerror(errno);
        return false;
    }
    struct stat st;
    // Checked again on the open descriptor, since the path may have come to name something else
    // after the stat in load.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        problem = "it is not a regular file";
        return false;
    }
    // A file this large was not written by the game (or it would be read again as damaged after
    // being written back): it is refused whole.
    const std::string tooLarge = "it is larger than 1 MB";
    if (static_cast<unsigned long long>(st.st_size) > kMaxFileBytes) {
        ::close(fd);
        problem = tooLarge;
        return false;
    }
    text.reserve(static_cast<size_t>(st.st_size));
    std::string chunk(kReadChunk, '\0');
    // A file of exactly 1048576 bytes gets one more read, which returns 0, and is accepted. A
    // longer one leaves the loop with at most one chunk beyond the limit in memory.
    while (text.size() <= kMaxFileBytes) {
        ssize_t n = ::read(fd, chunk.data(), chunk.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            problem = std::string("it cannot be read: ") + std::strerror(errno);
            break;
        }
        if (n == 0) break;
        text.append(chunk.data(), static_cast<size_t>(n));
    }
    ::close(fd);
    if (text.size() > kMaxFileBytes) {  // it grew while being read
        text.clear();
        problem = tooLarge;
    }
    return problem.empty();
}

void SettingsStore::noteDamage(const std::string& problem) {
    // Set before the early return, so damage found later also forces a rewrite.
    dirty_ = true;
    // By a second call, from dropUnlessOfType, a flush may have put a good file in place; copying
    // that would overwrite the damaged copy.
    if (damageNoted_) return;
    damageNoted_ = true;
    const std::string bad = path_ + kBadSuffix;
    const std::string copy = keepDamagedCopy() ? "a copy of it is kept as " + bad : "no copy of it could be kept";
    Log::warn(kTag, "the settings file " + path_ + " is damaged (" + problem + "); " + copy + "; " +
                        std::to_string(values_.size()) +
                        " readable values are kept, the others take their defaults, and the next save writes a good "
                        "file");
}

bool SettingsStore::keepDamagedCopy() {
    const std::string bad = path_ + kBadSuffix, target = linkTarget(path_);
    struct stat st, old;
    if (::lstat(target.c_str(), &st) != 0) return false;
    // One copy: the last damaged file replaces an older one.
    if (::lstat(bad.c_str(), &old) == 0) {
        if (S_ISDIR(old.st_mode)) ::rmdir(bad.c_str());
        else ::unlink(bad.c_str());
    }
    if (S_ISREG(st.st_mode)) return ::link(target.c_str(), bad.c_str()) == 0 || copyFile(target, bad);
    // A folder or a pipe in the file's place is moved aside, so a good file can take its place.
    return ::rename(target.c_str(), bad.c_str()) == 0;
}

// This and the other getters treat a value of another type like a missing key: nothing is
// converted, so an int 1 read as a bool gives def.
bool SettingsStore::getBoolForKey(const std::string& key, bool def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    auto* v = std::get_if<bool>(&it->second);
    return v ? *v : def;
}

int SettingsStore::getIntegerForKey(const std::string& key, int def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    auto* v = std::get_if<int>(&it->second);
    return v ? *v : def;
}

float SettingsStore::getFloatForKey(const std::string& key, float def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    auto* v = std::get_if<float>(&it->second);
    return v ? *v : def;
}

std::string SettingsStore::getStringForKey(const std::string& key, const std::string& def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    auto* v = std::get_if<std::string>(&it->second);
    return v ? *v : def;
}

// In these four setters the type of v picks the variant's alternative, and with it the element
// name that flush writes.
void SettingsStore::setBoolForKey(const std::string& key, bool v) { set(key, v); }
void SettingsStore::setIntegerForKey(const std::string& key, int v) { set(key, v); }
void SettingsStore::setFloatForKey(const std::string& key, float v) { set(key, v); }
void SettingsStore::setStringForKey(const std::string& key, const std::string& v) { set(key, v); }

void SettingsStore::set(const std::string& key, Value v) {
    if (auto* f = std::get_if<float>(&v); f && !std::isfinite(*f)) {
        // It could not be read back: the stored value stays.
        Log::warn(kTag, "ignoring a value for \"" + key + "\" that is not a finite number");
        return;
    }
    auto it = values_.find(key);
    if (!fitsLimits(key, v) || (it == values_.end() && values_.size() >= kMaxEntries)) {
        // It would make a file the store refuses to read.
        Log::warn(kTag, "ignoring a value for \"" + key.substr(0, 64) + "\": the key or the text is too long, or the store is full");
        return;
    }
    EventLog::instance().record("settings.set", {EventLog::str("key", key), EventField{"value", valueJson(v)}});
    if (it != values_.end() && it->second == v) return;
    values_[key] = std::move(v);
    dirty_ = true;
}

bool SettingsStore::flush() {
    if (!dirty_) {
        // Everything is on disk already.
        EventLog::instance().record("settings.flush", {EventLog::boolean("ok", true)});
        return true;
    }
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child(kRoot);
    for (auto& [key, value] : values_) {
        pugi::xml_node n;
        if (auto* b = std::get_if<bool>(&value)) {
            n = root.append_child("bool");
            n.append_attribute("key") = key.c_str();
            n.append_attribute("value") = *b ? "true" : "false";
        } else if (auto* i = std::get_if<int>(&value)) {
            n = root.append_child("int");
            n.append_attribute("key") = key.c_str();
            n.append_attribute("value") = std::to_string(*i).c_str();
        } else if (auto* f = std::get_if<float>(&value)) {
            // Nine significant digits read back as the same float.
            char buf[32];
            std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(*f));
            n = root.append_child("float");
            n.append_attribute("key") = key.c_str();
            n.append_attribute("value") = buf;
        } else {
            n = root.append_child("string");
            n.append_attribute("key") = key.c_str();
            n.append_attribute("value") = std::get<std::string>(value).c_str();
        }
    }
    std::ostringstream text;
    doc.save(text, "  ");

    // A linked file is written where it lives; the temporary file has a name of its own, so
    // nothing at one name can block every save.
    const std::string target = linkTarget(path_), folder = folderOf(target);
    std::string tmp = target + kTmpSuffix;
    auto fail = [&](const std::string& what) {
        // Said once: a folder that cannot be written stays so, and the game goes on without saving.
        if (!failureReported_)
            Log::error(kTag, "cannot write the settings in the folder " + folder + ": " + what + " (" +
                                 std::strerror(errno) + "); changes are kept only until the game closes");
        failureReported_ = true;
        EventLog::instance().record("settings.flush", {EventLog::boolean("ok", false)});
        return false;
    };
    // Removes the temporary file without losing the reason the write failed.
    auto dropTmp = [&] {
        const int err = errno;
        ::unlink(tmp.c_str());
        errno = err;
    };
    if (!makeFolders(folder)) return fail("cannot create the folder " + folder);
    const std::string bytes = text.str();
    if (bytes.size() > kMaxFileBytes) {  // cannot happen within the limits; never write what is refused
        errno = EFBIG;
        return fail("the settings would be larger than 1 MB");
    }
    int fd = openTemp(target, tmp);
    if (fd < 0) return fail("cannot create a temporary file beside " + target);
    if (!writeAll(fd, bytes) || ::fsync(fd) != 0) {
        const int err = errno;
        ::close(fd);
        errno = err;
        dropTmp();
        return fail("cannot write " + tmp);
    }
    if (::close(fd) != 0) {
        dropTmp();
        return fail("cannot close " + tmp);
    }
    if (::rename(tmp.c_str(), target.c_str()) != 0) {
        dropTmp();
        return fail("cannot replace the file");
    }
    // The rename lasts through a power cut only once the folder itself is on disk.
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    dirty_ = false;
    failureReported_ = false;
    persistUserData();
    EventLog::instance().record("settings.flush", {EventLog::boolean("ok", true)});
    return true;
}

// Opens the default file on first use if no store was installed, so an install meant to choose the
// path belongs before the first get.
SettingsStore& SettingsStore::get() {
    auto& s = current();
    if (!s) s = std::make_unique<SettingsStore>(userDataFolder() + "settings.xml");
    return *s;
}

// Takes ownership and destroys the previous store without flushing it: its unsaved changes are
// lost and references from get become invalid.
void SettingsStore::install(std::unique_ptr<SettingsStore> store) { current() = std::move(store); }

}  // namespace engine
