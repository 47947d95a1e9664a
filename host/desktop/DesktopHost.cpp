// The desktop host roles.
#include "host/desktop/DesktopHost.h"

#include <signal.h>

#include <atomic>

#include "bridge/HelperClass.h"
#include "engine/core/Clock.h"
#include "engine/core/EventLog.h"
#include "engine/core/Log.h"

using namespace engine;

// Answers calls that name a class, method and signature by matching them against a short list,
// records each match in the event log, and adds analytics events to a capped file when a path was
// given. Separately, one thread turns two signals into volume call-backs. It shares a stop flag
// with the functions that start and stop it, and a started thread must be stopped before exit,
// because destroying a joinable std::thread terminates the process.
DesktopHost::DesktopHost(const std::string& analyticsPath) {
    if (analyticsPath.empty()) return;  // no analytics log is kept
    analytics_ = std::make_unique<CappedLog>(analyticsPath, "analytics");
}

DesktopHost::~DesktopHost() = default;

bool DesktopHost::callStaticVoidMethod(const std::string& className, const std::string& method,
                                       const std::string& signature, const std::vector<std::string>& args) {
    // The argument count is part of the match, so args[0] to args[2] exist below; a known method
    // with another signature or count falls through to the warning and returns false.
    if (className == kAnalyticsBridgeClass && method == "addAnalyticsData1" &&
        signature == "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V" && args.size() == 3) {
        EventLog::instance().record("analytics", {EventLog::str("event", args[0]), EventLog::str("screen", args[1]),
                                                  EventLog::str("description", args[2])});
        if (analytics_) {
            std::string line = "{\"time\":" + std::to_string(Clocks::wall().seconds()) +
                               ",\"event\":" + EventLog::quote(args[0]) + ",\"screen\":" + EventLog::quote(args[1]) +
                               ",\"description\":" + EventLog::quote(args[2]) + "}\n";
            analytics_->append(line);
        }
        return true;
    }
    if (className == kHostActivityClass && method == "sharePhoto" && signature == "(Ljava/lang/String;)V" &&
        args.size() == 1) {
        Log::info("host", "share requested: " + args[0]);
        EventLog::instance().record("share", {EventLog::str("text", args[0])});
        return true;
    }
    if (className == kHostActivityClass && method == "showExitPop" && signature == "()V") {
        Log::info("host", "exit dialog requested");
        EventLog::instance().record("exit_dialog");
        return true;
    }
    Log::warn("host", "no static method " + className + "." + method + " " + signature);
    return false;
}

namespace {
std::thread gSignalThread;
std::atomic<bool> gSignalStop{false};
}  // namespace

void startVolumeSignalThread() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGUSR1);
    sigaddset(&set, SIGUSR2);
    // Threads created later inherit this mask. In a thread that leaves these signals unblocked,
    // their default action would end the process instead of leaving them pending for sigtimedwait.
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    gSignalStop = false;
    gSignalThread = std::thread([set] {
        while (!gSignalStop) {
            // On a timeout sigtimedwait returns -1, which matches neither signal, so the loop
            // checks the stop flag about every 200 ms.
            timespec timeout{0, 200'000'000};
            int sig = sigtimedwait(&set, nullptr, &timeout);
            if (sig == SIGUSR1) nativeVolumeOff();
            else if (sig == SIGUSR2) nativeVolumeOn();
        }
    });
}

void stopVolumeSignalThread() {
    gSignalStop = true;
    if (gSignalThread.joinable()) gSignalThread.join();
}
