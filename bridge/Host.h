// The host application's side of the bridge: static methods the game calls by class, name
// and signature. A host that has no such method answers false (and logs the failed lookup).
#pragma once

#include <memory>
#include <string>
#include <vector>

class Host {
public:
    virtual ~Host() = default;
    // Looks up className.method with the given signature and calls it with the string
    // arguments. Returns false, doing nothing, when the lookup fails.
    virtual bool callStaticVoidMethod(const std::string& className, const std::string& method,
                                      const std::string& signature, const std::vector<std::string>& args) = 0;

    // The installed host; null until the desktop host (or a test) installs one.
    static Host* get();
    static void install(std::unique_ptr<Host> host);
};

// The class paths of the host roles.
inline constexpr const char* kHostActivityClass = "org/tinyroadbuddy/game/AppActivity";
inline constexpr const char* kAnalyticsBridgeClass = "org/tinyroadbuddy/game/AnalyticsBridge";
