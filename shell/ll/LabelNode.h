#pragma once

#include <span>
#include <string>

#include "engine/nodes/Node.h"

namespace LL {

// A text of one or more lines ("\n" separates them), one label per line made by
// `createLabel`, stacked at a fixed line height and aligned left, right or centred. A single
// line is kept inside a width by scaling the node down: the max label width when it is set,
// otherwise 90 % of the parent's width.
class LabelNode : public eng::Node {
public:
    enum class TextAlignment { Left = 0, Right = 1, Centre = 2 };

    static constexpr float kParentWidthShare = 0.9f;

    bool init() override;

    virtual float getLineHeight() const;
    // 0 or less: the tallest line label's height, taken at the next rebuild and kept.
    virtual void setLineHeight(float height);
    virtual float getMaxLabelWidth() const;
    virtual void setMaxLabelWidth(float width);
    virtual TextAlignment getAlignment() const;
    virtual void setAlignment(TextAlignment alignment);
    // The label of one line; null leaves the line empty.
    virtual eng::Node* createLabel(const std::string& line) = 0;
    // Gives `label`, which `createLabel` made for an earlier text, the line `line` in place;
    // false when it cannot (a new label is made then). By default it cannot.
    virtual bool updateLabel(eng::Node* label, const std::string& line);

    const std::string& getString() const { return text_; }
    // Rebuilds the line labels; a single line goes into the label there is when it can.
    void setString(const std::string& text);

    std::string describe() const override;

    LabelNode() = default;

private:
    // Sizes and places the line labels, adding those not yet children, and fits one line in.
    void placeLines(std::span<eng::Node* const> labels);

    std::string text_;
    float lineHeight_ = 0.0f;
    float maxLabelWidth_ = 0.0f;
    TextAlignment alignment_ = TextAlignment::Centre;
};

}  // namespace LL
