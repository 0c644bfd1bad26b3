/*
 * Finds texts on a screen that overlap each other, spill out of the plate they sit on or share
 * space with a picture on that plate. The constructor walks the node tree once and records each
 * shown text with its box in world coordinates. onPlate can then name plates that the tree does
 * not reveal, and problems compares the recorded boxes and returns one readable line per finding.
 * Boxes of texts are fixed at construction while plates and pictures are measured in problems, so
 * the scene should not move in between, and its nodes must outlive the check.
 */
#include "LayoutCheck.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>

#include "engine/nodes/Label.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Sprite.h"
#include "shell/ll/LabelNode.h"

namespace scenario {

namespace {

// Boxes that share less than this (design points) only touch.
constexpr float kTouching = 0.5f;

// Insets of a text area, as shares of the picture's shorter side.
struct Insets {
    float left;
    float bottom;
    float right;
    float top;
};

// Where the art of each plate leaves room for text. Popup boards have a light rim around a
// dark board; the video button keeps its camera at the right end, the energy plate its cake
// at the top.
const std::map<std::string, Insets>& textInsets() {
    // The values follow the field order of Insets: left, bottom, right, top.
    static const Insets kBoard{0.06f, 0.066f, 0.06f, 0.06f};
    static const std::map<std::string, Insets> kInsets = {
        {"popups_bg.png", kBoard},
        {"popups_bg_tall.png", kBoard},
        {"watch_video_popup_bg.png", kBoard},
        {"game_pause_popup_bg.png", kBoard},
        {"popup_new_rank_bg.png", kBoard},
        {"popups_button_video.png", {0.1f, 0.1f, 0.5f, 0.1f}},
        {"energy_button.png", {0.06f, 0.0f, 0.06f, 0.5f}},
    };
    return kInsets;
}

// Pictures that carry their caption beside them rather than on them: the pointers' texts
// hang above the finger.
bool captionsBeside(const eng::Node& node) {
    const auto* sprite = dynamic_cast<const eng::Sprite*>(&node);
    if (sprite == nullptr) {
        return false;
    }
    const std::string& frame = sprite->getSpriteFrameName();
    return frame == "universal_pointer.png" || frame == "kids_mode_pointer.png";
}

bool overlaps(const eng::Rect& a, const eng::Rect& b) {
    // The shared span is negative when the boxes lie apart. Boxes spanning 0 to 10 and 9.8 to 20
    // share 0.2, which is below the tolerance and counts as touching; both axes must exceed it for
    // an overlap.
    const float width = std::min(a.getMaxX(), b.getMaxX()) - std::max(a.getMinX(), b.getMinX());
    const float height = std::min(a.getMaxY(), b.getMaxY()) - std::max(a.getMinY(), b.getMinY());
    return width > kTouching && height > kTouching;
}

bool contains(const eng::Rect& outer, const eng::Rect& inner) {
    // The tolerance works in the text's favour here: it may stick out by up to half a point on
    // each side.
    return inner.getMinX() >= outer.getMinX() - kTouching &&
           inner.getMaxX() <= outer.getMaxX() + kTouching &&
           inner.getMinY() >= outer.getMinY() - kTouching &&
           inner.getMaxY() <= outer.getMaxY() + kTouching;
}

bool isEmpty(const eng::Rect& box) {
    return box.size.width <= kTouching || box.size.height <= kTouching;
}

std::string describe(const eng::Rect& box) {
    char text[96];
    // snprintf cuts the text at the buffer's size, so extreme coordinates shorten the message
    // instead of overrunning it.
    std::snprintf(text, sizeof text, "(%.1f,%.1f %.1fx%.1f)", box.getMinX(), box.getMinY(),
                  box.size.width, box.size.height);
    return text;
}

std::string nameOf(const eng::Node& node) {
    if (const auto* sprite = dynamic_cast<const eng::Sprite*>(&node)) {
        return "sprite \"" + sprite->getSpriteFrameName() + "\"";
    }
    return "node " + node.describe();
}

bool isShown(const eng::Node& node) {
    // A node faded to zero opacity counts as hidden even when its visible flag is set.
    return node.isVisibleInTree() && node.getDisplayedOpacity() > 0;
}

bool isAncestorOf(const eng::Node& ancestor, const eng::Node& node) {
    // The climb starts at the parent, so a node is not its own ancestor.
    for (const eng::Node* up = node.getParent(); up != nullptr; up = up->getParent()) {
        if (up == &ancestor) {
            return true;
        }
    }
    return false;
}

void forEachDescendant(const eng::Node& node, const std::function<void(const eng::Node&)>& visit) {
    for (const auto& child : node.getChildren()) {
        // Hidden nodes are visited as well; the visitor has to filter them.
        visit(*child);
        forEachDescendant(*child, visit);
    }
}

}  // namespace

eng::Rect worldBox(const eng::Node& node) {
    const eng::Size& size = node.getContentSize();
    return node.getNodeToWorldTransform().applyToRect(eng::Rect(0, 0, size.width, size.height));
}

eng::Rect textAreaOf(const std::string& frameName, const eng::Size& size) {
    const auto found = textInsets().find(frameName);
    if (found == textInsets().end()) {
        return eng::Rect(0, 0, size.width, size.height);
    }
    // Both axes use the shorter side, so a rim keeps its thickness when a plate is stretched. For
    // "popups_bg.png" at 200 x 100 the unit is 100, and the area starts at (6, 6.6) and measures
    // 188 x 87.4.
    const float unit = std::min(size.width, size.height);
    const Insets& in = found->second;
    return eng::Rect(in.left * unit, in.bottom * unit, size.width - (in.left + in.right) * unit,
                     size.height - (in.bottom + in.top) * unit);
}

LayoutCheck::LayoutCheck(const eng::Node& root) {
    collect(root);
}

LayoutCheck& LayoutCheck::onPlate(const eng::Node& label, const eng::Node& plate) {
    // Plates are matched by the label's address, so for a text of several lines this must be the
    // LL::LabelNode itself, not one of its line labels.
    declared_.emplace_back(&label, &plate);
    return *this;
}

void LayoutCheck::collect(const eng::Node& node) {
    // A hidden node ends the walk for its whole subtree.
    if (!isShown(node)) {
        return;
    }
    // Handled ahead of plain labels and without descending further, so the lines make one text and
    // are not reported as overlapping each other.
    if (const auto* lines = dynamic_cast<const LL::LabelNode*>(&node)) {
        // A text of several lines is where its line labels are.
        eng::Rect box;
        bool any = false;
        for (const auto& line : lines->getChildren()) {
            const auto* label = dynamic_cast<const eng::Label*>(line.get());
            if (label == nullptr || label->getString().empty() || !isShown(*label)) {
                continue;
            }
            const eng::Rect lineBox = worldBox(*label);
            // The first line replaces the default box instead of joining it; a union with that box
            // would stretch the result towards the world origin.
            box = any ? box.unionWithRect(lineBox) : lineBox;
            any = true;
        }
        if (any && !isEmpty(box)) {
            texts_.push_back({&node, lines->getString(), box});
        }
        return;
    }
    if (const auto* label = dynamic_cast<const eng::Label*>(&node)) {
        const eng::Rect box = worldBox(*label);
        if (!label->getString().empty() && !isEmpty(box)) {
            texts_.push_back({&node, label->getString(), box});
        }
        // Nodes attached beneath a label are not searched for more texts.
        return;
    }
    for (const auto& child : node.getChildren()) {
        collect(*child);
    }
}

std::vector<const eng::Node*> LayoutCheck::platesOf(const Text& text) const {
    std::vector<const eng::Node*> plates;
    // A sprite parent is taken as a plate without being declared; declared plates are added to it,
    // not used in its place.
    if (const eng::Node* parent = text.node->getParent();
        dynamic_cast<const eng::Sprite*>(parent) != nullptr && !captionsBeside(*parent)) {
        plates.push_back(parent);
    }
    for (const auto& [label, plate] : declared_) {
        if (label == text.node && isShown(*plate)) {
            plates.push_back(plate);
        }
    }
    return plates;
}

void LayoutCheck::checkPlate(const Text& text, const eng::Node& plate,
                             std::vector<std::string>& out) const {
    const auto* sprite = dynamic_cast<const eng::Sprite*>(&plate);
    const std::string frame = sprite != nullptr ? sprite->getSpriteFrameName() : "";
    // The area is computed in the plate's own coordinates and then transformed, so the insets
    // scale along with the plate.
    const eng::Rect area =
        plate.getNodeToWorldTransform().applyToRect(textAreaOf(frame, plate.getContentSize()));
    if (!contains(area, text.box)) {
        out.push_back("\"" + text.text + "\" " + describe(text.box) + " leaves the text area " +
                      describe(area) + " of " + nameOf(plate));
    }
    // Pictures laid on the plate (icons, clocks, other plates) keep clear of the text.
    forEachDescendant(plate, [&](const eng::Node& other) {
        // Pictures that contain the text, or that hang from it, are part of its own arrangement
        // and are passed over. An inner plate between the outer plate and the text is therefore no
        // obstacle.
        if (dynamic_cast<const eng::Sprite*>(&other) == nullptr || !isShown(other) ||
            isAncestorOf(other, *text.node) || isAncestorOf(*text.node, other)) {
            return;
        }
        const eng::Rect box = worldBox(other);
        if (!isEmpty(box) && overlaps(box, text.box)) {
            out.push_back("\"" + text.text + "\" " + describe(text.box) + " lies under " +
                          nameOf(other) + " " + describe(box) + " on " + nameOf(plate));
        }
    });
}

std::vector<std::string> LayoutCheck::problems() const {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < texts_.size(); ++i) {
        // Starting at i + 1 compares each pair once and keeps a text from being compared with
        // itself.
        for (std::size_t j = i + 1; j < texts_.size(); ++j) {
            if (overlaps(texts_[i].box, texts_[j].box)) {
                out.push_back("\"" + texts_[i].text + "\" " + describe(texts_[i].box) +
                              " overlaps \"" + texts_[j].text + "\" " + describe(texts_[j].box));
            }
        }
        // A text with several plates is checked against each one, so the same picture may be
        // reported more than once when plates are nested.
        for (const eng::Node* plate : platesOf(texts_[i])) {
            checkPlate(texts_[i], *plate, out);
        }
    }
    return out;
}

}  // namespace scenario
