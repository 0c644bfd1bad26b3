#pragma once

#include "engine/base/Ref.h"

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

namespace eng {

class Action;
class Node;

// Runs the actions of every node. Driven by the director once a frame, after the scheduler.
//
// - An action added now takes its first step on the next `update`, with that tick's dt.
// - Targets are not retained between frames (a node's destructor removes its actions); each
//   target is retained while its actions step, so an action may remove its own node.
// - A target is active unless paused by the game (`pauseTarget`) or off stage
//   (`setTargetOffStage`); the two flags are independent.
// - Actions step in the order their targets first got an action, then in the order added.
// - Removing actions (any, of any target) while actions step is safe.
class ActionManager : public Ref {
public:
    ActionManager();
    ~ActionManager() override;

    // Retains the action and starts it on the target.
    void addAction(Action* action, Node* target);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    // Also forgets the target's pause and off-stage flags, as the node's destructor needs (a new
    // node may come to live at the same address).
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();

    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    std::size_t getNumberOfRunningActions() const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;
    void setTargetOffStage(Node* target, bool offStage);

    void update(float dt);

private:
    // The first action with the tag, or every one of them.
    void removeTagged(int tag, Node* target, bool all);

    struct TargetEntry;
    // Implementation details are the actions module's; kept behind a pointer so the header
    // stays stable.
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
