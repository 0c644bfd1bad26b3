#pragma once

#include <cstddef>
#include <vector>

#include "engine/base/Ref.h"

namespace eng {
class FiniteTimeAction;
class Node;
class Sequence;
}  // namespace eng

namespace Bolo {

// A sequence made once and run again and again, for a chain that would otherwise make a new
// sequence, and a new action for each part, on every turn. Its parts stay retained here, so a
// caller may change them between runs (a pause's length, a move's goal); each run sums their
// lengths afresh. An action runs on one node at a time: a chain in which each sequence, as it
// ends, starts the next takes turns between two of these.
class RerunSequence {
public:
    // Invalid when a part is null.
    explicit RerunSequence(const std::vector<eng::FiniteTimeAction*>& parts);
    ~RerunSequence();
    RerunSequence(const RerunSequence&) = delete;
    RerunSequence& operator=(const RerunSequence&) = delete;

    bool isValid() const;
    // Running on a node now; such a sequence cannot be started again until it ends.
    bool isRunning() const;
    // Starts it on `node` with the parts as they are now; does nothing while it is running.
    void runOn(eng::Node* node);

private:
    std::vector<eng::RefPtr<eng::FiniteTimeAction>> held_;
    std::vector<eng::FiniteTimeAction*> parts_;
    eng::RefPtr<eng::Sequence> sequence_;
};

// The first of `turns` (each with a `sequence`, a unique_ptr to a RerunSequence) that is not
// running now; null when all are.
template <class Turn>
Turn* firstIdleTurn(std::vector<Turn>& turns) {
    for (Turn& turn : turns) {
        if (!turn.sequence->isRunning()) {
            return &turn;
        }
    }
    return nullptr;
}

}  // namespace Bolo
