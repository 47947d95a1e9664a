// The car radio. Its operations are seams for now: the drive takes the touches, the radio
// keeps its state; the clips, the ring and the tuning come with the radio's own work.
#include "scenes/drive/Radio.h"

using namespace engine;

void Radio::create(Sprite* panel, Sprite* knob) {
    panel_ = panel;
    knob_ = knob;
    ringNode = Node::create();
    ringNode->setName("radioRing");
    panel->addChild(ringNode);
}

void Radio::knobTouched() {}
void Radio::playRadioAfterEnterTheGame() {}
void Radio::playRadioMusic() {}
void Radio::playLatinMusicPart(int) {}
void Radio::playRockMusicPart(int) {}
void Radio::playClassicMusicPart(int) {}
void Radio::playOldMcDonaldMusicPart(int) {}
void Radio::playRadioPart(const std::string&) {}
void Radio::playRadioChannel() {}
void Radio::playChangeRadioChannelSound() {}
void Radio::stopRadio(int) {}
