// The settings store: an XML file of typed values, read once and written atomically.
//   <settings>
//     <bool key="isGameLaunchFirstTime" value="false"/>
//     <int key="..." value="3"/>
//     <float key="isMusicOn" value="0.5"/>
//     <string key="language" value="en"/>
//   </settings>
#include "engine/store/SettingsStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <pugixml.hpp>
#include <sstream>

#include "engine/core/EventLog.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

namespace engine {
namespace {

constexpr const char* kTag = "settings";
constexpr const char* kRoot = "settings";
constexpr mode_t kFolderMode = 0755;
constexpr mode_t kFileMode = 0644;

std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool makeFolders(const std::string& folder) {
    std::string partial;
    size_t pos = 0;
    while (pos != std::string::npos) {
        pos = folder.find('/', pos + 1);
        partial = folder.substr(0, pos);
        if (partial.empty()) continue;
        if (::mkdir(partial.c_str(), kFolderMode) != 0 && errno != EEXIST) return false;
    }
    struct stat st;
    return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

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

bool parseBool(const char* s, bool& out) {
    if (std::strcmp(s, "true") == 0) return out = true, true;
    if (std::strcmp(s, "false") == 0) return out = false, true;
    return false;
}

bool parseInt(const char* s, int& out) {
    if (!*s) return false;
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(s, &end, 10);
    if (*end || errno == ERANGE || v < INT_MIN || v > INT_MAX) return false;
    out = static_cast<int>(v);
    return true;
}

bool parseFloat(const char* s, float& out) {
    if (!*s) return false;
    char* end = nullptr;
    float v = std::strtof(s, &end);
    if (*end || !std::isfinite(v)) return false;
    out = v;
    return true;
}

// Reads one entry; false if the element or its value is not one the store writes.
bool parseEntry(const pugi::xml_node& n, std::string& key, SettingsStore::Value& value) {
    pugi::xml_attribute k = n.attribute("key"), v = n.attribute("value");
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

std::string valueJson(const SettingsStore::Value& v) {
    if (auto* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
    if (auto* i = std::get_if<int>(&v)) return std::to_string(*i);
    if (auto* f = std::get_if<float>(&v)) return EventLog::number(*f);
    return EventLog::quote(std::get<std::string>(v));
}

std::unique_ptr<SettingsStore>& current() {
    static std::unique_ptr<SettingsStore> store;
    return store;
}

}  // namespace

SettingsStore::SettingsStore(std::string path) : path_(std::move(path)) { load(); }

void SettingsStore::load() {
    values_.clear();
    struct stat st;
    if (::stat(path_.c_str(), &st) != 0) {
        Log::info(kTag, "no settings file at " + path_ + " yet; starting with defaults");
        return;
    }
    pugi::xml_document doc;
    pugi::xml_parse_result result = doc.load_file(path_.c_str());
    std::string problem;
    pugi::xml_node root = doc.document_element();
    if (!result) problem = result.description();
    else if (std::strcmp(root.name(), kRoot) != 0) problem = "the root element is not <settings>";
    std::map<std::string, Value> read;
    if (problem.empty()) {
        for (pugi::xml_node n : root.children()) {
            if (n.type() != pugi::node_element) continue;
            std::string key;
            Value value;
            if (!parseEntry(n, key, value)) {
                problem = std::string("unreadable entry <") + n.name() + ">";
                break;
            }
            read[key] = std::move(value);
        }
    }
    if (!problem.empty()) {
        Log::warn(kTag, "ignoring the damaged settings file " + path_ + " (" + problem + "); starting with defaults");
        return;
    }
    values_ = std::move(read);
}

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

void SettingsStore::setBoolForKey(const std::string& key, bool v) { set(key, v); }
void SettingsStore::setIntegerForKey(const std::string& key, int v) { set(key, v); }
void SettingsStore::setFloatForKey(const std::string& key, float v) { set(key, v); }
void SettingsStore::setStringForKey(const std::string& key, const std::string& v) { set(key, v); }

void SettingsStore::set(const std::string& key, Value v) {
    EventLog::instance().record("settings.set", {EventLog::str("key", key), EventField{"value", valueJson(v)}});
    values_[key] = std::move(v);
}

bool SettingsStore::flush() {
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

    auto fail = [&](const std::string& what) {
        Log::error(kTag, "cannot write " + path_ + ": " + what + " (" + std::strerror(errno) + ")");
        EventLog::instance().record("settings.flush", {EventLog::boolean("ok", false)});
        return false;
    };
    const std::string folder = folderOf(path_), tmp = path_ + ".tmp";
    if (!makeFolders(folder)) return fail("cannot create the folder " + folder);
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kFileMode);
    if (fd < 0) return fail("cannot create " + tmp);
    if (!writeAll(fd, text.str()) || ::fsync(fd) != 0) {
        ::close(fd);
        ::unlink(tmp.c_str());
        return fail("cannot write " + tmp);
    }
    if (::close(fd) != 0) {
        ::unlink(tmp.c_str());
        return fail("cannot close " + tmp);
    }
    if (::rename(tmp.c_str(), path_.c_str()) != 0) {
        ::unlink(tmp.c_str());
        return fail("cannot replace the file");
    }
    // The rename lasts through a power cut only once the folder itself is on disk.
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    persistUserData();
    EventLog::instance().record("settings.flush", {EventLog::boolean("ok", true)});
    return true;
}

SettingsStore& SettingsStore::get() {
    auto& s = current();
    if (!s) s = std::make_unique<SettingsStore>(userDataFolder() + "settings.xml");
    return *s;
}

void SettingsStore::install(std::unique_ptr<SettingsStore> store) { current() = std::move(store); }

}  // namespace engine
