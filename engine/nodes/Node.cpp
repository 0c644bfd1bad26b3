/*
 * Implements the scene tree's base node: ownership of children, transforms, cascading colour and
 * opacity, stage lifecycle, and the drawing walk. Adding a child to a running node enters it at
 * once, and detaching reverses this before the parent link is cut. Transforms and draw order are
 * cached behind dirty flags and rebuilt on demand, while displayed colour and opacity are pushed
 * down as they change. Actions, schedules and listeners live in shared services keyed by the node,
 * so going on or off stage, cleanup and destruction must all tell those services.
 */
#include "engine/nodes/Node.h"

#include "engine/actions/ActionManager.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/nodes/Scene.h"
#include "engine/render/Renderer.h"

#include <cxxabi.h>
#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace eng {

namespace {

// Shared by all nodes and only ever counting up, so no two insertions get the same number and
// siblings of equal z order have a definite order.
std::uint64_t gNextOrderOfArrival = 1;
// Stamps nodes as they are drawn: between two nodes of one pass, the higher number was drawn later
// and lies on top.
std::uint64_t gVisitCounter = 0;

// A large scene does not fit the caches: a visit asks for a sibling's first lines a few
// siblings ahead, so that they arrive while the ones before it are drawn.
constexpr std::size_t kVisitLookahead = 4;

// An index past the end is ignored, so callers can look ahead without checking. The two hints
// cover the node's first two 64-byte stretches; a prefetch changes no state.
void prefetchForVisit(const std::vector<Node*>& ordered, std::size_t index) {
    if (index < ordered.size()) {
        const char* node = reinterpret_cast<const char*>(ordered[index]);
        __builtin_prefetch(node);
        __builtin_prefetch(node + 64);
    }
}

// `%g` keeps six significant digits and drops trailing zeros, so 100.0 prints as "100" and 0.5 as
// "0.5".
std::string formatFloat(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value));
    return buffer;
}

}  // namespace

Node::Node()
    : scheduler_(Director::getInstance()->getScheduler()),
      actionManager_(Director::getInstance()->getActionManager()),
      eventDispatcher_(Director::getInstance()->getEventDispatcher()) {}

Node::~Node() {
    // Children may outlive us through other references; they must not point back.
    for (const auto& child : children_) {
        child->parent_ = nullptr;
    }
    if (!children_.empty()) {
        // Orphaned children have changed their place in the tree, so the version has to move; a
        // node without children orphans nobody.
        ++treeOrderVersion_;
    }
    lifetime_.end();
    // The services hold entries under this node's address, and scheduled updates capture it, so
    // all of them must go before the memory does.
    actionManager_->removeAllActionsFromTarget(this);
    scheduler_->unscheduleAllForTarget(this);
    eventDispatcher_->removeEventListenersForTarget(this);
}

Node* Node::create() {
    return createObject<Node>();
}

bool Node::init() {
    return true;
}

// --- tree ---------------------------------------------------------------------------------------

void Node::addChild(Node* child) {
    addChild(child, child->localZOrder_);
}

void Node::addChild(Node* child, int localZOrder) {
    assert(child != nullptr && "addChild: child is null");
    assert(child->parent_ == nullptr && "addChild: child already has a parent");
    assert(child != this && "addChild: a node cannot be its own child");
    // In builds with NDEBUG the asserts vanish, and this check leaves the tree as it was instead.
    if (child == nullptr || child->parent_ != nullptr || child == this) {
        return;
    }
    // The child is linked before it is entered, so its enter callbacks can already reach the
    // parent and the scene.
    insertChild(child, localZOrder);
    // A child that arrives late catches up with the lifecycle steps its parent has been through;
    // the second step waits if the parent's own transition is still under way.
    if (running_) {
        child->onEnter();
        if (transitionFinished_) {
            child->onEnterTransitionDidFinish();
        }
    }
    // The child worked out its displayed values without this parent, so they are refreshed here.
    if (cascadeOpacity_) {
        child->updateDisplayedOpacity(displayedOpacity_);
    }
    if (cascadeColor_) {
        child->updateDisplayedColor(displayedColor_);
    }
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (child != nullptr) {
        // Set before the child is added, so that enter callbacks already find it by its tag.
        child->tag_ = tag;
    }
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (child != nullptr) {
        child->name_ = name;
    }
    addChild(child, localZOrder);
}

