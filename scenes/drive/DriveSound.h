// The drive's one way to start a one-shot effect (no loop, pitch 1, pan 0, gain 1). Every
// piece of the drive plays its clicks and clips through it, so the id of the last one started
// has one keeper: the wrong gear's grind cuts that effect short, whoever started it.
#pragma once

class DriveSound {
public:
    // Starts the effect and returns its id (0 when the file is missing).
    unsigned int play(const char* file);
    // The effect started last through play (0: none yet).
    unsigned int lastEffectId() const { return lastEffectId_; }

private:
    unsigned int lastEffectId_ = 0;
};
