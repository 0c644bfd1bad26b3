/*
 * Builds a layout that is switched to vertical stacking once the base layout has initialised, with
 * the content size, if given, set last.
 */
#include "engine/ui/VBox.h"

namespace eng {

VBox* VBox::create() {
    return createObject<VBox>();
}

VBox* VBox::create(const Size& size) {
    return createObjectWith(&VBox::initWithSize, size);
}

bool VBox::init() {
    if (!Layout::init()) {
        return false;
    }
    setLayoutType(Type::VERTICAL);
    return true;
}

bool VBox::initWithSize(const Size& size) {
    if (!init()) {
        return false;
    }
    setContentSize(size);
    return true;
}

}  // namespace eng
