// Scene ids and the way from one scene to another. Scenes never include each other: they ask
// for a scene by its id, and the one scene table (scenes/SceneTable.cpp, the only file that
// knows every scene class) makes it.
#pragma once

namespace engine {
class Scene;
}

enum class SceneId {
    Intro,       // the studio's logo (LoadingScreen)
    MainMenu,    // the hub (MainScene)
    Drive,       // TestDriveScene
    Garage,      // GarageScene
    CarWash,     // CarWashScene
    Settings,    // SettingScene
    ForParents,  // ForParentsScene
    Sleep,       // SleepScene: the car asleep once today's play time is used up
};

// A new scene of the id, ready to run or to fade to. The playing scenes (drive, garage, car
// wash) count toward the daily play-time limit; once today's time is used up, asking for one
// gives the sleeping-car screen instead.
engine::Scene* makeScene(SceneId id);
// Replaces the running scene with a new one of the id through a 0.4 s fade through black.
void fadeToScene(SceneId id);
// The id of a scene the table made (by its name); false for any other scene.
bool sceneIdOf(const engine::Scene* scene, SceneId& id);
// Replaces the scene on screen (or the one a fade or a change leads to) with a new one of the
// same id at once, built for the current window shape as a fresh start would build it; the old
// scene's sounds stop with it.
void rebuildShownScene();
// Asks the scene on screen to lay itself out again for the current window shape, keeping its
// state (BaseScene::relayout). False when it cannot, or while a fade or a change of scene is
// under way: then nothing has changed.
bool relayoutShownScene();
