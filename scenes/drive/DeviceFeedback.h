// What a touched cockpit device answers with, whichever it is: its flash (grey and back three
// times) and its spoken name, at most one name every 3 s. The one place a device's name is
// spoken.
#pragma once

#include <string>

#include "engine/nodes/Node.h"

class DeviceFeedback {
public:
    // The guard's timer runs on host; called once by the set-up.
    void create(engine::Node* host);

    // A device's flash: grey and back three times (1.8 s); the device is busy meanwhile.
    static void TinedEffect(engine::Node* sprite);
    // Speaks a device's name unless a name was spoken less than 3 s ago.
    void playObjectNameSound(const std::string& clip);
    // The same with two clips: the second when random mod 3 is 2, the first otherwise.
    void playObjectNameSound(const std::string& first, const std::string& second);
    // Clears objectNameBusy, so the next device may speak its name.
    void setTrueObjectNameSound(float dt);
    // A device name was spoken less than 3 s ago.
    bool nameBusy() const { return objectNameBusy; }

private:
    engine::Node* host_ = nullptr;
    bool objectNameBusy = false;
};
