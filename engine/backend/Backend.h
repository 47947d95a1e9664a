// Factories of the SDL-based backends. Nothing outside engine/backend/ sees SDL.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/input/InputEvent.h"
#include "engine/render/DrawList.h"

namespace engine {

struct WindowConfig {
    std::string title = "Game";
    int width = 1136;          // pixels; ignored when fullscreen
    int height = 640;
    bool fullscreen = false;   // desktop fullscreen
    bool resizable = true;
    std::string iconPath;      // PNG for the window icon; empty for none
};

// A real window with its renderer (accelerated with vsync; software if that fails).
class AppWindow {
public:
    virtual ~AppWindow() = default;
    // Appends the input that arrived since the last call.
    virtual void pollEvents(std::vector<InputEvent>& out) = 0;
    virtual RenderBackend& renderer() = 0;
    // Current size of the drawable area in pixels.
    virtual int width() const = 0;
    virtual int height() const = 0;
};

// Opens a window; returns null with a message in error on failure.
std::unique_ptr<AppWindow> createWindow(const WindowConfig& config, std::string* error);

// An off-screen renderer: SDL's software renderer on an ARGB8888 surface of w x h pixels.
// Needs no display and does not initialise SDL's video subsystem.
std::unique_ptr<RenderBackend> createOffscreenRenderer(int width, int height);

// Which off-screen renderer to use for benchmarks: "software" (surface) or "opengl"
// (a hidden window with the OpenGL renderer; needs a display). Null with error on failure.
std::unique_ptr<RenderBackend> createBenchRenderer(const std::string& kind, int width, int height,
                                                   std::string* error);

// The SDL_mixer audio engine with at least 64 channels; null with error if no device opens.
std::unique_ptr<AudioEngine> createMixerAudio(const std::string& assetRoot, std::string* error);

// Decodes a sound file completely (SDL_mixer, no device needed); its length in seconds.
// Returns false if it is missing or cannot be decoded.
bool probeSoundFile(const std::string& path, double* seconds);

// Seconds of a monotonic clock, for the frame loop's pacing.
double monotonicSeconds();

// Shuts down what the backends started (call once at exit).
void shutdownBackends();

}  // namespace engine
