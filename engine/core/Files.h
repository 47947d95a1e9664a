// Where the game's asset files are found, and making folders.
#pragma once

#include <string>

namespace engine {

// The folder that holds the asset files (default "assets" beside the executable's working dir).
void setAssetRoot(const std::string& dir);
const std::string& assetRoot();
// The path of an asset file named exactly as the game names it.
std::string assetPath(const std::string& name);
bool fileExists(const std::string& path);
// Writes bytes to a file, replacing it; false (errno set) when any part of the write or the
// close fails, so a full disk is never taken for success.
bool writeWholeFile(const std::string& path, const std::string& bytes);
// Makes a folder and every missing folder above it; true when it exists as a folder after.
bool makeFolders(const std::string& folder);

}  // namespace engine
