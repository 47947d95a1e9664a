// The application's life cycle as the host reports it.
#pragma once

namespace engine {

class Application {
public:
    virtual ~Application() = default;
    // Called once when the host has set up the window: build the view and run the first scene.
    virtual bool applicationDidFinishLaunching() = 0;
    // Called when the application goes to the background (window minimised).
    virtual void applicationDidEnterBackground() = 0;
    // Called when it comes back.
    virtual void applicationWillEnterForeground() = 0;
    // Called when the window took a new size (pixels) after launch.
    virtual void applicationDidResize(float widthPx, float heightPx) = 0;
};

}  // namespace engine
