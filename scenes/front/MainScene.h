// The main menu: three level pictures with pulsing play signs, the settings and parents'
// buttons, a peeking dog whose sign opens a rate popup, and the hold gate.
#pragma once

#include <array>

#include "engine/nodes/Label.h"
#include "engine/nodes/Layer.h"
#include "scenes/common/BaseScene.h"
#include "scenes/front/ParentalGate.h"

class MainScene : public BaseScene {
public:
    static engine::Scene* createScene();
    bool init() override;

    void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;
    // 1 drive, 2 garage, 3 car wash; anything else does nothing.
    void goToLevel(float dt) override;

    void holdForTwoSecondsStuffCreate();
    void holdForTwoSecondsStuffStart();
    void holdForTwoSecondsStuffStop();
    void holdForTwoSecondsStuffComplte();
    void createRatePopup();
    bool isRatePopupOpen() const { return ratePopupLayer && ratePopupLayer->getScale() > 0; }

    engine::Sprite* background = nullptr;
    std::array<engine::Vec2, 3> buttonPositions{};
    int playPulseDuration = 1;
    std::array<engine::Sprite*, 3> levelButtons{};
    std::array<engine::Sprite*, 3> playButtons{};
    engine::Sprite* puzzleSprite = nullptr;
    engine::Sprite* soundButton = nullptr;
    engine::Sprite* forParentsButton = nullptr;
    engine::Sprite* dogBody = nullptr;
    engine::Sprite* dogTail = nullptr;
    engine::Sprite* dogSign = nullptr;
    engine::Sprite* dogFace = nullptr;
    engine::Sprite* dogEyes = nullptr;
    engine::LayerColor* ratePopupLayer = nullptr;
    engine::Sprite* ratePopupPanel = nullptr;
    engine::Label* rateTitleLabel = nullptr;
    engine::Sprite* rateYesButton = nullptr;
    engine::Sprite* rateNoButton = nullptr;
    engine::Sprite* rateCloseButton = nullptr;
    // 1 = the parents' pages, 4 = the game's store page; 0 until a gate has started.
    int holdAction = 0;
    ParentalGate gate;

private:
    void buildLevels();
    void buildDog();
    void wigglePuzzle();
    // Built again for a new window shape, an open rate popup stays open.
    bool stateToCarry(int& popupOpen) const override;
    void carryState(int popupOpen) override;
    bool ratePopupTouched(engine::Touch* touch);
    // Locks input like setToucheOff, dropping a running gate first.
    void lockInput(float delay);
};
