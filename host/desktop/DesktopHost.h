// The desktop's host roles: analytics go to a JSON-lines file in the data folder, share and
// exit-dialog requests are logged; the volume call-backs come in as SIGUSR1 / SIGUSR2.
#pragma once

#include <cstdio>
#include <string>
#include <thread>

#include "bridge/Host.h"

class DesktopHost : public Host {
public:
    // Appends analytics events to the file at analyticsPath ("": keeps none).
    explicit DesktopHost(const std::string& analyticsPath);
    ~DesktopHost() override;
    bool callStaticVoidMethod(const std::string& className, const std::string& method, const std::string& signature,
                              const std::vector<std::string>& args) override;

private:
    std::FILE* analytics_ = nullptr;
};

// Blocks SIGUSR1 and SIGUSR2 in every thread and starts the thread that waits for them:
// SIGUSR1 calls the volume-off call-back, SIGUSR2 volume-on. Call before other threads start.
void startVolumeSignalThread();
void stopVolumeSignalThread();
