// A scene change through black: the old scene fades out to black in half the time, then
// the new one fades in from black. Input is not delivered while the two cross.
#pragma once

#include "engine/nodes/Scene.h"

namespace engine {

class LayerColor;

class TransitionFade : public Scene {
public:
    using Scene::init;  // keeps the plain init() beside this class's own
    static TransitionFade* create(float duration, Scene* scene);
    ~TransitionFade() override;
    bool init(float duration, Scene* scene);
    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    Scene* getInScene() const { return in_; }
    // The scene being left, until the half-way point; then null.
    Scene* getOutScene() const { return out_; }
    // Called by the director: the scene that was running before.
    void setOutScene(Scene* out);
    void draw(DrawContext& ctx, const Affine& toWorld) override;

private:
    void switchToIn();
    void finish();

    Scene* in_ = nullptr;
    Scene* out_ = nullptr;
    LayerColor* black_ = nullptr;
    float duration_ = 0.4f;
    bool showingIn_ = false;
};

}  // namespace engine
