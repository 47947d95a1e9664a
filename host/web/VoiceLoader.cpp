// Fetches a language's spoken names when the game asks for them.
#include "host/web/VoiceLoader.h"

#include <emscripten.h>
#include <sys/stat.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/SpokenNames.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

// A clip's address beside the page: spaces and the few other bytes a file name of ours holds
// that an address may not are percent-encoded.
std::string address(const std::string& path) {
    static const char* kHex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_' || c == '(' || c == ')') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

void makeFolders(const std::string& path) {
    for (size_t at = path.find('/', 1); at != std::string::npos; at = path.find('/', at + 1))
        ::mkdir(path.substr(0, at).c_str(), 0755);
}

void clipFailed(const char* file) { Log::warn("audio", std::string("could not fetch ") + file); }
void clipArrived(const char*) {}

// The list of a language's clips has arrived: each clip is fetched into the assets folder.
void listArrived(void* arg, void* data, int size) {
    const std::string folder = static_cast<const char*>(arg);
    std::free(arg);
    const std::string text(static_cast<const char*>(data), static_cast<size_t>(size));
    const std::string root = assetRoot() + "/" + folder;
    makeFolders(root);
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string name = text.substr(start, end - start);
        start = end + 1;
        if (!name.empty() && name.back() == '\r') name.pop_back();
        // Only plain clip names: nothing that climbs out of the language's folder.
        if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos) continue;
        emscripten_async_wget(address(folder + name).c_str(), (root + name).c_str(), clipArrived, clipFailed);
    }
}

void listFailed(void* arg) {
    Log::warn("audio", std::string("could not fetch the list of ") + static_cast<const char*>(arg) +
                           "; names are spoken in English");
    std::free(arg);
}

}  // namespace

void installVoiceLoader() {
    setLanguageLoader([](const SpokenLanguage& lang) {
        const std::string list = std::string(lang.folder) + "files.txt";
        emscripten_async_wget_data(address(list).c_str(), ::strdup(lang.folder), listArrived, listFailed);
    });
}
