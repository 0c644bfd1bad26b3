#pragma once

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

    const std::string& getString() const { return text_; }
    // Rebuilds the line labels.
    void setString(const std::string& text);

    std::string describe() const override;

    LabelNode() = default;

private:
    std::string text_;
    float lineHeight_ = 0.0f;
    float maxLabelWidth_ = 0.0f;
    TextAlignment alignment_ = TextAlignment::Centre;
};

}  // namespace LL
