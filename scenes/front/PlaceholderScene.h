// A stand-in for a play scene that is not built yet (the drive, the garage, the car wash):
// a friendly sign naming the place and a home button; home and the back key lead back to
// the main menu.
#pragma once

#include "scenes/common/BaseScene.h"

class PlaceholderScene : public BaseScene {
public:
    enum class Place { Drive, Garage, CarWash };
    // The scene is named after the play scene it stands for ("TestDriveScene", ...).
    static engine::Scene* createScene(Place place);
    bool init(Place place);

    void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;
    // -1: back to the main menu.
    void goToLevel(float dt) override;

    static const char* sceneName(Place place);

    Place place = Place::Drive;
    engine::Sprite* picture = nullptr;
    engine::Sprite* homeButton = nullptr;
};