// Only links the child: the checks, lifecycle calls and cascading are left to `addChild`. The
// fresh arrival number places the child after siblings of the same z order.
void Node::insertChild(Node* child, int localZOrder) {
    children_.pushBack(child);
    child->parent_ = this;
    child->localZOrder_ = localZOrder;
    child->orderOfArrival_ = gNextOrderOfArrival++;
    markDrawOrderDirty();
}

void Node::detachChild(std::size_t index, bool cleanup) {
    // Out of the list first, so that exit callbacks that remove children again (this one, its
    // siblings, all of them) find a consistent list and never reach this child twice.
    RefPtr<Node> child = children_[index];
    // The local reference keeps the child alive from here on, even if the list held the last one.
    children_.erase(index);
    markDrawOrderDirty();
    if (running_ && child->running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) {
        child->cleanup();
    }
    // Cut only now, so that exit callbacks and cleanup can still reach the parent and the scene.
    child->parent_ = nullptr;
    // Anything derived from the tree during the callbacks still saw the old parent link, so the
    // version moves once more after it is gone.
    ++treeOrderVersion_;
}

void Node::removeChild(Node* child, bool cleanup) {
    if (child == nullptr) {
        return;
    }
    // A node that is not a direct child is not found, and the call does nothing.
    const std::size_t index = children_.indexOf(child);
    if (index != RefVector<Node>::npos) {
        detachChild(index, cleanup);
    }
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) {
        removeChild(child, cleanup);
    }
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) {
        removeChild(child, cleanup);
    }
}

void Node::removeAllChildren() {
    removeAllChildrenWithCleanup(true);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // Exit callbacks may add or remove children, so the size is read afresh each round instead of
    // being counted down. Taking the last child also avoids shifting the others.
    while (!children_.empty()) {
        detachChild(children_.size() - 1, cleanup);
    }
}

void Node::removeFromParent() {
    removeFromParentAndCleanup(true);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_ != nullptr) {
        // The parent may hold the last reference, so this node may no longer exist when the call
        // returns.
        parent_->removeChild(this, cleanup);
    }
}

