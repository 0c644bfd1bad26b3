#pragma once

#include <vector>

#include "engine/base/Math.h"

namespace Bolo {

class LabelNode;

// Where the letters of a text's lines stand, in its parent's space; an empty box at its
// position when it has no lines.
eng::Rect textLinesBox(const LabelNode& label);

// Shrinks the text, when it is wider than `maxWidth` in its parent's space, until it fits.
void fitTextWidth(LabelNode* label, float maxWidth);

// Stacks the texts (nulls skipped) top to bottom, centred in the horizontal band between
// `bottom` and `top` of their common parent and `gap` apart; texts translated into longer words
// or more lines shrink together, and no wider than `maxWidth`, so that none of them reaches the
// pictures above or the buttons below the band.
void stackTextsInBand(const std::vector<LabelNode*>& labels, float bottom, float top, float gap,
                      float maxWidth);

}  // namespace Bolo
