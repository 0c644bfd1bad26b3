#pragma once

#include "engine/ui/Layout.h"

namespace eng {

// A layout whose children are stacked from the top edge down.
class VBox : public Layout {
public:
    static VBox* create();
    static VBox* create(const Size& size);
    bool init() override;
    bool initWithSize(const Size& size);

    VBox() = default;
};

}  // namespace eng
