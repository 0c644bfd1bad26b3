#include "levels/RerunSequence.h"

#include "engine/actions/Sequence.h"
#include "engine/nodes/Node.h"

namespace Bolo {

RerunSequence::RerunSequence(const std::vector<eng::FiniteTimeAction*>& parts) : parts_(parts) {
    held_.assign(parts.begin(), parts.end());
    sequence_ = eng::Sequence::create(parts_);
}

RerunSequence::~RerunSequence() = default;

bool RerunSequence::isValid() const {
    return sequence_ != nullptr;
}

bool RerunSequence::isRunning() const {
    return sequence_ != nullptr && sequence_->getTarget() != nullptr;
}

void RerunSequence::runOn(eng::Node* node) {
    if (node == nullptr || !isValid() || isRunning()) {
        return;
    }
    // A sequence sums its parts' lengths when it is made: made again over the same parts,
    // which `held_` keeps alive while it lets go of them.
    sequence_->init(parts_);
    node->runAction(sequence_.get());
}

}  // namespace Bolo
