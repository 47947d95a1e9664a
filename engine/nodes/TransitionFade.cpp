// The fade-through-black scene change.
#include "engine/nodes/TransitionFade.h"

#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/nodes/Layer.h"

namespace engine {

// Runs a scene change as a scene of its own, timed by one sequence on a black layer: fade in for
// half the duration, switchToIn, fade out for the other half, then finish, which hands the
// incoming scene to the director. Both scenes are retained, the outgoing one only until the
// switch. setOutScene must come before onEnter for the outgoing scene to hear that the transition
// started.
TransitionFade* TransitionFade::create(float duration, Scene* scene) { return createNode<TransitionFade>(duration, scene); }

TransitionFade::~TransitionFade() {
    if (in_) in_->release();
    if (out_) out_->release();
}

bool TransitionFade::init(float duration, Scene* scene) {
    if (!scene) return false;
    Scene::init();
    duration_ = duration;
    in_ = scene;
    in_->retain();
    black_ = LayerColor::create(Color4B(0, 0, 0, 0));
    black_->setGlobalZOrder(1e9f);
    addChild(black_, 1000);
    return true;
}

void TransitionFade::setOutScene(Scene* out) {
    if (out) out->retain();
    if (out_) out_->release();
    out_ = out;
}

void TransitionFade::onEnter() {
    Scene::onEnter();
    if (out_) out_->onExitTransitionDidStart();
    in_->onEnter();
    float half = duration_ * 0.5f;
    black_->runAction(Sequence::create({FadeIn::create(half), CallFunc::create([this] { switchToIn(); }),
                                        FadeOut::create(half), CallFunc::create([this] { finish(); })}));
}

void TransitionFade::switchToIn() {
    showingIn_ = true;
    if (out_) {
        out_->onExit();
        out_->cleanup();
        out_->release();
        out_ = nullptr;
    }
}

void TransitionFade::finish() {
    Director::getInstance().replaceScene(in_);
}

void TransitionFade::onExit() {
    Scene::onExit();
    // When the transition is left before half-way, the outgoing scene still has to be exited and
    // released; later, out_ is null and this repeats nothing.
    switchToIn();
}

void TransitionFade::cleanup() {
    Scene::cleanup();
    // The in-scene lives on as the running scene unless another scene replaced this transition.
    if (Director::getInstance().getRunningScene() != in_ && in_->isRunning()) {
        in_->onExit();
        in_->cleanup();
    }
}

void TransitionFade::draw(DrawContext&, const Affine&) {}

}  // namespace engine
