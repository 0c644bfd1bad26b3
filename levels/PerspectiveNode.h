#pragma once

#include "engine/nodes/Node.h"

namespace Bolo {

// A point of the lily level's path in its own 3-D space: x across, y up, z the distance from
// the viewer. The level places and scales the node from these.
class PerspectiveNode : public eng::Node {
public:
    static PerspectiveNode* create();

    float getX() const { return x; }
    void setX(float value) { x = value; }
    float getY() const { return y; }
    void setY(float value) { y = value; }
    float getZ() const { return z; }
    void setZ(float value) { z = value; }

    PerspectiveNode() = default;

private:
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

}  // namespace Bolo
