#pragma once

#include <vector>

#include "engine/base/Math.h"
#include "engine/nodes/Node.h"

namespace LL {

// A node divided into rows and columns over its content size; row 0 is the bottom row,
// column 0 the left one. Each cell may name one node.
//
// The cell links are not retained: a node removed from the grid by other means than
// `removeNodeAt` must be unlinked by its remover (`setLinkAt(nullptr, ...)`).
class GridNode : public eng::Node {
public:
    static GridNode* createWithRowsAndColumns(int rows, int columns);

    bool init() override;
    virtual int getRows() const;
    virtual int getColumns() const;
    // False for fewer than one row or column: a grid without cells has no cell size.
    virtual bool initWithRowsAndColumns(int rows, int columns);

    eng::Size cellSize() const;
    // Truncated toward zero.
    int rowAtPosition(const eng::Vec2& position) const;
    int columnAtPosition(const eng::Vec2& position) const;
    eng::Vec2 positionAt(int row, int column, const eng::Vec2& anchor) const;

    // Cells outside the grid are ignored.
    void setLinkAt(eng::Node* node, int row, int column);
    // Links, positions and adds the node; null does nothing.
    void addNode(eng::Node* node, int row, int column, const eng::Vec2& anchor);
    // Null outside the grid or for an empty cell.
    eng::Node* nodeAt(int row, int column) const;
    void removeNodeAt(int row, int column);

    std::string describe() const override;

    GridNode() = default;

private:
    bool contains(int row, int column) const;
    std::size_t indexOf(int row, int column) const;

    int rows_ = 0;
    int columns_ = 0;
    std::vector<eng::Node*> links_;
};

}  // namespace LL