// Looks at direct children only, in list order; with duplicate tags the first one wins.
Node* Node::getChildByTag(int tag) const {
    for (const auto& child : children_) {
        if (child->tag_ == tag) {
            return child.get();
        }
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (const auto& child : children_) {
        if (child->name_ == name) {
            return child.get();
        }
    }
    return nullptr;
}

// Rebuilds the sorted list only when it is stale. The result refers to the cache and holds plain
// pointers that keep no child alive, so use it before the children change.
const std::vector<Node*>& Node::getChildrenInDrawOrder() const {
    if (drawOrderDirty_ || drawOrder_.size() != children_.size()) {
        drawOrder_.clear();
        for (const auto& child : children_) {
            drawOrder_.push_back(child.get());
        }
        // Unique arrival numbers leave no ties, so an unstable sort is enough. Children with (z,
        // arrival) of (0,5), (-1,9) and (0,2) come out as (-1,9), (0,2), (0,5).
        std::sort(drawOrder_.begin(), drawOrder_.end(), [](const Node* a, const Node* b) {
            if (a->localZOrder_ != b->localZOrder_) {
                return a->localZOrder_ < b->localZOrder_;
            }
            return a->orderOfArrival_ < b->orderOfArrival_;
        });
        drawOrderDirty_ = false;
    }
    return drawOrder_;
}

void Node::swapChildren(std::size_t first, std::size_t second) {
    if (first >= children_.size() || second >= children_.size() || first == second) {
        return;
    }
    // Changes the list order only. Drawing sorts by z order and arrival, which stay with their
    // nodes, so nothing is marked dirty.
    children_.swap(first, second);
}

void Node::reorderChild(Node* child, int localZOrder) {
    if (child == nullptr || child->parent_ != this) {
        return;
    }
    child->localZOrder_ = localZOrder;
    // A new arrival number moves the child in front of siblings with the same z order, even when
    // its own z order has not changed.
    child->orderOfArrival_ = gNextOrderOfArrival++;
    markDrawOrderDirty();
}

void Node::setLocalZOrder(int localZOrder) {
    if (parent_ != nullptr) {
        // The parent must handle the change, since its cached draw order depends on it; without a
        // parent there is no order to refresh.
        parent_->reorderChild(this, localZOrder);
    } else {
        localZOrder_ = localZOrder;
    }
}

Scene* Node::getScene() const {
    const Node* node = this;
    while (node->parent_ != nullptr) {
        node = node->parent_;
    }
    // The topmost ancestor counts only if it is a `Scene`; a detached subtree under a plain node
    // gives null.
    return dynamic_cast<Scene*>(const_cast<Node*>(node));
}

// --- geometry -----------------------------------------------------------------------------------

void Node::setAnchorPoint(const Vec2& anchor) {
    anchorPoint_ = anchor;
    markTransformDirty();
}

Vec2 Node::getAnchorPointInPoints() const {
    // An anchor of (0.5, 0.5) on a 200 × 100 node gives (100, 50).
    return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    ignoreAnchorPointForPosition_ = ignore;
    markTransformDirty();
}

void Node::setContentSize(const Size& size) {
    contentSize_ = size;
    markTransformDirty();
}

void Node::setVisible(bool visible) {
    visible_ = visible;
}

// Looks at the visibility flags of the node and its ancestors alone: opacity, clipping and being
// on stage play no part.
bool Node::isVisibleInTree() const {
    for (const Node* node = this; node != nullptr; node = node->parent_) {
        if (!node->visible_) {
            return false;
        }
    }
    return true;
}

// A plain node clips nothing. An override affects its descendants through the ancestor walk below.
bool Node::isPointClippedOut(const Vec2& /*worldPoint*/) const {
    return false;
}

bool Node::isPointVisibleThroughAncestorClips(const Vec2& worldPoint) const {
    // Starts at the parent, so a node's own clipping does not count against itself.
    for (const Node* node = parent_; node != nullptr; node = node->parent_) {
        if (node->isPointClippedOut(worldPoint)) {
            return false;
        }
    }
    return true;
}

void Node::updateNodeToParentTransform() const {
    // position * rotation * scale * (-anchor), with clockwise rotation in a y-up space.
    const Vec2 anchorInPoints(anchorPoint_.x * contentSize_.width,
                              anchorPoint_.y * contentSize_.height);
    Vec2 origin = position_;
    // Adding the anchor offset makes the position stand for the lower-left corner at scale 1.
    // Under scaling the anchor is still the fixed point: position x 10, anchor offset 50 and scale
    // 2 give tx = 60 - 100 = -40, against 10 - 100 = -90 without the flag.
    if (ignoreAnchorPointForPosition_) {
        origin += anchorInPoints;
    }
    AffineTransform& t = nodeToParent_;
    if (rotation_ == 0.0f) {
        // Most nodes never turn: no trigonometry and no cross terms.
        t = {scaleX_,
             0.0f,
             0.0f,
             scaleY_,
             origin.x - scaleX_ * anchorInPoints.x,
             origin.y - scaleY_ * anchorInPoints.y};
        transformDirty_ = false;
        return;
    }
    // Positive angles turn clockwise: at 90 degrees the cosine is 0 and the sine 1, so the x axis
    // (1,0) maps to (0,-1), pointing down.
    const float radians = degreesToRadians(rotation_);
    const float cosine = std::cos(radians);
    const float sine = std::sin(radians);
    t.a = cosine * scaleX_;
    t.b = -sine * scaleX_;
    t.c = sine * scaleY_;
    t.d = cosine * scaleY_;
    // Chosen so that the anchor point lands exactly on `origin` after scaling and turning.
    t.tx = origin.x - (t.a * anchorInPoints.x + t.c * anchorInPoints.y);
    t.ty = origin.y - (t.b * anchorInPoints.x + t.d * anchorInPoints.y);
    transformDirty_ = false;
}

AffineTransform Node::getParentToNodeTransform() const {
    return getNodeToParentTransform().inverse();
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    for (const Node* node = parent_; node != nullptr; node = node->parent_) {
        // Each ancestor is multiplied on the left, so the node's own transform applies first and
        // the root's last. Only the single steps are cached; the product is rebuilt on every call.
        t = node->getNodeToParentTransform() * t;
    }
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().inverse();
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    // Measures from the anchor point instead of the lower-left corner, so the anchor's own world
    // position converts to (0,0).
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

// In the parent's space, from this node's content size alone; children that stick out do not
// enlarge it.
Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().applyToRect(Rect(Vec2(), contentSize_));
}

// --- colour and opacity -------------------------------------------------------------------------

void Node::setOpacity(std::uint8_t opacity) {
    realOpacity_ = opacity;
    const bool parentCascades = parent_ != nullptr && parent_->cascadeOpacity_;
    // 255 is the neutral factor, used when there is no parent or the parent does not cascade.
    updateDisplayedOpacity(parentCascades ? parent_->displayedOpacity_ : 255);
}

void Node::updateDisplayedOpacity(std::uint8_t parentOpacity) {
    // The product is computed as an int, so it cannot overflow a byte, and the division rounds
    // down: 128 under a parent at 128 gives 16384 / 255 = 64.
    displayedOpacity_ = static_cast<std::uint8_t>(realOpacity_ * parentOpacity / 255);
    // A node that does not cascade ends the walk here, and its descendants keep their values.
    if (cascadeOpacity_) {
        propagateDisplayedOpacity();
    }
}

void Node::propagateDisplayedOpacity() {
    for (const auto& child : children_) {
        child->updateDisplayedOpacity(displayedOpacity_);
    }
}

void Node::setColor(const Color3B& color) {
    realColor_ = color;
    const bool parentCascades = parent_ != nullptr && parent_->cascadeColor_;
    updateDisplayedColor(parentCascades ? parent_->displayedColor_ : Color3B::WHITE);
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
    // Works per channel like opacity, so a white parent (255) leaves the colour unchanged.
    displayedColor_.r = static_cast<std::uint8_t>(realColor_.r * parentColor.r / 255);
    displayedColor_.g = static_cast<std::uint8_t>(realColor_.g * parentColor.g / 255);
    displayedColor_.b = static_cast<std::uint8_t>(realColor_.b * parentColor.b / 255);
    if (cascadeColor_) {
        propagateDisplayedColor();
    }
}

void Node::propagateDisplayedColor() {
    for (const auto& child : children_) {
        child->updateDisplayedColor(displayedColor_);
    }
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    if (cascadeOpacity_ == enabled) {
        return;
    }
    cascadeOpacity_ = enabled;
    if (enabled) {
        propagateDisplayedOpacity();
    } else {
        // The flag is already off, so later changes no longer reach the children; one last push of
        // the neutral value removes the share they had from this node.
        for (const auto& child : children_) {
            child->updateDisplayedOpacity(255);
        }
    }
}

void Node::setCascadeColorEnabled(bool enabled) {
    if (cascadeColor_ == enabled) {
        return;
    }
    cascadeColor_ = enabled;
    if (enabled) {
        propagateDisplayedColor();
    } else {
        for (const auto& child : children_) {
            child->updateDisplayedColor(Color3B::WHITE);
        }
    }
}

// --- lifecycle ----------------------------------------------------------------------------------

void Node::setStageActive(bool active) {
    // Off-stage is a state of its own beside the game's pause, so entering the stage does not
    // resume a node the game has paused. Listeners are paused and resumed directly instead.
    scheduler_->setTargetOffStage(this, !active);
    actionManager_->setTargetOffStage(this, !active);
    if (active) {
        eventDispatcher_->resumeEventListenersForTarget(this);
    } else {
        eventDispatcher_->pauseEventListenersForTarget(this);
    }
}

void Node::onEnter() {
    // A callback may remove this node and release its last outside reference; this one keeps it
    // valid until the function ends.
    RefPtr<Node> keepAlive(this);
    if (onEnterCallback_) {
        onEnterCallback_();
    }
    // Set before the children are entered, so a child added by one of their callbacks is entered
    // at once by `addChild`.
    running_ = true;
    transitionFinished_ = false;
    setStageActive(true);
    // Callbacks may change the child list, so the loop walks a snapshot. The check skips children
    // that have left meanwhile and those already entered by other means.
    for (Node* child : children_.snapshot()) {
        if (child->parent_ == this && !child->running_) {
            child->onEnter();
        }
    }
}

void Node::onEnterTransitionDidFinish() {
    RefPtr<Node> keepAlive(this);
    transitionFinished_ = true;
    if (onEnterTransitionDidFinishCallback_) {
        onEnterTransitionDidFinishCallback_();
    }
    for (Node* child : children_.snapshot()) {
        if (child->parent_ == this) {
            child->onEnterTransitionDidFinish();
        }
    }
}

void Node::onExitTransitionDidStart() {
    RefPtr<Node> keepAlive(this);
    // Exit notices go to the children before this node's own callback, the reverse of entering.
    for (Node* child : children_.snapshot()) {
        if (child->parent_ == this) {
            child->onExitTransitionDidStart();
        }
    }
    if (onExitTransitionDidStartCallback_) {
        onExitTransitionDidStartCallback_();
    }
}

void Node::onExit() {
    RefPtr<Node> keepAlive(this);
    // Children leave while this node still counts as running; its own callback comes last, when
    // the node is already off stage.
    for (Node* child : children_.snapshot()) {
        if (child->parent_ == this && child->running_) {
            child->onExit();
        }
    }
    running_ = false;
    transitionFinished_ = false;
    setStageActive(false);
    if (onExitCallback_) {
        onExitCallback_();
    }
}

// Stops the actions and schedules of the whole subtree but detaches no child, so the tree can be
// put back on stage without them.
void Node::cleanup() {
    lifetime_.end();
    stopAllActions();
    unscheduleAllCallbacks();
    for (Node* child : children_.snapshot()) {
        child->cleanup();
    }
}

// --- actions ------------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    assert(action != nullptr && "runAction: action is null");
    if (action == nullptr) {
        return nullptr;
    }
    // An action started off stage has to wait; `onEnter` lifts the flag through `setStageActive`.
    if (!running_) {
        actionManager_->setTargetOffStage(this, true);
    }
    actionManager_->addAction(action, this);
    return action;
}

