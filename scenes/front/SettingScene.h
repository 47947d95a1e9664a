// The settings: two sliders for the effects and music volumes (nine steps, 0 to 0.8, stored
// at once), three link icons behind the hold gate, the daily play-time limit (each choice
// behind the gate too), the row of spoken languages (behind the same gate, stored at once) and
// the home button.
#pragma once

#include "engine/nodes/Slider.h"
#include "scenes/common/BaseScene.h"
#include "scenes/front/LanguageRow.h"
#include "scenes/front/ParentalGate.h"
#include "scenes/front/PlayTimeRow.h"

class SettingScene : public BaseScene {
public:
    static engine::Scene* createScene();
    bool init() override;
    // Applies and stores a slider's volume when it moved; scales the knobs to the volumes.
    void update(float dt) override;

    void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;
    // -1: back to the main menu.
    void goToLevel(float dt) override;
    // Would place everything for the new window shape (a slider held or a gate running going
    // on); false while the language row cannot be placed again, so the scene is built again.
    bool relayout() override;

    void holdForTwoSecondsStuffCreate();
    void holdForTwoSecondsStuffStart();
    void holdForTwoSecondsStuffStop();
    void holdForTwoSecondsStuffComplte();

    engine::Sprite* background = nullptr;
    engine::Slider* effectsSlider = nullptr;
    engine::Slider* musicSlider = nullptr;
    engine::Sprite* effectsIcon = nullptr;
    engine::Sprite* musicIcon = nullptr;
    engine::Sprite* facebookIcon = nullptr;
    engine::Sprite* rateIcon = nullptr;
    engine::Sprite* twitterIcon = nullptr;
    engine::Sprite* homeButton = nullptr;
    // 1 = social page, 2 = store page, 3 = short-message page, 4 = a language; 0 = no gate running.
    int holdAction = 0;
    ParentalGate gate;
    // The daily play-time limit, each choice behind its own hold gate.
    PlayTimeRow playTimeRow;
    LanguageRow languages;

private:
    engine::Slider* createVolumeSlider(float volume, const char* iconImage, engine::Sprite*& icon);
    // Where everything stands for the window's shape: the set-up and a new shape place it.
    void layOut();
    void startLinkGate(engine::Node* icon, int action);
    // The gate's hint beside the link icon (or language) it stands for.
    void placeGateHint(engine::Node* icon);
    // Locks input like setToucheOff, dropping a running gate first.
    void lockInput(float delay);
};
