// The engine demo (game-desktop --demo): a plain scene with a few named nodes that run actions,
// a touch-following cursor, a button that counts taps in its tag, and the Back key going to a
// fresh demo scene through a transition.
#pragma once

#include "engine/scene/application.h"
#include "engine/scene/layer.h"

namespace desktop {

class DemoLayer : public engine::Layer {
public:
    static engine::Scene* createScene();
    bool init() override;
};

class DemoApplication : public engine::Application {
public:
    bool launch() override;
};

}  // namespace desktop
