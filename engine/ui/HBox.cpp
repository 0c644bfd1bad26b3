/*
 * Builds a layout fixed to horizontal placement; the sized form runs init() first, so setting the
 * size already arranges by that type.
 */
#include "engine/ui/HBox.h"

namespace eng {

HBox* HBox::create() {
    return createObject<HBox>();
}

HBox* HBox::create(const Size& size) {
    return createObjectWith(&HBox::initWithSize, size);
}

bool HBox::init() {
    if (!Layout::init()) {
        return false;
    }
    setLayoutType(Type::HORIZONTAL);
    return true;
}

bool HBox::initWithSize(const Size& size) {
    if (!init()) {
        return false;
    }
    setContentSize(size);
    return true;
}

}  // namespace eng
