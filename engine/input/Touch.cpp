// Touches.
#include "engine/input/Touch.h"

namespace engine {

// Shifts the current location into the previous one before storing the new; on the first call both
// are equal, giving a zero delta.
void Touch::setTouchInfo(int id, Vec2 inView, Vec2 gl) {
    id_ = id;
    if (!started_) {
        started_ = true;
        start_ = previous_ = gl;
        startInView_ = previousInView_ = inView;
    } else {
        previous_ = location_;
        previousInView_ = locationInView_;
    }
    location_ = gl;
    locationInView_ = inView;
}

}  // namespace engine
