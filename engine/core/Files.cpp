// Asset file lookup and folders.
#include "engine/core/Files.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

namespace engine {
namespace {
// Resolves asset names against one process-wide root folder and wraps the system calls that test
// for a regular file, write a file and make folders.
std::string gRoot = "assets";
}

void setAssetRoot(const std::string& dir) { gRoot = dir; }
const std::string& assetRoot() { return gRoot; }

std::string assetPath(const std::string& name) {
    if (name.empty() || name[0] == '/') return name;
    return gRoot + "/" + name;
}

bool fileExists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool writeWholeFile(const std::string& path, const std::string& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = std::fflush(f) == 0 && ok;
    // Each call stands before "&& ok" so that the file is still closed after an earlier failure.
    ok = std::fclose(f) == 0 && ok;
    return ok;
}

bool makeFolders(const std::string& folder) {
    constexpr mode_t kFolderMode = 0755;
    size_t pos = 0;
    while (pos != std::string::npos) {
        // Searching from pos + 1 skips a leading slash; "a/b/c" gives "a", "a/b", then "a/b/c".
        pos = folder.find('/', pos + 1);
        const std::string partial = folder.substr(0, pos);
        if (partial.empty()) continue;
        // EEXIST also comes back for a plain file, so the stat below decides whether the result is
        // a folder.
        if (::mkdir(partial.c_str(), kFolderMode) != 0 && errno != EEXIST) return false;
    }
    struct stat st;
    if (::stat(folder.c_str(), &st) != 0) return false;
    if (S_ISDIR(st.st_mode)) return true;
    errno = ENOTDIR;
    return false;
}

}  // namespace engine
