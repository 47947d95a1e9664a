// The first scene. For now it shows the adapted design frame inside the visible view.
#pragma once

#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"

class LoadingScreen : public engine::Layer {
public:
    static engine::Scene* createScene();
    bool init() override;
};
