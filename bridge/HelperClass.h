// The one bridge between the game and its host: analytics, share and exit-dialog requests,
// the host's volume and share call-backs, the clock helpers and two settings helpers.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/nodes/Layer.h"

class HelperClass : public engine::Layer {
public:
    // The singleton, created on first use and never destroyed.
    static HelperClass* getInstance();
    bool init() override;
    ~HelperClass() override;

    // Calls the analytics bridge with the three strings in this order.
    void addAnalyticsData1(const std::string& event, const std::string& screen, const std::string& description);
    // Asks the host activity to share the text.
    void openShareSheet(const char* text);
    // Asks the host activity to show its exit dialog.
    void showExitDialog();

    // Music 0 and effects 0.001 on the audio engine; globals and store unchanged.
    void volumeOff();
    // Re-applies both stored volumes, unless the music volume is exactly 0.
    void volumeOn();
    void shareDone();

    // Calendar time in whole seconds since the epoch.
    int64_t getCurrentTime();
    // Engine time in milliseconds.
    int64_t getCurrentTime1();

    bool getBoolValue(const char* key);
    void setBoolValue(const char* key, bool value);

    // Host call-backs may arrive on any thread: they are queued here and run on the main
    // thread between frames, by drainHostCallbacks().
    static void postFromHost(std::function<void()> fn);
    static size_t drainHostCallbacks();

private:
    void callHost(const char* className, const char* method, const char* signature,
                  const std::vector<std::string>& args);
};

// The host's native call-backs (any thread).
extern "C" {
void nativeVolumeOn();
void nativeVolumeOff();
void nativeSaveShareCallback();
}
