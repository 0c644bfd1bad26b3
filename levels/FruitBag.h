#pragma once

#include "engine/base/Ref.h"
#include "engine/nodes/Node.h"

namespace Bolo {

// A fruit bag on the quay with the frog of its colour beside it: the frog stands at the bag's
// left edge facing right, or (not `isLeft`) at its right edge, mirrored. The node is as large
// as the bag picture; its tag is the fruit kind it takes.
class FruitBag : public eng::Node {
public:
    static FruitBag* create();

    bool init() override;

    eng::Node* getBagNode() const { return bagNode.get(); }
    eng::Node* getFrogNode() const { return frogNode.get(); }
    bool getIsLeft() const { return isLeft; }

    // The bag takes the node's size; the node stands bottom-centred in it.
    void setBagNode(eng::Node* node);
    // Ignored until a bag node is set.
    void setFrogNode(eng::Node* node);
    void setIsLeft(bool left);
    // Puts a sprite frog at the side `isLeft` names, mirrored on the right.
    void placeFrog();

    FruitBag() = default;

private:
    static constexpr int kFrogZ = 1;
    static constexpr int kBagZ = 2;

    eng::RefPtr<eng::Node> bagNode;
    eng::RefPtr<eng::Node> frogNode;
    bool isLeft = true;
};

}  // namespace Bolo
