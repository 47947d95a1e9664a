// The user's data folder, from SDL's per-user preference path (created if needed).
#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

namespace engine {

std::string userDataFolder() {
    static const std::string folder = [] {
        // No organisation folder: the path is <XDG data home>/tiny-road-buddy/.
        char* p = SDL_GetPrefPath("", "tiny-road-buddy");
        if (!p) {
            Log::warn("platform", std::string("no user data folder (") + SDL_GetError() + "), using the working folder");
            return std::string("./");
        }
        std::string s = p;
        SDL_free(p);
        if (s.empty() || s.back() != '/') s += '/';
        return s;
    }();
    return folder;
}

}  // namespace engine
