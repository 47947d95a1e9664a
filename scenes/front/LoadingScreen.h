// The intro: the studio's logo, a ball bouncing over the letters of DOROVIX, the jingle, and
// after 5.31 s the looped background music and the main menu. It takes no input.
#pragma once

#include <array>

#include "engine/actions/Actions.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "scenes/common/Relayout.h"

class LoadingScreen : public engine::Layer, public Relayout {
public:
    static engine::Scene* createScene();
    bool init() override;
    // The logo stays centred on the new shape; the animation and the jingle go on.
    bool relayout() override;

    // Copies the stored language and fills the list of the maker's other games.
    void loadResouce();
    void playAnim();
    void bumpBall();
    // Pops a letter up out of the baseline with a small hop.
    void animateLetter(engine::Sprite* letter);
    // Pops a letter up without the hop.
    void animateLetter2(engine::Sprite* letter);
    void animateLetters();
    void playLoaderMusicAfterDelay();
    void playLoaderDorovixMusic();
    // Starts the looped music and shows the main menu, without a transition.
    void gotoHome();

    engine::Sprite* star = nullptr;
    engine::Sprite* ball = nullptr;
    // Letters 1 to 7 of DOROVIX at indices 0 to 6.
    std::array<engine::Sprite*, 7> letters{};
    engine::Vec2 ballStart;
    engine::BezierConfig pathA, pathB, pathC, pathD;
    float ballFinalScale = 0.9f;
    float letterPopDuration = 0.3f;

private:
    engine::Sprite* letter(int k) const { return letters[static_cast<size_t>(k - 1)]; }
    // The white backdrop and the logo's place for the window's shape.
    void layOut();

    engine::LayerColor* backdrop = nullptr;
    void computePaths();
};
