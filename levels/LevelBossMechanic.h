#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "levels/LevelScreen.h"

namespace eng {
class Event;
class Node;
class Sprite;
class Touch;
}  // namespace eng

namespace Bolo {

class DraggedNode;

// The mechanic boss, a shape sorter: six pieces lie in a tray at the bottom and six holes of
// their shapes are scattered over a board. A piece dragged onto its own hole snaps in; one
// dropped anywhere else flies back to the tray. Each piece that snaps in counts one hit down
// on the boss counter; the level is won when the slot's hits are in.
class LevelBossMechanic : public LevelScreen {
public:
    static constexpr int kPieces = 6;
    static constexpr int kBoxZ = 4;
    static constexpr int kMechanicZ = 5;
    static constexpr int kTrayZ = 10;
    // The size of a piece at rest in the tray or in its hole; a dragged piece is full size.
    static constexpr float kRestingScale = 0.85f;
    // A piece snaps in when its centre comes this close (a share of its width) to its hole.
    static constexpr float kSnapShare = 0.25f;
    static constexpr float kFinishDelay = 0.5f;

    // Null when `init` fails.
    static LevelBossMechanic* create();

    bool init() override;
    void load(int levelNumber) override;
    // Claims a touch that starts on a piece in the tray, and no other.
    bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void onTouchMoved(eng::Touch* touch, eng::Event* event) override;
    void onTouchEnded(eng::Touch* touch, eng::Event* event) override;
    void onTouchCancelled(eng::Touch* touch, eng::Event* event) override;

    // Snaps the dragged piece into its hole when it is close enough.
    void checkDraggedSprite();
    void finish();

    eng::Sprite* getMechanicSprite() const { return mechanicSprite; }
    DraggedNode* getDraggedPiece() const { return draggedPiece; }
    eng::Node* getTray() const { return tray; }
    // The holes in their places' order (the top row left to right, then the bottom one).
    const std::vector<eng::RefPtr<eng::Sprite>>& getHoles() const { return holes; }
    // The pieces still in the tray, in the order touches test them.
    const std::vector<eng::RefPtr<DraggedNode>>& getPieces() const { return pieces; }
    // Pieces to put in before the level is won.
    int getPiecesNeeded() const { return piecesNeeded; }

    LevelBossMechanic() = default;
    ~LevelBossMechanic() override;

private:
    void placeMechanic();
    void placeHoles();
    void placePieces();
    void showPiecesLeft();
    void dropped();
    eng::Sprite* holeOf(int id) const;

    eng::Sprite* mechanicSprite = nullptr;
    DraggedNode* draggedPiece = nullptr;
    std::vector<eng::RefPtr<eng::Sprite>> holes;
    std::vector<eng::RefPtr<DraggedNode>> pieces;
    eng::Node* tray = nullptr;
    int piecesNeeded = kPieces;
    int piecesPlaced = 0;
};

}  // namespace Bolo
