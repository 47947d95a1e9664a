// The application object: start-up, the adaptation of the 1136 x 640 design frame to the
// window, the stored volumes, pause and resume, and the two volume setters.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/Application.h"
#include "engine/core/Types.h"

namespace engine {
class Scene;
}

class GameApp : public engine::Application {
public:
    GameApp();
    ~GameApp() override;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    // Adapts the design frame to the new window and builds the scene on screen again for it.
    void applicationDidResize(float w, float h) override;

    // Music volume: the global, the store (flushed) and the audio engine.
    static void setMusicStatus(float volume);
    // Effects volume: the global, the store (flushed), the audio engine with a floor of 0.001.
    static void setSoundStatus(float volume);

    // The stored volume under key, within 0...1; the first launch's 0.8 when none can be read.
    static float storedVolume(const char* key);

    // The adaptation of the design frame to a window of w x h pixels: sets screenSize,
    // ViewResolutionSize, the offsets and the view's policy. Exposed for tests.
    static void adaptToWindow(float w, float h);

    // The scene the start-up runs first. The host sets it to the intro (the application knows
    // no scene); tests set their own.
    static std::function<engine::Scene*()>& firstSceneFactory();
    // Builds the scene on screen again after a resize; the host gives the scene table's.
    static std::function<void()>& sceneRebuilder();
    // Asks the scene on screen to lay itself out again for the new window shape, keeping its
    // state; false when it cannot, and then it is built again. The host gives the scene
    // table's; by default no scene can.
    static std::function<bool()>& sceneRelayouter();

    // The one instance, created by the host's entry point.
    static GameApp* instance();

private:
    static void restoreVolumes();
};

// The host's native entry point: logs, creates the GameApp (replacing an older one).
GameApp* gameMain();
// Destroys the kept GameApp (end of the process, tests).
void gameShutdown();
