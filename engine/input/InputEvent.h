// Raw input as a window delivers it, before the dispatcher turns it into touches and keys.
#pragma once

namespace engine {

enum class InputEventType {
    TouchDown,      // id, x, y
    TouchMove,      // id, x, y
    TouchUp,        // id, x, y
    KeyBack,        // Escape or the device's back key was released
    KeyOther,       // any other key was released
    WindowMinimized,
    WindowRestored,
    WindowResized,  // x, y: the new size in pixels
    Quit,
};

struct InputEvent {
    InputEventType type = InputEventType::Quit;
    long long id = 0;     // touch id: 0 for the mouse, the finger id + 1 for touchscreen fingers
    float x = 0, y = 0;   // window pixels, origin top-left
};

}  // namespace engine
