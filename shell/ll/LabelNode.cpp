/*
 * Shows text as a stack of line labels that a subclass makes through createLabel. Everything goes
 * through setString: it either updates the lone label in place or rebuilds them all, and both ways
 * end in placeLines, which sizes the node, aligns the lines and shrinks a single line that is too
 * wide. The setters for line height, width and alignment store their value and pass the current
 * text back in to get a fresh layout.
 */
#include "shell/ll/LabelNode.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "foundation/Utilities.h"

namespace LL {

bool LabelNode::init() {
    if (!eng::Node::init()) {
        return false;
    }
    setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

float LabelNode::getLineHeight() const {
    return lineHeight_;
}

void LabelNode::setLineHeight(float height) {
    lineHeight_ = height;
    setString(text_);
}

float LabelNode::getMaxLabelWidth() const {
    return maxLabelWidth_;
}

void LabelNode::setMaxLabelWidth(float width) {
    maxLabelWidth_ = width;
    setString(text_);
}

LabelNode::TextAlignment LabelNode::getAlignment() const {
    return alignment_;
}

void LabelNode::setAlignment(TextAlignment alignment) {
    alignment_ = alignment;
    setString(text_);
}

// Subclasses that can change a label's text in place override this; the refusal here sends
// setString to a full rebuild.
bool LabelNode::updateLabel(eng::Node* /*label*/, const std::string& /*line*/) {
    return false;
}

void LabelNode::setString(const std::string& text) {
    // A text that changes while it is shown (a countdown, a score) is mostly one line: that
    // line's label takes the new text without being made again.
    if (!text.empty() && text.find('\n') == std::string::npos && getChildrenCount() == 1 &&
        updateLabel(getChildren().front(), text)) {
        // The setters pass text_ itself, so there is nothing to copy then.
        if (&text != &text_) {
            text_ = text;
        }
        eng::Node* const line = getChildren().front();
        placeLines({&line, 1});
        return;
    }
    // The text may be our own member, passed back in by the setters above.
    const std::string newText = text;
    text_ = newText;
    // Removes all children, not just line labels, so anything else added to this node is lost on a
    // rebuild.
    removeAllChildren();

    const std::vector<std::string> lines = Utilities::separateString(newText, "\n");
    std::vector<eng::Node*> labels;
    labels.reserve(lines.size());
    for (const std::string& line : lines) {
        labels.push_back(createLabel(line));
    }
    placeLines(labels);
}

void LabelNode::placeLines(std::span<eng::Node* const> labels) {
    float width = 0.0f;
    float tallest = 0.0f;
    for (const eng::Node* label : labels) {
        if (label != nullptr) {
            width = std::max(width, label->getContentSize().width);
            tallest = std::max(tallest, label->getContentSize().height);
        }
    }
    // The measured height is stored, so later texts keep this spacing even if their labels are
    // taller or shorter, until setLineHeight is given 0 or less again.
    if (lineHeight_ <= 0.0f) {
        lineHeight_ = tallest;
    }
    const float height = static_cast<float>(labels.size()) * lineHeight_;
    setContentSize(eng::Size(width, height));

    for (std::size_t j = 0; j < labels.size(); ++j) {
        eng::Node* label = labels[j];
        // A null label still uses up its index, which leaves a blank line in the stack.
        if (label == nullptr) {
            continue;
        }
        // Labels hang from their top edge: three lines of height 20 give a node 60 high with tops
        // at 60, 40 and 20.
        const float y = height - static_cast<float>(j) * lineHeight_;
        switch (alignment_) {
            case TextAlignment::Left:
                label->setAnchorPoint(eng::Vec2(0.0f, 1.0f));
                label->setPosition(0.0f, y);
                break;
            case TextAlignment::Right:
                label->setAnchorPoint(eng::Vec2(1.0f, 1.0f));
                label->setPosition(width, y);
                break;
            case TextAlignment::Centre:
                label->setAnchorPoint(eng::Vec2(0.5f, 1.0f));
                label->setPosition(width * 0.5f, y);
                break;
        }
        // In the in-place path the label is already a child and must not be added twice.
        if (label->getParent() != this) {
            addChild(label);
        }
    }

    if (labels.size() != 1 || width <= 0.0f) {
        return;
    }
    if (maxLabelWidth_ > 0.0f) {
        if (width * getScale() > maxLabelWidth_) {
            setScale(maxLabelWidth_ / width);
        }
    } else if (std::fabs(maxLabelWidth_) <= 0.001f && getParent() != nullptr) {
        const float limit = kParentWidthShare * getParent()->getContentSize().width;
        if (width * getScale() > limit) {
            setScale(limit / width);
        }
    }
}

std::string LabelNode::describe() const {
    std::string out = eng::Node::describe();
    std::string shown;
    for (char c : text_) {
        // Line breaks are written as a backslash and an n, so the description stays on one line.
        shown += c == '\n' ? std::string("\\n") : std::string(1, c);
    }
    out += " \"" + shown + "\"";
    return out;
}

}  // namespace LL
