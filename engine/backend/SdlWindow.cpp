// The desktop window and its input.
#include "engine/backend/SdlWindow.h"

namespace engine {

// Runs a desktop window and turns SDL's events into touch, key and window events. pollEvents()
// drains SDL's queue through translate(), which makes the left mouse button act as one more finger
// and gives positions in the renderer's pixels. mouseDown_ pairs each mouse press with one
// release, even when focus is lost in between. The backend gets no window pointer, because the
// window is destroyed here. Events that damage the picture also invalidate the backend, which
// otherwise skips unchanged frames.
SdlWindow::SdlWindow(SDL_Window* window, SDL_Renderer* renderer)
    : window_(window), backend_(std::make_unique<SdlRenderBackend>(renderer, nullptr, nullptr, true)) {
    backend_->setSkipUnchangedFrames(true);
}

SdlWindow::~SdlWindow() {
    // The backend destroys the renderer, which must go before the window it draws to.
    backend_.reset();
    SDL_DestroyWindow(window_);
}

void SdlWindow::toPixels(int wx, int wy, float& x, float& y) const {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    // With a window 800 points wide and 1600 pixels of output the factor is 2, so x 100 becomes
    // 200. A window of no size uses 1 to avoid dividing by zero.
    float sx = ww > 0 ? static_cast<float>(backend_->width()) / ww : 1.0f;
    float sy = wh > 0 ? static_cast<float>(backend_->height()) / wh : 1.0f;
    x = wx * sx;
    y = wy * sy;
}

// Appends to `out` without clearing it, so events already there are kept.
void SdlWindow::pollEvents(std::vector<InputEvent>& out) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) translate(e, out);
}

void SdlWindow::translate(const SDL_Event& e, std::vector<InputEvent>& out) {
    constexpr long long kMouseTouchId = 0;
    InputEvent ev;
    switch (e.type) {
        case SDL_QUIT:
            ev.type = InputEventType::Quit;
            out.push_back(ev);
            break;
        case SDL_MOUSEBUTTONDOWN:
            // Fingers also arrive as synthetic mouse events; the finger events carry them.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || mouseDown_) break;
            mouseDown_ = true;
            ev.type = InputEventType::TouchDown;
            ev.id = kMouseTouchId;
            toPixels(e.button.x, e.button.y, ev.x, ev.y);
            // Kept for the focus-lost case, whose event carries no position.
            lastMouseX_ = ev.x;
            lastMouseY_ = ev.y;
            out.push_back(ev);
            break;
        case SDL_MOUSEMOTION:
            // Movement without the button held is dropped, as a finger in the air would report
            // nothing.
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
            ev.type = InputEventType::TouchMove;
            ev.id = kMouseTouchId;
            toPixels(e.motion.x, e.motion.y, ev.x, ev.y);
            lastMouseX_ = ev.x;
            lastMouseY_ = ev.y;
            out.push_back(ev);
            break;
        case SDL_MOUSEBUTTONUP:
            // A release that arrives after focus loss has already ended the touch is ignored, so
            // no second TouchUp is sent.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
            mouseDown_ = false;
            ev.type = InputEventType::TouchUp;
            ev.id = kMouseTouchId;
            toPixels(e.button.x, e.button.y, ev.x, ev.y);
            out.push_back(ev);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            ev.type = e.type == SDL_FINGERDOWN   ? InputEventType::TouchDown
                      : e.type == SDL_FINGERUP ? InputEventType::TouchUp
                                               : InputEventType::TouchMove;
            // Shifted by one so that finger 0 does not share id 0 with the mouse.
            ev.id = static_cast<long long>(e.tfinger.fingerId) + 1;
            // SDL gives finger positions as fractions of the window: 0.5 on an output 1600 wide is
            // pixel 800. toPixels() would be wrong here, since it expects window points.
            ev.x = e.tfinger.x * backend_->width();
            ev.y = e.tfinger.y * backend_->height();
            out.push_back(ev);
            break;
        case SDL_KEYUP:
            // Keys are reported on release only, so the repeats of a held key add nothing.
            ev.type = (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) ? InputEventType::KeyBack
                                                                                            : InputEventType::KeyOther;
            out.push_back(ev);
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                    ev.type = InputEventType::WindowMinimized;
                    out.push_back(ev);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    // Some window systems never send "restored" after a minimise; coming back
                    // shown or maximised counts as well (the host ignores it when not minimised).
                    ev.type = InputEventType::WindowRestored;
                    out.push_back(ev);
                    break;
                case SDL_WINDOWEVENT_EXPOSED: backend_->invalidate(); break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    backend_->invalidate();
                    ev.type = InputEventType::WindowResized;
                    // For a resize, x and y carry the new output size in pixels, not a position.
                    ev.x = static_cast<float>(backend_->width());
                    ev.y = static_cast<float>(backend_->height());
                    out.push_back(ev);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // A button released outside the window never arrives; end the touch here.
                    if (mouseDown_) {
                        mouseDown_ = false;
                        ev.type = InputEventType::TouchUp;
                        ev.id = kMouseTouchId;
                        ev.x = lastMouseX_;
                        ev.y = lastMouseY_;
                        out.push_back(ev);
                    }
                    break;
                default: break;
            }
            break;
        default: break;
    }
}

}  // namespace engine
