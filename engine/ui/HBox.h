#pragma once

#include "engine/ui/Layout.h"

namespace eng {

// A layout whose children sit side by side from the left edge.
class HBox : public Layout {
public:
    static HBox* create();
    static HBox* create(const Size& size);
    bool init() override;
    bool initWithSize(const Size& size);

    HBox() = default;
};

}  // namespace eng