void Node::stopAllActions() {
    // The manager forgets a target's flags with its actions; the game's pause and the off-stage
    // state outlive the actions that were stopped.
    const bool paused = actionManager_->isTargetPaused(this);
    actionManager_->removeAllActionsFromTarget(this);
    if (paused) {
        actionManager_->pauseTarget(this);
    }
    if (!running_) {
        actionManager_->setTargetOffStage(this, true);
    }
}

void Node::stopAction(Action* action) {
    // The action alone identifies what to stop; unlike the tag variants, this node is not passed
    // along.
    actionManager_->removeAction(action);
}

void Node::stopActionByTag(int tag) {
    actionManager_->removeActionByTag(tag, this);
}

void Node::stopAllActionsByTag(int tag) {
    actionManager_->removeAllActionsByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return actionManager_->getActionByTag(tag, this);
}

std::size_t Node::getNumberOfRunningActions() const {
    return actionManager_->getNumberOfRunningActionsInTarget(this);
}

// --- schedules ----------------------------------------------------------------------------------

void Node::scheduleUpdate() {
    scheduleUpdateWithPriority(0);
}

void Node::scheduleUpdateWithPriority(int priority) {
    // Off stage the update is registered but held back until the node enters, so scheduling from
    // an init function works.
    if (!running_) {
        scheduler_->setTargetOffStage(this, true);
    }
    // The lambda holds a plain pointer to the node and does not keep it alive; the destructor's
    // unscheduling is what keeps it from outliving the node.
    scheduler_->scheduleUpdate([this](float dt) { update(dt); }, this, priority);
}

