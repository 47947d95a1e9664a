// One finger (or the mouse) on the screen, in design units.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Types.h"

namespace engine {

class Touch : public Ref {
public:
    int getID() const { return id_; }
    // Locations in the engine's coordinates (design units, origin bottom-left, y up).
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }
    // Locations in view coordinates (design units, origin top-left, y down).
    Vec2 getLocationInView() const { return locationInView_; }
    Vec2 getPreviousLocationInView() const { return previousInView_; }
    Vec2 getStartLocationInView() const { return startInView_; }

    // Moves the touch: the first call sets the start location too.
    void setTouchInfo(int id, Vec2 inView, Vec2 gl);

private:
    int id_ = 0;
    bool started_ = false;
    Vec2 location_, previous_, start_;
    Vec2 locationInView_, previousInView_, startInView_;
};

}  // namespace engine
