// A fresh director with a 1024 x 768 view and one running scene, stepped at 1/60 s.
#pragma once

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/scene/view.h"

namespace engine::testing {

constexpr float kFrame = 1.f / 60.f;

class CoreFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setEcho(false);
        Log::clearCaptured();
        Director& d = Director::instance();
        d.reset();
        d.setView(View::create("test", Size(1024, 768)));
        scene = Scene::create();
        d.runWithScene(scene);
    }
    void TearDown() override {
        Director::instance().reset();
        Log::setEcho(true);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) Director::instance().mainLoop(kFrame);
    }
    // A node added to the running scene.
    Node* addNode(const std::string& name, Node* parent = nullptr) {
        Node* node = Node::create();
        node->setName(name);
        (parent ? parent : scene)->addChild(node);
        return node;
    }

    Scene* scene = nullptr;
};

}  // namespace engine::testing
