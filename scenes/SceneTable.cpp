// The one scene table: which class each scene id makes. The only file that includes every
// scene; a new scene is one line here.
#include "scenes/common/SceneTable.h"

#include <utility>

#include "app/PlayTime.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/TransitionFade.h"
#include "scenes/carwash/CarWashScene.h"
#include "scenes/common/BaseScene.h"
#include "scenes/drive/TestDriveScene.h"
#include "scenes/front/ForParentsScene.h"
#include "scenes/front/LoadingScreen.h"
#include "scenes/front/MainScene.h"
#include "scenes/front/SettingScene.h"
#include "scenes/front/SleepScene.h"
#include "scenes/garage/GarageScene.h"

engine::Scene* makeScene(SceneId id) {
    if (id == SceneId::Drive || id == SceneId::Garage || id == SceneId::CarWash) {
        // A tick outside play only moves the count on to a new day when the date has changed.
        PlayTime::get().tick();
        if (PlayTime::get().isOver()) return SleepScene::createScene();
    }
    switch (id) {
        case SceneId::Intro: return LoadingScreen::createScene();
        case SceneId::MainMenu: return MainScene::createScene();
        case SceneId::Drive: return BaseScene::countPlayTime(TestDriveScene::createScene());
        case SceneId::Garage: return BaseScene::countPlayTime(GarageScene::createScene());
        case SceneId::CarWash: return BaseScene::countPlayTime(CarWashScene::createScene());
        case SceneId::Settings: return SettingScene::createScene();
        case SceneId::ForParents: return ForParentsScene::createScene();
        case SceneId::Sleep: return SleepScene::createScene();
    }
    return MainScene::createScene();
}

void fadeToScene(SceneId id) {
    engine::Director::getInstance().replaceScene(engine::TransitionFade::create(kSceneFade, makeScene(id)));
}

bool sceneIdOf(const engine::Scene* scene, SceneId& id) {
    if (!scene) return false;
    static const std::pair<const char*, SceneId> kNames[] = {
        {"LoadingScreen", SceneId::Intro},   {"MainScene", SceneId::MainMenu},
        {"TestDriveScene", SceneId::Drive},  {"GarageScene", SceneId::Garage},
        {"CarWashScene", SceneId::CarWash},  {"SettingScene", SceneId::Settings},
        {"ForParentsScene", SceneId::ForParents}, {"SleepScene", SceneId::Sleep},
    };
    for (const auto& [name, sid] : kNames) {
        if (scene->getName() == name) {
            id = sid;
            return true;
        }
    }
    return false;
}

namespace {
// Texts are rendered for the view's scale when they are set: a new shape renders them again.
void renderTextsAgain(engine::Node* node) {
    if (auto* label = dynamic_cast<engine::Label*>(node)) label->updateContent();
    for (engine::Node* child : node->getChildren()) renderTextsAgain(child);
}
}  // namespace

bool relayoutShownScene() {
    engine::Director& d = engine::Director::getInstance();
    engine::Scene* running = d.getRunningScene();
    if (d.getPendingScene() || !running || dynamic_cast<engine::TransitionFade*>(running)) return false;
    SceneId id;
    if (!sceneIdOf(running, id)) return false;
    for (engine::Node* child : running->getChildren()) {
        auto* layout = dynamic_cast<Relayout*>(child);
        if (!layout) continue;
        if (!layout->relayout()) return false;
        // The scene and its layer span the window, as when they were made.
        const engine::Size win = d.getWinSize();
        running->setContentSize(win);
        child->setContentSize(win);
        renderTextsAgain(running);
        return true;
    }
    return false;
}

void rebuildShownScene() {
    engine::Director& d = engine::Director::getInstance();
    engine::Scene* shown = d.getPendingScene() ? d.getPendingScene() : d.getRunningScene();
    if (auto* fade = dynamic_cast<engine::TransitionFade*>(shown)) shown = fade->getInScene();
    SceneId id;
    if (!sceneIdOf(shown, id)) return;
    // The scenes on screen run one more frame before the new one takes over: nothing of
    // theirs may start a sound then (an engine loop due in that frame would play on for ever).
    engine::Scene* running = d.getRunningScene();
    BaseScene::stopTree(running);
    if (auto* fade = dynamic_cast<engine::TransitionFade*>(running))
        for (engine::Scene* s : {fade->getInScene(), fade->getOutScene()})
            if (s) BaseScene::stopTree(s);
    engine::AudioEngine::get().stopAllEffects();
    int state = 0;
    const bool carry = shown && !shown->getChildren().empty() &&
                       dynamic_cast<Relayout*>(shown->getChildren().front()) &&
                       dynamic_cast<Relayout*>(shown->getChildren().front())->stateToCarry(state);
    engine::Scene* next = makeScene(id);
    if (carry && next && !next->getChildren().empty())
        if (auto* layout = dynamic_cast<Relayout*>(next->getChildren().front())) layout->carryState(state);
    d.replaceScene(next);
}