void Node::unscheduleUpdate() {
    scheduler_->unscheduleUpdate(this);
}

bool Node::isUpdateScheduled() const {
    return scheduler_->isUpdateScheduled(this);
}

void Node::update(float /*dt*/) {}

void Node::schedule(SchedulerCallback callback, const std::string& key) {
    schedule(std::move(callback), 0.0f, Scheduler::kRepeatForever, 0.0f, key);
}

void Node::schedule(SchedulerCallback callback, float interval, const std::string& key) {
    schedule(std::move(callback), interval, Scheduler::kRepeatForever, 0.0f, key);
}

void Node::schedule(SchedulerCallback callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    if (!running_) {
        scheduler_->setTargetOffStage(this, true);
    }
    scheduler_->schedule(std::move(callback), this, interval, repeat, delay, key);
}

void Node::scheduleOnce(SchedulerCallback callback, float delay, const std::string& key) {
    // A repeat count of 0 stands for a single run.
    schedule(std::move(callback), 0.0f, 0, delay, key);
}

void Node::unschedule(const std::string& key) {
    scheduler_->unschedule(key, this);
}

void Node::unscheduleAllCallbacks() {
    // The scheduler forgets the target's flags too; the game's pause and the off-stage state
    // outlive the schedules (the node may be re-added later).
    const bool paused = scheduler_->isTargetPaused(this);
    scheduler_->unscheduleAllForTarget(this);
    if (paused) {
        scheduler_->pauseTarget(this);
    }
    if (!running_) {
        scheduler_->setTargetOffStage(this, true);
    }
}

