// What every interactive scene shares: creation inside an empty scene, input wiring, the
// touch lock, button feedback, the hit test, the deferred setters and the entry event.
#pragma once

#include <new>
#include <string>
#include <vector>

#include "engine/input/EventDispatcher.h"
#include "engine/nodes/Animation.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "scenes/common/Relayout.h"
#include "scenes/common/SceneTable.h"

class BaseScene : public engine::Layer, public Relayout {
public:
    // Builds T in a new empty scene (named after the class for the event log) and returns
    // the scene. A T whose set-up fails is destroyed; the scene is returned empty.
    template <class T>
    static engine::Scene* createSceneWith(const char* name) {
        engine::Scene* scene = engine::Scene::create();
        scene->setName(name);
        T* layer = new (std::nothrow) T();
        if (layer && layer->init()) {
            layer->autorelease();
            scene->addChild(layer);
        } else {
            delete layer;
        }
        return scene;
    }

    // Called on a touch's start, moves and end with every touch of the event; handlers use
    // the last one.
    virtual void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event);
    virtual void onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event);
    virtual void onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event);
    // Called when a key is released. By default the back key leaves the scene (leaveScene);
    // other keys are ignored.
    virtual void onKeyReleased(engine::KeyCode key, engine::Event* event);

    // Disables every input of the game; with a delay other than 0, enables it again then.
    void setToucheOff(float delay);
    void setToucheOn(float dt);
    // Leads to the scene that nextLevel names. By default only -1 (the main menu) leads
    // anywhere: through leaveScene.
    virtual void goToLevel(float dt);
    // The scene's own way out for the back key (byHomeButton false) and its home button; by
    // default nothing.
    virtual void leaveScene(bool byHomeButton);
    // The one way back to the main menu: a 0.4 s fade through black to a new MainScene. The
    // scene's own steps before it (a lock, stopping sounds) stay with the scene.
    void backToMenu();
    // The steps every touch scene's leaving shares once its own stops are done: every effect
    // stops (before the home button's click, so that the click itself is heard); left by the
    // home button, input locks for kHomeButtonLock (the menu's set-up lifts it again) and the
    // button bounces with its click; nextLevel becomes -1.
    void silenceForLeaving(engine::Node* homeButton, bool byHomeButton);
    // Stops every action and scheduled call-back of the node and everything below it, so that
    // nothing of a scene being left starts a sound.
    static void stopTree(engine::Node* root);
    // A button's feedback: click sound and a 10 % bounce, unless the button is busy.
    void buttonClickAction(engine::Node* sprite);
    // True when the point (in the sprite's parent's space) lies in the sprite's box.
    static bool isTouchObject(engine::Node* sprite, const engine::Vec2& point);
    // The GL point of a touch converted into the sprite's parent's space, then the box test;
    // false for no sprite.
    static bool hitAtGL(engine::Node* sprite, const engine::Vec2& gl);
    // True when the sprite runs no action (a busy device refuses touches).
    static bool isFree(engine::Node* sprite);
    // For call-back steps inside action sequences.
    void setZorderOfObject(engine::Node* sprite, int order, bool global);
    void setTextureOfObject(engine::Sprite* sprite, const std::string& name);
    void setTagOfObject(engine::Node* sprite, int tag);
    // The layer point of a touch, and the point in a nested sprite's parent's space.
    engine::Vec2 layerPoint(engine::Touch* touch) const;
    static engine::Vec2 pointIn(engine::Node* parent, engine::Touch* touch);
    // A GL point in a node's space (the GL point itself when parent is null).
    static engine::Vec2 pointIn(engine::Node* parent, const engine::Vec2& gl);

    engine::EventListenerTouchAllAtOnce* touchListener = nullptr;
    int nextLevel = 0;

    // --- the daily play-time limit (playing scenes only) ---
    // Makes the scene's layer a playing scene: while it is on screen its time counts toward
    // today's limit; a minute before the end the car yawns, at the end the scene winds down
    // into the sleeping-car screen. Returns the scene.
    static engine::Scene* countPlayTime(engine::Scene* scene);
    // The scene's own part of winding down when the time is up (the drive switches its engine
    // off); called once, with input already locked, before everything of the scene stops. The
    // default does nothing.
    virtual void windDownPlay();
    // The last minute began: the car yawns (a picture and a sound).
    void showPlayTimeYawn();
    // The time is up: input locks, the scene's own part, every sound and motion stops, the
    // lights dim under a short lullaby, then the sleeping-car screen.
    void windDownToSleep();
    bool isWindingDown() const { return windingDown_; }

protected:
    // The first steps of an interactive scene's set-up: layer, listeners, dispatcher on.
    bool initWithInput();
    // Plays one effect the usual way (no loop, pitch 1, pan 0, gain 1); returns its id.
    static unsigned int playEffect(const std::string& file);
    // Adds a full-screen picture at the view's centre at z 0, scaled up (by one scale for both
    // axes, so it keeps its shape) where the view is larger than the picture so it reaches every
    // edge; returns it.
    engine::Sprite* addBackground(const std::string& image);
    // Scales and places a background so that it covers the view, centred (for a new shape).
    static void placeBackground(engine::Sprite* background);
    // Adds the home button ("btn_home.png") at its place near the top left corner, the design
    // point (37, 600) scaled to the view and moved in by LongdeviceScaleXDiff on a long screen,
    // at z kHomeButtonZ; returns it.
    engine::Sprite* addHomeButton();
    // Places the home button for the window's shape, as addHomeButton does (for a new shape).
    static void placeHomeButton(engine::Sprite* button);
    // Adds a sprite of the picture to parent, at a point of parent's space and at local z;
    // returns it.
    static engine::Sprite* addSpriteAt(engine::Node* parent, const std::string& image, const engine::Vec2& at,
                                       int z = 0);
    // An animation of the pictures in their order, `delay` seconds a frame, retained: the scene
    // releases it when it goes.
    static engine::Animation* keptAnimation(const std::vector<std::string>& files, float delay);

private:
    engine::Node* playTimeParent();
    bool windingDown_ = false;
};

// The effect of every button.
inline constexpr const char* kClickSound = "common_menu_click.mp3";
inline constexpr float kSceneFade = 0.4f;
inline constexpr float kButtonLock = 0.4f;
// The home button's drawing order: above everything of a touch scene's own layer.
inline constexpr int kHomeButtonZ = 10;
// How long, in seconds, input stays locked after a scene's home button.
inline constexpr float kHomeButtonLock = 1.0f;
// Drawn above everything of any scene: the yawn and the wind-down's dimming.
inline constexpr float kPlayTimeGlobalZ = 100;
inline constexpr const char* kYawnImage = "playtime_yawn.png";
inline constexpr const char* kYawnSound = "playtime_yawn.mp3";
inline constexpr const char* kLullabySound = "playtime_lullaby.mp3";
