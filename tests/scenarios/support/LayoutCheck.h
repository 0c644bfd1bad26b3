#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/base/Math.h"

namespace eng {
class Node;
}  // namespace eng

namespace scenario {

// The texts of a scene checked by the world boxes of the real nodes, not by pixels:
// - no two visible labels overlap;
// - a label on a plate (the sprite it is a child of, or one declared with `onPlate`) stays
//   inside the plate's text area (`textAreaOf`) and clear of the other sprites laid on it.
// A screen or popup checks itself by building one over its scene once it has settled:
//   EXPECT_EQ(LayoutCheck(*runningScene()).problems(), std::vector<std::string>{});
class LayoutCheck {
public:
    // The texts under `root`: the running scene, or the top popup when popups are stacked
    // (its board hides the texts of those below).
    explicit LayoutCheck(const eng::Node& root);

    // `label` belongs on `plate` although the plate is not its parent.
    LayoutCheck& onPlate(const eng::Node& label, const eng::Node& plate);

    // One line per fault, naming the texts and boxes; empty when the layout holds.
    std::vector<std::string> problems() const;

private:
    struct Text {
        const eng::Node* node;
        std::string text;
        eng::Rect box;
    };

    void collect(const eng::Node& node);
    std::vector<const eng::Node*> platesOf(const Text& text) const;
    void checkPlate(const Text& text, const eng::Node& plate, std::vector<std::string>& out) const;

    std::vector<Text> texts_;
    std::vector<std::pair<const eng::Node*, const eng::Node*>> declared_;
};

// The part of a picture where text may go, in the plate's own space: the picture without
// its rim and without icons drawn into it. Pictures not listed take text anywhere on them.
eng::Rect textAreaOf(const std::string& frameName, const eng::Size& size);

// The node's content rectangle in world space, as an axis-aligned box.
eng::Rect worldBox(const eng::Node& node);

}  // namespace scenario