EventListenerCustom* Node::addCustomEventListener(const std::string& eventName,
                                                  std::function<void(EventCustom*)> callback) {
    EventListenerCustom* listener = EventListenerCustom::create(eventName, std::move(callback));
    if (listener == nullptr) {
        return nullptr;
    }
    eventDispatcher_->addEventListenerWithSceneGraphPriority(listener, this);
    // Null also when the listener was created but the dispatcher did not register it, so a
    // non-null result is one that is in place.
    return listener->isRegistered() ? listener : nullptr;
}

bool Node::isScheduled(const std::string& key) const {
    return scheduler_->isScheduled(key, this);
}

// Holds this node's schedules and actions only; its children and its event listeners carry on.
void Node::pause() {
    scheduler_->pauseTarget(this);
    actionManager_->pauseTarget(this);
}

void Node::resume() {
    scheduler_->resumeTarget(this);
    actionManager_->resumeTarget(this);
}

// --- drawing ------------------------------------------------------------------------------------

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    // A hidden node takes its whole subtree out of the walk.
    if (!visible_) {
        return;
    }
    const AffineTransform nodeToWorld = parentToWorld * getNodeToParentTransform();
    if (children_.empty()) {
        // Most nodes are leaves: no draw order to consult.
        visitOrder_ = ++gVisitCounter;
        draw(renderer, nodeToWorld);
        return;
    }
    // The loops below keep using this cached list, so drawing must not remove or reorder this
    // node's children.
    const std::vector<Node*>& ordered = getChildrenInDrawOrder();
    std::size_t i = 0;
    // Children with negative z order are drawn behind their parent: with -2, -1, 0 and 3, the
    // first two come before this node's own drawing and the rest after it.
    for (; i < ordered.size() && ordered[i]->localZOrder_ < 0; ++i) {
        prefetchForVisit(ordered, i + kVisitLookahead);
        ordered[i]->visit(renderer, nodeToWorld);
    }
    // Taken after the back children have been visited, so their stamps are lower than this node's
    // and those of the front children higher.
    visitOrder_ = ++gVisitCounter;
    draw(renderer, nodeToWorld);
    for (; i < ordered.size(); ++i) {
        prefetchForVisit(ordered, i + kVisitLookahead);
        ordered[i]->visit(renderer, nodeToWorld);
    }
}

void Node::draw(Renderer& /*renderer*/, const AffineTransform& /*nodeToWorld*/) {}

std::string Node::getClassName() const {
    // The object is polymorphic, so this yields the derived type: called on a `ColorLayer`, the
    // name "eng::ColorLayer" is cut to "ColorLayer".
    const char* mangled = typeid(*this).name();
    int status = 0;
    // The demangler allocates its result with malloc, hence `free` as the deleter. If it fails,
    // the raw type name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    const std::size_t separator = name.rfind("::");
    return separator == std::string::npos ? name : name.substr(separator + 2);
}

// Position and size are always written; the other properties appear only where they differ from
// their defaults, which keeps tree dumps short.
std::string Node::describe() const {
    std::string out = getClassName();
    if (tag_ != kInvalidTag) {
        out += " tag=" + std::to_string(tag_);
    }
    if (!name_.empty()) {
        out += " name=\"" + name_ + "\"";
    }
    out += " pos=(" + formatFloat(position_.x) + "," + formatFloat(position_.y) + ")";
    out +=
        " size=(" + formatFloat(contentSize_.width) + "," + formatFloat(contentSize_.height) + ")";
    if (localZOrder_ != 0) {
        out += " z=" + std::to_string(localZOrder_);
    }
    if (scaleX_ != 1.0f || scaleY_ != 1.0f) {
        out += " scale=(" + formatFloat(scaleX_) + "," + formatFloat(scaleY_) + ")";
    }
    if (rotation_ != 0.0f) {
        out += " rot=" + formatFloat(rotation_);
    }
    if (!visible_) {
        out += " hidden";
    }
    if (realOpacity_ != 255) {
        out += " opacity=" + std::to_string(realOpacity_);
    }
    return out;
}

void Node::describeInto(std::string& out, int depth) const {
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
    out += describe();
    out += '\n';
    // Children appear in list order, not draw order, each level indented by two more spaces.
    for (const auto& child : children_) {
        child->describeInto(out, depth + 1);
    }
}

std::string Node::describeTree() const {
    std::string out;
    describeInto(out, 0);
    return out;
}

}  // namespace eng
