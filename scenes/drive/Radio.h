// The car radio, a helper object the drive owns: four channels (latin, rock, classic, the farm
// song) of six ten-second clips each, played one every 10 s in an endless ring. It switches
// itself on 2 s after the drive starts; the knob switches it off and on, and a tap on the panel
// tunes to the next channel with a searching noise. Every radio sound is an effect, so the
// effects volume governs it.
//
// The ring of clips and the 1.5 s search run as actions on the radio's own node (ringNode, a
// child of the panel), not on the panel itself: the routing's busy test refuses a touch on a
// panel that runs an action, so a ring running on the panel would keep every tap from tuning.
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
    // 2 s after the scene starts: the radio switches itself on, unless the child has already
    // turned the knob.
    void playRadioAfterEnterTheGame();
    // Starts the current channel at a random part 1 to 5 (nothing while off).
    void playRadioMusic();
    // One part (1 to 6) of a genre, chaining the next part 10 s later (nothing while off).
    void playLatinMusicPart(int part);
    void playRockMusicPart(int part);
    void playClassicMusicPart(int part);
    void playOldMcDonaldMusicPart(int part);
    // Plays one clip into radioPartSoundId.
    void playRadioPart(const std::string& clip);
    // The panel's route: tune to the next channel, with the searching noise first.
    void playRadioChannel();
    void playChangeRadioChannelSound();
    // Silences the radio and shows the dark panel (the argument is not used).
    void stopRadio(int unused);

    bool radioOn = false;
    // The current channel, 0 to 3: latin, rock, classic, the farm song.
    int radioChannel = 0;
    // Ids of the clip now playing and of the searching noise (0: none).
    unsigned int radioPartSoundId = 0;
    unsigned int radioSearchSoundId = 0;
    // The clip before the current one: the clips run a little past their 10 s, so it may still
    // be ending when the radio is tuned or switched off.
    unsigned int previousPartSoundId = 0;
    // The child has turned the knob: the radio no longer switches itself on.
    bool knobTurnedByHand = false;
    // Runs the ring of clips and the search's wait; stopping its actions ends both.
    engine::Node* ringNode = nullptr;

private:
    void switchOn();
    void switchOff();
    // The part operation shared by the four genres: channel 0 to 3.
    void playMusicPart(int channel, int part);
    // Stops every radio sound that may still be playing.
    void silence();

    engine::Sprite* panel_ = nullptr;
    engine::Sprite* knob_ = nullptr;
};
