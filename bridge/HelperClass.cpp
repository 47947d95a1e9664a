// The host bridge.
#include "bridge/HelperClass.h"

#include <deque>
#include <mutex>
#include <vector>

#include "app/GameApp.h"
#include "app/Globals.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"
#include "bridge/Host.h"

using namespace engine;

namespace {
// Carries requests from the game to the installed host and call-backs from the host to the game.
// Outgoing requests go through callHost(), which names a static method by class, name and
// signature. Incoming call-backs are wrapped as functions and pushed onto a queue guarded by a
// mutex, and drainHostCallbacks() later runs them on the thread that calls it.
HelperClass* gHelper = nullptr;
std::mutex gQueueMutex;
std::deque<std::function<void()>> gQueue;
}  // namespace

HelperClass* HelperClass::getInstance() {
    if (!gHelper) {
        gHelper = new HelperClass();  // kept for the life of the process
    }
    return gHelper;
}

bool HelperClass::init() { return true; }

HelperClass::~HelperClass() {}

void HelperClass::callHost(const char* className, const char* method, const char* signature,
                           const std::vector<std::string>& args) {
    Host* host = Host::get();
    // With no host installed the request is logged and dropped, so the game can run without one.
    if (!host) {
        Log::debug("bridge", std::string("no host for ") + method);
        return;
    }
    host->callStaticVoidMethod(className, method, signature, args);
}

void HelperClass::addAnalyticsData1(const std::string& event, const std::string& screen,
                                    const std::string& description) {
    // The signature stands for three strings and a void result, so it must change together with
    // the argument list.
    callHost(kAnalyticsBridgeClass, "addAnalyticsData1",
             "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", {event, screen, description});
}

void HelperClass::openShareSheet(const char* text) {
    // A std::string must not be built from a null pointer, so null is sent as empty text.
    callHost(kHostActivityClass, "sharePhoto", "(Ljava/lang/String;)V", {text ? text : ""});
}

void HelperClass::showExitDialog() { callHost(kHostActivityClass, "showExitPop", "()V", {}); }

void HelperClass::volumeOff() {
    AudioEngine::get().setBackgroundMusicVolume(0);
    AudioEngine::get().setEffectsVolume(kEffectsFloor);
}

void HelperClass::volumeOn() {
    if (isMusicOn == 0) return;
    GameApp::setMusicStatus(GameApp::storedVolume(kKeyMusic));
    GameApp::setSoundStatus(GameApp::storedVolume(kKeySound));
}

void HelperClass::shareDone() { isShareRunning = false; }

int64_t HelperClass::getCurrentTime() { return Clocks::wall().seconds(); }

// Seconds become whole milliseconds, with the rest cut off: 1.2345 gives 1234.
int64_t HelperClass::getCurrentTime1() { return static_cast<int64_t>(Clocks::engineTime() * 1000.0); }

bool HelperClass::getBoolValue(const char* key) { return SettingsStore::get().getBoolForKey(key, false); }

void HelperClass::setBoolValue(const char* key, bool value) {
    SettingsStore::get().setBoolForKey(key, value);
    SettingsStore::get().flush();
}

void HelperClass::postFromHost(std::function<void()> fn) {
    std::lock_guard<std::mutex> lock(gQueueMutex);
    gQueue.push_back(std::move(fn));
}

size_t HelperClass::drainHostCallbacks() {
    std::deque<std::function<void()>> work;
    {
        std::lock_guard<std::mutex> lock(gQueueMutex);
        // The queue is emptied under the lock but run outside it. A call-back may therefore post
        // another without deadlocking, and the new one waits for the next drain.
        work.swap(gQueue);
    }
    for (auto& fn : work) fn();
    return work.size();
}

extern "C" {
void nativeVolumeOn() {
    // getInstance() creates the object without a lock, so it is called inside the queued function,
    // on the draining thread, and not here.
    HelperClass::postFromHost([] { HelperClass::getInstance()->volumeOn(); });
}
void nativeVolumeOff() {
    HelperClass::postFromHost([] { HelperClass::getInstance()->volumeOff(); });
}
void nativeSaveShareCallback() {
    // Both steps form one queued function, so no other call-back runs between them.
    HelperClass::postFromHost([] {
        HelperClass* h = HelperClass::getInstance();
        h->shareDone();
        h->volumeOn();
    });
}
}
