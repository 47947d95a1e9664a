// The car radio: switching on and off with the knob, the ring of clips of each channel, and
// tuning with the searching noise.
#include "scenes/drive/Radio.h"

#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Clock.h"

using namespace engine;

namespace {
// The clip file of each channel is its stem followed by the part number (1 to 6).
constexpr const char* kChannelStems[] = {"car_radio_latin", "car_radio_rock", "car_radio_classic", "car_radio_mc"};
constexpr int kChannels = 4;
constexpr int kParts = 6;
// A channel starts at one of its first kStartParts parts.
constexpr int kStartParts = 5;
// Switching on picks one of the channels after latin (1 to 3).
constexpr int kStartChannels = 3;
// A new part every kPartInterval seconds, whatever the clip's own length.
constexpr float kPartInterval = 10.0f;
constexpr float kSearchTime = 1.5f;
constexpr const char* kSearchSound = "car_radio_searching.mp3";
constexpr const char* kPanelOff = "radio.png";
// The knob: at kKnobOn degrees while on; the turns on and off take these seconds.
constexpr float kKnobOn = 120;
constexpr float kKnobOff = 0;
constexpr float kKnobOnTurn = 1.0f, kKnobOffTurn = 0.5f;

std::string panelImage(int channel) { return "radio" + std::to_string(channel + 1) + ".png"; }

std::string clipOf(int channel, int part) {
    return std::string(kChannelStems[channel]) + std::to_string(part) + ".mp3";
}

void stopSound(unsigned int& id) {
    if (id != 0) AudioEngine::get().stopEffect(id);
    id = 0;
}
}  // namespace

void Radio::create(Sprite* panel, Sprite* knob) {
    panel_ = panel;
    knob_ = knob;
    ringNode = Node::create();
    ringNode->setName("radioRing");
    panel->addChild(ringNode);
}

// --- on and off ----------------------------------------------------------------------------------

void Radio::knobTouched() {
    knobTurnedByHand = true;
    if (radioOn)
        switchOff();
    else
        switchOn();
}

void Radio::playRadioAfterEnterTheGame() {
    // The child's own choice on the knob comes first.
    if (knobTurnedByHand || radioOn) return;
    switchOn();
}

void Radio::switchOn() {
    radioOn = true;
    radioChannel = static_cast<int>(engine::arc4random() % kStartChannels) + 1;
    playRadioMusic();
    knob_->runAction(RotateTo::create(kKnobOnTurn, kKnobOn));
}

void Radio::switchOff() {
    // Only a knob that has finished turning on turns off.
    if (knob_->getRotation() != kKnobOn) return;
    radioOn = false;
    ringNode->stopAllActions();
    // Off is silent at once; the panel goes dark when the knob has turned back.
    silence();
    knob_->runAction(
        Sequence::create({RotateTo::create(kKnobOffTurn, kKnobOff), CallFunc::create([this] { stopRadio(0); })}));
}

void Radio::stopRadio(int) {
    silence();
    panel_->setTexture(kPanelOff);
}

void Radio::silence() {
    stopSound(radioPartSoundId);
    stopSound(previousPartSoundId);
    stopSound(radioSearchSoundId);
}

// --- the ring ---------------------------------------------------------------------------------------

void Radio::playRadioMusic() {
    if (!radioOn) return;
    panel_->setTexture(panelImage(radioChannel));
    const int part = static_cast<int>(engine::arc4random() % kStartParts) + 1;
    switch (radioChannel) {
        case 0: playLatinMusicPart(part); break;
        case 1: playRockMusicPart(part); break;
        case 2: playClassicMusicPart(part); break;
        default: playOldMcDonaldMusicPart(part); break;
    }
}

void Radio::playLatinMusicPart(int part) { playMusicPart(0, part); }
void Radio::playRockMusicPart(int part) { playMusicPart(1, part); }
void Radio::playClassicMusicPart(int part) { playMusicPart(2, part); }
void Radio::playOldMcDonaldMusicPart(int part) { playMusicPart(3, part); }

void Radio::playMusicPart(int channel, int part) {
    if (!radioOn || part < 1 || part > kParts || channel < 0 || channel >= kChannels) return;
    const int next = part % kParts + 1;
    ringNode->runAction(Sequence::create(
        {CallFunc::create([this, channel, part] { playRadioPart(clipOf(channel, part)); }),
         DelayTime::create(kPartInterval), CallFunc::create([this, channel, next] { playMusicPart(channel, next); })}));
}

void Radio::playRadioPart(const std::string& clip) {
    // The clip before is left to end by itself (the next part starts as it finishes).
    previousPartSoundId = radioPartSoundId;
    radioPartSoundId = AudioEngine::get().playEffect(clip, false, 1.0f, 0.0f, 1.0f);
}

// --- tuning ------------------------------------------------------------------------------------------

void Radio::playRadioChannel() {
    silence();
    ringNode->stopAllActions();
    radioChannel = radioChannel == kChannels - 1 ? 0 : radioChannel + 1;
    ringNode->runAction(
        Sequence::create({CallFunc::create([this] { playChangeRadioChannelSound(); }), DelayTime::create(kSearchTime),
                          CallFunc::create([this] { playRadioMusic(); })}));
    panel_->setTexture(panelImage(radioChannel));
}

void Radio::playChangeRadioChannelSound() {
    radioSearchSoundId = AudioEngine::get().playEffect(kSearchSound, false, 1.0f, 0.0f, 1.0f);
}
