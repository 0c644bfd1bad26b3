#pragma once

#include "engine/nodes/Node.h"

namespace eng {

// The root of a screen. Its content size is the window's design size; it ignores its anchor.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
    std::string describe() const override;

    Scene() = default;
};

}  // namespace eng
