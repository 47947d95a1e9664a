// The desktop's host roles: analytics go to a capped JSON-lines file in the data folder, share and
// exit-dialog requests are logged; the volume call-backs come in as SIGUSR1 / SIGUSR2.
#pragma once

#include <memory>
#include <string>
#include <thread>

#include "bridge/Host.h"
#include "engine/store/CappedLog.h"

class DesktopHost : public Host {
public:
    // Appends analytics events to the file at analyticsPath ("": keeps none), capped at 1 MB
    // with the lines before in "<file>.1".
    explicit DesktopHost(const std::string& analyticsPath);
    ~DesktopHost() override;
    bool callStaticVoidMethod(const std::string& className, const std::string& method, const std::string& signature,
                              const std::vector<std::string>& args) override;

private:
    std::unique_ptr<engine::CappedLog> analytics_;
};

// Blocks SIGUSR1 and SIGUSR2 in every thread and starts the thread that waits for them:
// SIGUSR1 calls the volume-off call-back, SIGUSR2 volume-on. Call before other threads start.
void startVolumeSignalThread();
void stopVolumeSignalThread();
