// The sleeping-car screen once today's play time is used up: the car asleep under the moon.
// Every touch is answered softly (the car snores, the moon and stars twinkle) and nothing leads
// back into play; the parents' button opens, through the hold gate, the parents' panel, where a
// grown-up gives ten more minutes or changes the limit.
#pragma once

#include <vector>

#include "engine/nodes/Label.h"
#include "engine/nodes/Layer.h"
#include "scenes/common/BaseScene.h"
#include "scenes/front/ParentalGate.h"
#include "scenes/front/PlayTimeRow.h"

class SleepScene : public BaseScene {
public:
    static engine::Scene* createScene();
    bool init() override;

    void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    // The back key changes nothing: the car sleeps on.
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

    // The soft answers.
    void snore();
    void twinkle();
    // The parents' panel, shown once the gate has filled.
    void openParentsPanel();
    // Hides the panel: back to the sleeping car, or to the main menu when there is time again.
    void closeParentsPanel();
    void giveTenMinutes();
    bool isPanelOpen() const { return parentsPanel && parentsPanel->getScale() > 0; }

    engine::Sprite* background = nullptr;
    engine::Sprite* moon = nullptr;
    std::vector<engine::Sprite*> stars;
    engine::Sprite* car = nullptr;
    engine::Sprite* zzz = nullptr;
    engine::Sprite* forParentsButton = nullptr;
    // 1 while the parents' gate runs; 0 otherwise.
    int holdAction = 0;
    ParentalGate gate;

    engine::LayerColor* parentsPanel = nullptr;
    engine::Sprite* panelBack = nullptr;
    engine::Label* panelTitle = nullptr;
    engine::Label* panelCount = nullptr;
    engine::Sprite* moreTimeButton = nullptr;
    engine::Sprite* panelCloseButton = nullptr;
    PlayTimeRow playTimeRow;

private:
    void buildSky();
    void buildPanel();
    void updatePanelCount();
    // Leaves for the main menu (there is time to play again), the music back on.
    void wakeUp();
    // Once a second: a new day (or a limit a parent lifted elsewhere) wakes the car.
    void checkWake(float dt);
    bool panelTouched(engine::Touch* touch);

    unsigned int snoreId_ = 0, twinkleId_ = 0;
    bool leaving_ = false;
};

inline constexpr const char* kSnoreSound = "playtime_snore.mp3";
inline constexpr const char* kTwinkleSound = "playtime_twinkle.mp3";
