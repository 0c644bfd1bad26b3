#pragma once

#include "engine/base/Director.h"
#include "engine/base/GLView.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace eng::testing_support {

constexpr float kFrame = 1.0f / 60.0f;

// A running scene stepped at 60 frames a second; `frame` counts the frames stepped by the test.
class ActionTest : public ::testing::Test {
protected:
    void SetUp() override {
        director = Director::getInstance();
        director->setOpenGLView(GLView::createWithRect("test", Rect(0, 0, 1136, 640)));
        scene = Scene::create();
        director->runWithScene(scene);
        director->mainLoop(kFrame);
    }
    void TearDown() override {
        Director::destroyInstance();
        AutoreleasePool::shared().drain();
    }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            ++frame;
            director->mainLoop(kFrame);
        }
    }
    Node* addNode(Vec2 position = Vec2()) {
        Node* node = Node::create();
        node->setPosition(position);
        scene->addChild(node);
        return node;
    }
    // Appends "<what>@<frame the call happened in>" to `log`.
    std::function<void()> logger(const std::string& what) {
        return [this, what] { log.push_back(what + "@" + std::to_string(frame)); };
    }

    Director* director = nullptr;
    Scene* scene = nullptr;
    int frame = 0;
    std::vector<std::string> log;
};

// Counts its own destruction, to show when a removed node is really gone.
class TrackedNode : public Node {
public:
    static TrackedNode* create(int* destroyed) {
        auto* node = createObject<TrackedNode>();
        node->destroyed_ = destroyed;
        return node;
    }
    ~TrackedNode() override {
        if (destroyed_ != nullptr) {
            ++*destroyed_;
        }
    }

private:
    int* destroyed_ = nullptr;
};

}  // namespace eng::testing_support
