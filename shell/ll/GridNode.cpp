/*
 * Lays nodes out in equal cells over the node's content size and remembers which node belongs to
 * which cell. The links sit in one flat vector, row after row, and contains() guards the accesses
 * to it. Cell sizes are worked out on each call, so a later content size changes new positions but
 * does not move nodes already placed.
 */
#include "shell/ll/GridNode.h"

#include <string>

namespace LL {

GridNode* GridNode::createWithRowsAndColumns(int rows, int columns) {
    return eng::createObjectWith(&GridNode::initWithRowsAndColumns, rows, columns);
}

bool GridNode::init() {
    return initWithRowsAndColumns(1, 1);
}

int GridNode::getRows() const {
    return rows_;
}

int GridNode::getColumns() const {
    return columns_;
}

bool GridNode::initWithRowsAndColumns(int rows, int columns) {
    if (rows < 1 || columns < 1 || !eng::Node::init()) {
        return false;
    }
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    rows_ = rows;
    columns_ = columns;
    links_.assign(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns), nullptr);
    return true;
}

eng::Size GridNode::cellSize() const {
    const eng::Size& size = getContentSize();
    return eng::Size(size.width / static_cast<float>(columns_),
                     size.height / static_cast<float>(rows_));
}

int GridNode::rowAtPosition(const eng::Vec2& position) const {
    // The result is not clamped: y = 250 on a grid 200 high with 2 rows gives row 2, for which
    // nodeAt answers null.
    return static_cast<int>(position.y / cellSize().height);
}

int GridNode::columnAtPosition(const eng::Vec2& position) const {
    return static_cast<int>(position.x / cellSize().width);
}

eng::Vec2 GridNode::positionAt(int row, int column, const eng::Vec2& anchor) const {
    // The anchor is a fraction of the cell: with cells 50 wide, column 2 and anchor.x 0.5 give x =
    // 125.
    const eng::Size cell = cellSize();
    return eng::Vec2(cell.width * (static_cast<float>(column) + anchor.x),
                     cell.height * (static_cast<float>(row) + anchor.y));
}

void GridNode::setLinkAt(eng::Node* node, int row, int column) {
    if (contains(row, column)) {
        links_[indexOf(row, column)] = node;
    }
}

void GridNode::addNode(eng::Node* node, int row, int column, const eng::Vec2& anchor) {
    if (node == nullptr) {
        return;
    }
    setLinkAt(node, row, column);
    node->setPosition(positionAt(row, column, anchor));
    addChild(node);
}

eng::Node* GridNode::nodeAt(int row, int column) const {
    return contains(row, column) ? links_[indexOf(row, column)] : nullptr;
}

void GridNode::removeNodeAt(int row, int column) {
    eng::Node* node = nodeAt(row, column);
    if (node == nullptr) {
        return;
    }
    // Unlinked first, because leaving the parent may free the node and the raw pointer would then
    // dangle.
    links_[indexOf(row, column)] = nullptr;
    node->removeFromParent();
}

std::string GridNode::describe() const {
    return eng::Node::describe() + " grid=" + std::to_string(rows_) + "x" +
           std::to_string(columns_);
}

bool GridNode::contains(int row, int column) const {
    return row >= 0 && row < rows_ && column >= 0 && column < columns_;
}

std::size_t GridNode::indexOf(int row, int column) const {
    // With 4 columns, row 1 and column 2 give index 6. Callers check contains() first.
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) +
           static_cast<std::size_t>(column);
}

}  // namespace LL
