#pragma once

#include "engine/base/Lifetime.h"
#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/base/Scheduler.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace eng {

class Action;
class ActionManager;
class EventCustom;
class EventDispatcher;
class EventListenerCustom;
class Renderer;
class Scene;

// The scene-graph node.
//
// Children keep insertion order; draw and touch order are (local z, order of arrival), computed
// separately so that game code may permute the children list. Rotation is in degrees, positive
// clockwise on screen; y grows upwards.
//
// Lifecycle: `onEnter` when the node joins a running scene (children after the parent),
// `onEnterTransitionDidFinish` when the scene's entrance is over (at once for a node added to a
// running stage), `onExitTransitionDidStart` when the scene starts to leave, `onExit` when it
// leaves (children first). Off stage, the node's schedules, actions and listeners are inactive.
// `pause()`/`resume()` are the game's own and only touch the node's schedules and actions; the
// lifecycle uses a separate path.
class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    static Node* create();

    virtual bool init();

    // --- tree ---------------------------------------------------------------------------------
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren();
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeFromParent();
    void removeFromParentAndCleanup(bool cleanup);

    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    const RefVector<Node>& getChildren() const { return children_; }
    std::size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    // Children sorted for drawing: by local z, then order of arrival.
    const std::vector<Node*>& getChildrenInDrawOrder() const;
    // Swaps two entries of the children list; draw order is unchanged.
    void swapChildren(std::size_t first, std::size_t second);
    virtual void reorderChild(Node* child, int localZOrder);
    void setLocalZOrder(int localZOrder);
    int getLocalZOrder() const { return localZOrder_; }
    std::uint64_t getOrderOfArrival() const { return orderOfArrival_; }
    // Changes whenever any node gains or loses a parent or is reordered among its siblings:
    // whoever caches an order of nodes by their place in the drawing compares it.
    static std::uint64_t getTreeOrderVersion() { return treeOrderVersion_; }
    // The scene this node is attached to, or null.
    Scene* getScene() const;

    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }

    // --- geometry -----------------------------------------------------------------------------
    // Geometry setters only store and mark the transform stale: actions call them on every
    // node every frame, so they stay inline and non-virtual.
    void setPosition(const Vec2& position) {
        position_ = position;
        markTransformDirty();
    }
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }

    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchorPoint_; }
    Vec2 getAnchorPointInPoints() const;
    virtual void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorPointForPosition_; }

    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }

    void setScale(float scale) { setScale(scale, scale); }
    void setScale(float scaleX, float scaleY) {
        scaleX_ = scaleX;
        scaleY_ = scaleY;
        markTransformDirty();
    }
    void setScaleX(float scaleX) {
        scaleX_ = scaleX;
        markTransformDirty();
    }
    void setScaleY(float scaleY) {
        scaleY_ = scaleY;
        markTransformDirty();
    }
    // The x scale; use the per-axis getters for non-uniform scales.
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    void setRotation(float degrees) {
        rotation_ = degrees;
        markTransformDirty();
    }
    float getRotation() const { return rotation_; }

    virtual void setVisible(bool visible);
    bool isVisible() const { return visible_; }
    // Visible, and every ancestor visible too.
    bool isVisibleInTree() const;
    // Whether this node clips what it draws of its children and `worldPoint` lies outside that
    // clip. Clipping nodes override it; touches that start in a clipped-out area do not reach the
    // children.
    virtual bool isPointClippedOut(const Vec2& worldPoint) const;
    // False when any ancestor clips `worldPoint` out.
    bool isPointVisibleThroughAncestorClips(const Vec2& worldPoint) const;

    // Parent space <-> node space. The node's space has its origin at the bottom-left corner of
    // its content rectangle.
    // Kept until a geometry setter changes it, so a still node costs no trigonometry.
    const AffineTransform& getNodeToParentTransform() const {
        if (transformDirty_) {
            updateNodeToParentTransform();
        }
        return nodeToParent_;
    }
    AffineTransform getParentToNodeTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // The same, relative to the anchor point.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    // The axis-aligned box of the transformed content rectangle, in the parent's space.
    virtual Rect getBoundingBox() const;

    // --- colour and opacity -------------------------------------------------------------------
    virtual void setOpacity(std::uint8_t opacity);
    std::uint8_t getOpacity() const { return realOpacity_; }
    std::uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return realColor_; }
    const Color3B& getDisplayedColor() const { return displayedColor_; }
    void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return cascadeColor_; }
    virtual void updateDisplayedOpacity(std::uint8_t parentOpacity);
    virtual void updateDisplayedColor(const Color3B& parentColor);

    // --- lifecycle ----------------------------------------------------------------------------
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops actions and schedules of this node and its children and ends their life tokens.
    // Listeners stay (inactive while off stage) until the node is destroyed.
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // A token that stays alive until this node is cleaned up (removed for good, or its scene
    // replaced) or destroyed. Whatever this node hands to something that may outlive it (another
    // node's callback, an action on another node, a timer of another target, a service's answer)
    // is wrapped with `eng::tiedTo`, which checks the token before it runs.
    LifeToken getLifeToken() const { return lifetime_.token(); }

    void setOnEnterCallback(std::function<void()> callback) {
        onEnterCallback_ = std::move(callback);
    }
    void setOnExitCallback(std::function<void()> callback) {
        onExitCallback_ = std::move(callback);
    }
    void setOnEnterTransitionDidFinishCallback(std::function<void()> callback) {
        onEnterTransitionDidFinishCallback_ = std::move(callback);
    }
    void setOnExitTransitionDidStartCallback(std::function<void()> callback) {
        onExitTransitionDidStartCallback_ = std::move(callback);
    }

    // --- actions ------------------------------------------------------------------------------
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // --- schedules ----------------------------------------------------------------------------
    // Per-frame `update(dt)`.
    void scheduleUpdate();
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    bool isUpdateScheduled() const;
    virtual void update(float dt);

    void schedule(SchedulerCallback callback, const std::string& key);
    void schedule(SchedulerCallback callback, float interval, const std::string& key);
    void schedule(SchedulerCallback callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void scheduleOnce(SchedulerCallback callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;

    // The game's pause: the node's own schedules and actions only.
    virtual void pause();
    virtual void resume();

    Scheduler* getScheduler() const { return scheduler_.get(); }
    ActionManager* getActionManager() const { return actionManager_.get(); }
    EventDispatcher* getEventDispatcher() const { return eventDispatcher_.get(); }
    // A custom-event listener owned by this node: it hears events only while the node is on
    // stage and goes with the node, so its callback may use the node freely.
    EventListenerCustom* addCustomEventListener(const std::string& eventName,
                                                std::function<void(EventCustom*)> callback);

    // --- drawing ------------------------------------------------------------------------------
    // Walks the subtree in draw order: children with negative z, the node, the others.
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld);
    virtual void draw(Renderer& renderer, const AffineTransform& nodeToWorld);
    // Position of this node in the last visit, front-most highest; 0 when never visited.
    std::uint64_t getVisitOrder() const { return visitOrder_; }

    // One line per node, indented by depth, for test failures and debugging.
    std::string describeTree() const;
    // This node alone, e.g. `Sprite tag=3 name="x" pos=(1,2) size=(3,4) z=1`; subclasses append
    // their own state.
    virtual std::string describe() const;
    // The dynamic class name without namespace, e.g. "ColorLayer".
    std::string getClassName() const;

    Node();
    ~Node() override;

protected:
    // Recomputes children's displayed opacity and colour when cascading is on.
    void propagateDisplayedOpacity();
    void propagateDisplayedColor();

private:
    void insertChild(Node* child, int localZOrder);
    void detachChild(std::size_t index, bool cleanup);
    void setStageActive(bool active);
    void describeInto(std::string& out, int depth) const;
    void markDrawOrderDirty() {
        drawOrderDirty_ = true;
        ++treeOrderVersion_;
    }
    void markTransformDirty() { transformDirty_ = true; }
    void updateNodeToParentTransform() const;

    // Fields a frame touches come first, so that stepping and visiting a node reads as few
    // cache lines as possible; what only tree edits and lookups use follows.
    static inline std::uint64_t treeOrderVersion_ = 0;

    mutable AffineTransform nodeToParent_;
    Vec2 position_;
    Vec2 anchorPoint_;
    Size contentSize_;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    float rotation_ = 0.0f;
    int localZOrder_ = 0;
    bool ignoreAnchorPointForPosition_ = false;
    bool visible_ = true;
    bool running_ = false;
    mutable bool drawOrderDirty_ = false;
    mutable bool transformDirty_ = true;
    std::uint8_t realOpacity_ = 255;
    std::uint8_t displayedOpacity_ = 255;
    Color3B realColor_ = Color3B::WHITE;
    Color3B displayedColor_ = Color3B::WHITE;
    bool cascadeOpacity_ = false;
    bool cascadeColor_ = false;
    std::uint64_t visitOrder_ = 0;
    RefVector<Node> children_;
    mutable std::vector<Node*> drawOrder_;

    Node* parent_ = nullptr;
    std::uint64_t orderOfArrival_ = 0;
    int tag_ = kInvalidTag;
    // Whether enter-transition-finished has been delivered since the last enter; a child added
    // to a stage that is still entering gets it with the stage, not twice.
    bool transitionFinished_ = false;
    std::string name_;
    void* userData_ = nullptr;

    // Held by every node, so that a node that outlives the director still unregisters safely.
    RefPtr<Scheduler> scheduler_;
    RefPtr<ActionManager> actionManager_;
    RefPtr<EventDispatcher> eventDispatcher_;

    std::function<void()> onEnterCallback_;
    std::function<void()> onExitCallback_;
    std::function<void()> onEnterTransitionDidFinishCallback_;
    std::function<void()> onExitTransitionDidStartCallback_;

    mutable Lifetime lifetime_;
};

// `function`, run only while `owner` is neither cleaned up nor destroyed.
template <class Function>
auto tiedTo(const Node* owner, Function function) {
    return guarded(owner->getLifeToken(), std::move(function));
}

}  // namespace eng
