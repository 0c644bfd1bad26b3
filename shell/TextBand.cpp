/*
 * Measures labels by the boxes of their line children, then scales and moves them to fit. Boxes
 * are in the parent's space and change with the label's scale, so stackTextsInBand() measures
 * again after scaling.
 */
#include "shell/TextBand.h"

#include <algorithm>
#include <iterator>

#include "shell/LabelNode.h"

namespace Bolo {

eng::Rect textLinesBox(const LabelNode& label) {
    eng::Rect box;
    bool any = false;
    const eng::AffineTransform toParent = label.getNodeToParentTransform();
    for (const auto& line : label.getChildren()) {
        const eng::Rect lineBox = toParent.applyToRect(line->getBoundingBox());
        // The first box is taken as it is; joining it to the default one could stretch the result
        // to where no text stands.
        box = any ? box.unionWithRect(lineBox) : lineBox;
        any = true;
    }
    return any ? box : eng::Rect(label.getPosition().x, label.getPosition().y, 0.0f, 0.0f);
}

void fitTextWidth(LabelNode* label, float maxWidth) {
    if (label == nullptr) {
        return;
    }
    const float width = textLinesBox(*label).size.width;
    if (width > maxWidth && width > 0.0f) {
        label->setScale(label->getScale() * maxWidth / width);
    }
}

void stackTextsInBand(const std::vector<LabelNode*>& labels, float bottom, float top, float gap,
                      float maxWidth) {
    std::vector<LabelNode*> shown;
    std::copy_if(labels.begin(), labels.end(), std::back_inserter(shown),
                 [](const LabelNode* label) { return label != nullptr; });
    // Must come before size() - 1 below, which would wrap round to a huge number for an empty
    // list.
    if (shown.empty()) {
        return;
    }
    float height = gap * static_cast<float>(shown.size() - 1);
    float widest = 0.0f;
    for (const LabelNode* label : shown) {
        const eng::Rect box = textLinesBox(*label);
        height += box.size.height;
        widest = std::max(widest, box.size.width);
    }
    float factor = 1.0f;
    if (height > 0.0f && height > top - bottom) {
        factor = (top - bottom) / height;
    }
    // This can only lower the factor. With a widest text of 400, a maxWidth of 300 and a factor of
    // 0.9 the width would be 360, so 300 / 400 = 0.75 takes over.
    if (widest > 0.0f && widest * factor > maxWidth) {
        factor = maxWidth / widest;
    }
    for (LabelNode* label : shown) {
        label->setScale(label->getScale() * factor);
    }
    // The scaled stack, centred in the band.
    float stacked = gap * static_cast<float>(shown.size() - 1);
    for (const LabelNode* label : shown) {
        stacked += textLinesBox(*label).size.height;
    }
    // A stack of 60 in a band from 0 to 100 starts at 0.5 * (100 + 0 + 60) = 80 and ends at 20.
    float lineTop = 0.5f * (top + bottom + stacked);
    for (LabelNode* label : shown) {
        const eng::Rect box = textLinesBox(*label);
        // Moves the label by the gap between its wanted and measured top, so its anchor does not
        // matter.
        label->setPositionY(label->getPositionY() + (lineTop - box.getMaxY()));
        lineTop -= box.size.height + gap;
    }
}

}  // namespace Bolo
