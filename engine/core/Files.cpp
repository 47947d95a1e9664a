// Asset file lookup.
#include "engine/core/Files.h"

#include <sys/stat.h>

namespace engine {
namespace {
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

}  // namespace engine
