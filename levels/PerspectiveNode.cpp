/*
 * Creates the path points, whose three coordinates start at zero.
 */
#include "levels/PerspectiveNode.h"

namespace Bolo {

PerspectiveNode* PerspectiveNode::create() {
    return eng::createObject<PerspectiveNode>();
}

}  // namespace Bolo
