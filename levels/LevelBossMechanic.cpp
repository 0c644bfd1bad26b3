/*
 * Runs a shape sorter in which pieces are dragged from a tray into holes on a board. Loading
 * builds the mechanic, the holes and the pieces, then derives the hit count from the pieces that
 * exist. A drag goes through `draggedPiece`: the touch's start sets it, moves shift it, and the
 * release or cancel hands it to `checkDraggedSprite`, which clears it on a snap and otherwise
 * leaves it for `dropped` to send back. Equal tags pair a piece with its hole, and `pieces` holds
 * what can still be picked up.
 */
#include "levels/LevelBossMechanic.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "engine/actions/ActionEase.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/events/Touch.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/nodes/Sprite.h"
#include "levels/DraggedNode.h"
#include "shell/LabelNode.h"
#include "state/GameContext.h"

namespace Bolo {

namespace {

constexpr float kPickSeconds = 0.1f;
constexpr float kSnapSeconds = 0.05f;
constexpr float kSettleSeconds = 0.1f;
constexpr float kSettlePeriod = 2.0f;

// Shuffles in place, each element swapped with one at or before it.
template <class T>
void shuffle(std::vector<T>& items) {
    // Starts at 1 because a lone element has nothing to swap with; empty and one-element vectors
    // stay as they are. At p = 2 the draw is taken modulo 3, so the partner is item 0, 1 or 2 and
    // an item may stay in place.
    for (std::size_t p = 1; p < items.size(); ++p) {
        std::swap(items[p], items[static_cast<std::size_t>(lrand48()) % (p + 1)]);
    }
}

}  // namespace

LevelBossMechanic* LevelBossMechanic::create() {
    return eng::createObject<LevelBossMechanic>();
}

// Defined here because the header merely declares `DraggedNode` and `Sprite`, and releasing the
// vectors' elements needs the full types.
LevelBossMechanic::~LevelBossMechanic() = default;

bool LevelBossMechanic::init() {
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("mechanic_level_bg.plist");
    return initWithBackgroundFileName("mechanic_level_bg.png");
}

void LevelBossMechanic::load(int levelNumber) {
    LevelScreen::load(levelNumber);
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("mechanic_level.plist");
    // The three builders make sprites by frame name, so the level's frames have to be in the cache
    // first. `pieces` must be filled before the hit count below is limited by its size.
    placeMechanic();
    placeHoles();
    placePieces();

    GameContext* context = GameContext::shared();
    const int slotHits =
        GameContext::sequenceItemActionsCount(context->levelSequenceItemAtNumber(levelNumber));
    // Every hit is a piece put in: there are six of them to count down.
    piecesNeeded = std::clamp(slotHits, 1, static_cast<int>(pieces.size()));
    // With six pieces, a slot asking for 8 is played with 6 and a slot asking for 0 with 1, and
    // both are logged. A slot asking for 4 passes unchanged, and the level is won with two pieces
    // still in the tray.
    if (piecesNeeded != slotHits) {
        eng::logWarning("LevelBossMechanic: the slot asks for %i hits; %i pieces are played",
                        slotHits, piecesNeeded);
    }
    piecesPlaced = 0;
    setActionsCount(piecesNeeded);
    createGridsCounterBar(piecesNeeded);
    if (getCounterSprite() != nullptr) {
        getCounterSprite()->setVisible(true);
    }
    showPiecesLeft();
}

void LevelBossMechanic::placeMechanic() {
    eng::Sprite* box = eng::Sprite::createWithSpriteFrameName("mechanic_level_box_for_frog.png");
    mechanicSprite = eng::Sprite::createWithSpriteFrameName("mechanic_idle_0001.png");
    if (box == nullptr || mechanicSprite == nullptr) {
        // The box and the mechanic appear together or not at all; the pointer is cleared so that
        // the getter does not hand out a sprite that was never added.
        mechanicSprite = nullptr;
        return;
    }
    const eng::Size& size = getContentSize();
    box->setPosition(size.width * 0.1f, size.height * 0.22f);
    addChild(box, kBoxZ);
    const eng::Size& boxSize = box->getContentSize();
    mechanicSprite->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    mechanicSprite->setPosition(box->getPosition() +
                                eng::Vec2(0.04f * boxSize.width, 1.1f * boxSize.height));
    addChild(mechanicSprite, kMechanicZ);
}

void LevelBossMechanic::placeHoles() {
    holes.clear();
    for (int id = 1; id <= kPieces; ++id) {
        char name[48];
        std::snprintf(name, sizeof name, "mechanic_level_sorter_shadow_%i.png", id);
        if (eng::Sprite* hole = eng::Sprite::createWithSpriteFrameName(name)) {
            // `holeOf` finds the hole by this tag, so it must match the tag given to the piece of
            // the same id.
            hole->setTag(id);
            holes.emplace_back(hole);
        }
    }
    // The shuffle comes before the placing: the places on the board are fixed, and what varies is
    // which shape lands in which place.
    shuffle(holes);
    // The board is the background; without one, the level.
    eng::Node* board = getBgSprite() != nullptr ? static_cast<eng::Node*>(getBgSprite())
                                                : static_cast<eng::Node*>(this);
    const eng::Size& size = board->getContentSize();
    eng::Vec2 position;
    for (std::size_t k = 0; k < holes.size(); ++k) {
        eng::Sprite* hole = holes[k].get();
        if (k == 0) {
            position = eng::Vec2(0.29f * size.width, 0.68f * size.height);
        } else if (k == 3) {
            position = eng::Vec2(0.29f * size.width, 0.47f * size.height);
        } else {
            // Moves on by this hole's own width from the last position. On a board 1000 wide with
            // holes 100 wide the first row stands at x = 290, 390 and 490; the hole with index 3
            // goes back to 290 and starts the lower row.
            position.x += hole->getContentSize().width;
        }
        hole->setPosition(position);
        board->addChild(hole);
    }
}

void LevelBossMechanic::placePieces() {
    pieces.clear();
    for (int id = 1; id <= kPieces; ++id) {
        if (DraggedNode* piece = DraggedNode::createWithID(id)) {
            piece->setTag(id);
            piece->setScale(kRestingScale);
            pieces.emplace_back(piece);
        }
    }
    // Used for its size alone and never added to the level; it sets the tray's size and the margin
    // before the first piece.
    eng::Sprite* sample = eng::Sprite::createWithSpriteFrameName("mechanic_level_sorter_1.png");
    tray = eng::Node::create();
    if (tray == nullptr) {
        return;
    }
    const eng::Size piece = sample != nullptr ? sample->getContentSize() : eng::Size();
    const eng::Size& size = getContentSize();
    tray->setContentSize(eng::Size(7.0f * piece.width, piece.height));
    tray->setAnchorPoint(eng::Vec2(0.5f, 0.0f));
    tray->setPosition(0.5f * size.width, -0.02f * size.height);
    addChild(tray, kTrayZ);
    // The start is negative because the loop adds a step before it places. For pieces as wide as
    // the sample, the centres run from -0.4 + 1.1 = 0.7 widths to -0.4 + 6.6 = 6.2 widths, inside
    // a tray 7 widths wide.
    float x = -0.4f * piece.width;
    for (const auto& node : pieces) {
        x += 1.1f * node->getContentSize().width;
        const eng::Vec2 place(x, 0.5f * piece.height);
        node->setPosition(place);
        node->setinitialPos(place);
        tray->addChild(node.get());
    }
    // Only the order in which touches test them changes.
    shuffle(pieces);
}

bool LevelBossMechanic::onTouchBegan(eng::Touch* touch, eng::Event* /*event*/) {
    // The bounding box is in the parent's space, so the touch is converted to that space before
    // the test. The first match in the list wins, and a piece without a parent is passed over.
    for (const auto& piece : pieces) {
        eng::Node* parent = piece->getParent();
        if (parent == nullptr || !piece->getBoundingBox().containsPoint(
                                     parent->convertToNodeSpace(touch->getLocation()))) {
            continue;
        }
        draggedPiece = piece.get();
        GameContext::shared()->playSound("boss_mechanic_pick", false);
        // Stops whatever still moves or scales the piece, such as a flight back to the tray, which
        // would otherwise pull against the finger.
        draggedPiece->stopAllActions();
        draggedPiece->runAction(eng::EaseBackOut::create(eng::ScaleTo::create(kPickSeconds, 1.0f)));
        return true;
    }
    return false;
}

void LevelBossMechanic::onTouchMoved(eng::Touch* touch, eng::Event* /*event*/) {
    if (draggedPiece == nullptr || draggedPiece->getParent() == nullptr) {
        return;
    }
    // The level starts with the first movement, not with the pick-up. This runs on every move, so
    // `startLevel` has to bear repeated calls.
    startLevel();
    if (draggedPiece->getshadowSprite() != nullptr) {
        draggedPiece->getshadowSprite()->setVisible(false);
    }
    const eng::Node* parent = draggedPiece->getParent();
    // Adding the finger's movement, instead of jumping to the finger, keeps the piece held at the
    // point where it was grabbed. Both ends are converted, so the step is in the parent's units.
    const eng::Vec2 delta = parent->convertToNodeSpace(touch->getLocation()) -
                            parent->convertToNodeSpace(touch->getPreviousLocation());
    draggedPiece->setPosition(draggedPiece->getPosition() + delta);
}

void LevelBossMechanic::onTouchEnded(eng::Touch* /*touch*/, eng::Event* /*event*/) {
    dropped();
}

// A cancelled touch is treated like a release, so a piece that is over its hole at that moment
// still counts.
void LevelBossMechanic::onTouchCancelled(eng::Touch* /*touch*/, eng::Event* /*event*/) {
    dropped();
}

void LevelBossMechanic::dropped() {
    // Must run before the test below: a snap clears `draggedPiece`, so a piece still set here has
    // missed its hole.
    checkDraggedSprite();
    if (draggedPiece != nullptr) {
        draggedPiece->moveToInitialPos();
    }
    draggedPiece = nullptr;
}

eng::Sprite* LevelBossMechanic::holeOf(int id) const {
    for (const auto& hole : holes) {
        if (hole->getTag() == id) {
            return hole.get();
        }
    }
    return nullptr;
}

void LevelBossMechanic::checkDraggedSprite() {
    if (draggedPiece == nullptr) {
        return;
    }
    eng::Sprite* hole = holeOf(draggedPiece->getTag());
    eng::Node* board = hole != nullptr ? hole->getParent() : nullptr;
    eng::Node* from = draggedPiece->getParent();
    if (board == nullptr || from == nullptr) {
        return;
    }
    // The piece lies in the tray's space and the hole in the board's, so the centre goes through
    // world space to be compared.
    const eng::Vec2 centre =
        board->convertToNodeSpace(from->convertToWorldSpace(draggedPiece->getPosition()));
    // The width is the unscaled one: a piece 120 wide gets a radius of 30, so its centre may lie
    // up to 30 outside the hole's bounding box and still snap.
    const float radius = kSnapShare * draggedPiece->getContentSize().width;
    if (!hole->getBoundingBox().intersectsCircle(centre, radius)) {
        return;
    }

    // This reference keeps the piece alive while it changes parents and leaves `pieces`.
    const eng::RefPtr<DraggedNode> piece(draggedPiece);
    // Its pick-up ease runs on while it flies in.
    piece->removeFromParentAndCleanup(false);
    piece->setPosition(centre);
    board->addChild(piece.get());
    piece->runAction(eng::Sequence::create(
        eng::MoveTo::create(kSnapSeconds, hole->getPosition()),
        eng::CallFunc::create([] { GameContext::shared()->playSound("boss_mechanic_put", false); }),
        eng::EaseElasticOut::create(eng::ScaleTo::create(kSettleSeconds, kRestingScale),
                                    kSettlePeriod)));
    // Out of the list, the piece can't be picked up again. Clearing `draggedPiece` next keeps
    // `dropped` from sending it back to the tray.
    pieces.erase(std::remove(pieces.begin(), pieces.end(), piece), pieces.end());
    draggedPiece = nullptr;

    piecesPlaced += 1;
    showPiecesLeft();
    // Passes the index of the hit just made, counted from zero: 0 for the first piece, 5 for the
    // sixth.
    checkGridsCounterBar(piecesPlaced - 1);
    if (piecesPlaced >= piecesNeeded) {
        finish();
    }
}

void LevelBossMechanic::finish() {
    finishLevel(true, kFinishDelay);
}

void LevelBossMechanic::showPiecesLeft() {
    if (getCounterLabel() == nullptr) {
        return;
    }
    char text[16];
    // When fewer than six hits are needed, a piece put in beyond them would give a negative
    // number; the label stops at 0.
    std::snprintf(text, sizeof text, "%i", std::max(piecesNeeded - piecesPlaced, 0));
    getCounterLabel()->setString(text);
}

}  // namespace Bolo
