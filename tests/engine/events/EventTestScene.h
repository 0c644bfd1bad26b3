#pragma once

#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchAllAtOnce.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/PlatformInput.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace eng::test {

// A running scene, a fresh director, and listeners that write what they receive into `log` as
// "<label> <phase> <finger ids>", e.g. "front began 1" or "multi moved 2,3".
class EventTestScene : public ::testing::Test {
protected:
    using TouchPredicate = std::function<bool(Touch*)>;

    EventTestScene();
    ~EventTestScene() override;

    static constexpr float kFrame = 1.0f / 60.0f;

    void frame(int count = 1);
    EventDispatcher* dispatcher() const;
    Node* addNode(Node* parent, int localZOrder = 0);

    // Claims the touches `claims` accepts (all of them when empty).
    EventListenerTouchOneByOne* listenOneByOne(Node* node, const std::string& label, bool swallows,
                                               TouchPredicate claims = {});
    EventListenerTouchOneByOne* listenFixedOneByOne(int priority, const std::string& label,
                                                    bool swallows);
    EventListenerTouchAllAtOnce* listenAllAtOnce(Node* node, const std::string& label);

    void down(std::vector<int> ids);
    void move(std::vector<int> ids);
    void up(std::vector<int> ids);
    void down(int id) { down(std::vector<int>{id}); }
    void move(int id) { move(std::vector<int>{id}); }
    void up(int id) { up(std::vector<int>{id}); }
    // Returns the log and empties it.
    std::vector<std::string> takeLog();

    PlatformInput input;
    std::vector<std::string> log;
    Scene* scene = nullptr;

private:
    EventListenerTouchOneByOne* makeOneByOne(const std::string& label, bool swallows,
                                             TouchPredicate claims);
    std::vector<TouchPoint> points(const std::vector<int>& ids) const;
    float moveOffset_ = 0.0f;
};

std::string joinIds(const std::vector<Touch*>& touches);

}  // namespace eng::test
