// A desktop window with its renderer, turning SDL's events into the engine's input events.
#pragma once

#include <SDL.h>

#include <memory>

#include "engine/backend/Backend.h"
#include "engine/backend/SdlRenderBackend.h"

namespace engine {

class SdlWindow : public AppWindow {
public:
    // Takes the window; the backend owns the renderer.
    SdlWindow(SDL_Window* window, SDL_Renderer* renderer);
    ~SdlWindow() override;

    void pollEvents(std::vector<InputEvent>& out) override;
    RenderBackend& renderer() override { return *backend_; }
    int width() const override { return backend_->width(); }
    int height() const override { return backend_->height(); }

private:
    void translate(const SDL_Event& e, std::vector<InputEvent>& out);
    // Window points to drawable pixels (they differ on high-density screens).
    void toPixels(int wx, int wy, float& x, float& y) const;

    SDL_Window* window_;
    std::unique_ptr<SdlRenderBackend> backend_;
    bool mouseDown_ = false;
    float lastMouseX_ = 0, lastMouseY_ = 0;
};

}  // namespace engine
