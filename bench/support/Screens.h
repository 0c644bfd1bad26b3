#pragma once

#include <cstddef>

#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"
#include "engine/testing/Harness.h"

namespace bench {

// The screen layer of class T in the running scene (a direct child), or null.
template <class T>
T* runningScreen(eng::testing::Harness& harness) {
    eng::Scene* scene = harness.runningScene();
    if (scene == nullptr) {
        return nullptr;
    }
    for (const auto& child : scene->getChildren()) {
        if (auto* screen = dynamic_cast<T*>(child.get())) {
            return screen;
        }
    }
    return nullptr;
}

// The node and all below it, the size of what a frame visits.
inline std::size_t nodesUnder(const eng::Node& node) {
    std::size_t count = 1;
    for (const auto& child : node.getChildren()) {
        count += nodesUnder(*child);
    }
    return count;
}

}  // namespace bench
