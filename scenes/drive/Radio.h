// The car radio, a helper object the drive owns: four channels of six ten-second clips in a
// ring, switched by the knob and tuned by a tap on the panel. For now it holds its state and the
// operations' seams; the sound itself comes with the radio's own work.
//
// The ring of clips and the 1.5 s search run as actions on the radio's own node (ringNode, a
// child of the panel), not on the panel itself: the routing's busy test refuses a touch on a panel that runs an action, so a ring
// running on the panel would keep every tap from ever tuning.
#pragma once

#include <string>

#include "engine/nodes/Node.h"
#include "engine/nodes/Sprite.h"

class Radio {
public:
    // Keeps the radio's sprites and hangs ringNode, an empty node, under the panel; called once
    // by the set-up.
    void create(engine::Sprite* panel, engine::Sprite* knob);

    // The knob's route: switch on when off, off when on (once the knob rests at 120 degrees).
    void knobTouched();
    // 2 s after the scene starts: the radio switches itself on.
    void playRadioAfterEnterTheGame();
    // Starts the current channel at a random part 1 to 5 (nothing while off).
    void playRadioMusic();
    // One part (1 to 6) of a genre, chaining the next part 10 s later.
    void playLatinMusicPart(int part);
    void playRockMusicPart(int part);
    void playClassicMusicPart(int part);
    void playOldMcDonaldMusicPart(int part);
    // Plays one clip into radioPartSoundId.
    void playRadioPart(const std::string& clip);
    // The panel's route: tune to the next channel, with the searching noise first.
    void playRadioChannel();
    void playChangeRadioChannelSound();
    // Silences the radio (the argument is not used).
    void stopRadio(int unused);

    bool radioOn = false;
    // The current channel, 0 to 3: latin, rock, classic, the farm song.
    int radioChannel = 0;
    // Ids of the clip now playing and of the searching noise (0: none).
    unsigned int radioPartSoundId = 0;
    unsigned int radioSearchSoundId = 0;
    // Runs the ring of clips and the search's wait; stopping its actions ends both.
    engine::Node* ringNode = nullptr;

private:
    engine::Sprite* panel_ = nullptr;
    engine::Sprite* knob_ = nullptr;
};
