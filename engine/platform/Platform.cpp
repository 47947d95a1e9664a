// Opening an address with the desktop's opener, without a shell and without waiting for it.
#include "engine/platform/Platform.h"

#include <spawn.h>
#include <sys/wait.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <vector>

#include "engine/core/EventLog.h"
#include "engine/core/Log.h"

// Checks web addresses and opens them in a separate process or a browser tab. openURL works under
// one mutex: it collects finished openers, checks the address, records the request whether
// accepted or not, and only then obeys the dry run or starts the opener. Started process ids wait
// in gChildren until a later openURL call finds them finished.
extern char** environ;

namespace engine {
namespace {

constexpr const char* kTag = "platform";
[[maybe_unused]] constexpr const char* kOpener = "xdg-open";  // not in a browser

// Guards gDryRun and gChildren. reapChildren takes no lock itself, so its caller must hold this
// one.
std::mutex gMutex;
bool gDryRun = false;
std::vector<pid_t> gChildren;

bool startsWithNoCase(const std::string& s, const char* prefix) {
    size_t n = std::strlen(prefix);
    if (s.size() < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

// Collects openers that have finished, so none stays a zombie; never blocks.
void reapChildren() {
    gChildren.erase(std::remove_if(gChildren.begin(), gChildren.end(),
                                   [](pid_t pid) {
                                       int status = 0;
                                       // With WNOHANG a running child gives 0 and stays in the
                                       // list. ECHILD means there is no such child left to wait
                                       // for, so that id is dropped too.
                                       pid_t r = ::waitpid(pid, &status, WNOHANG);
                                       return r == pid || (r < 0 && errno == ECHILD);
                                   }),
                    gChildren.end());
}

}  // namespace

bool isOpenableURL(const std::string& url) {
    size_t schemeLength = 0;
    if (startsWithNoCase(url, "http://")) schemeLength = 7;
    else if (startsWithNoCase(url, "https://")) schemeLength = 8;
    else return false;
    if (url.size() == schemeLength) return false;
    // Spaces and control characters would let the address be read as something else.
    return std::none_of(url.begin(), url.end(), [](char c) {
        // Where char is signed, bytes from 0x80 up would be negative and fail the test below; the
        // cast lets UTF-8 through.
        unsigned char u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
    });
}

void setOpenURLDryRun(bool dryRun) {
    std::lock_guard<std::mutex> lock(gMutex);
    gDryRun = dryRun;
}

bool openURL(const std::string& url) {
    std::lock_guard<std::mutex> lock(gMutex);
    reapChildren();
    const bool accepted = isOpenableURL(url);
    EventLog::instance().record("url.open", {EventLog::str("url", url), EventLog::boolean("accepted", accepted)});
    if (!accepted) {
        Log::warn(kTag, "refused to open " + EventLog::quote(url) + ": only http and https addresses");
        return false;
    }
    if (gDryRun) {
        Log::info(kTag, "open " + url + " (dry run)");
        return true;
    }
#ifdef __EMSCRIPTEN__
    // A new tab with no way back to this page's script.
    EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener,noreferrer"); }, url.c_str());
    Log::info(kTag, "open " + url + " in a new tab");
    return true;
#else
    // The argument vector needs writable strings, hence the copies. The address travels as one
    // argument, with no shell to split or expand it.
    std::string program = kOpener, address = url;
    char* argv[] = {program.data(), address.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp looks the program up in PATH and returns the error number itself, so strerror
    // gets err and not errno.
    int err = ::posix_spawnp(&pid, kOpener, nullptr, nullptr, argv, environ);
    if (err != 0) {
        Log::error(kTag, "cannot start " + program + " for " + url + ": " + std::strerror(err));
        return false;
    }
    gChildren.push_back(pid);
    Log::info(kTag, "open " + url);
    return true;
#endif
}

void persistUserData() {
#ifdef __EMSCRIPTEN__
    // The page may not define this hook; the call is then skipped.
    EM_ASM({ if (Module.trbPersist) Module.trbPersist(); });
#endif
}

}  // namespace engine
