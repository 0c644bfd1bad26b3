#include "shell/ScreenLayer.h"

#include "engine/nodes/Sprite.h"

namespace Bolo {

eng::Sprite* ScreenLayer::getBgSprite() const {
    return bgSprite_;
}

bool ScreenLayer::initWithBackgroundFileName(const std::string& name) {
    // Not the virtual init: screens whose init calls this would come back here.
    if (!LL::ScreenLayer::init()) {
        return false;
    }
    if (name.empty()) {
        return true;
    }
    // A missing frame leaves the screen without a background; the sprite-frame cache names
    // the frame.
    bgSprite_ = eng::Sprite::createWithSpriteFrameName(name);
    if (bgSprite_ != nullptr) {
        const eng::Size& size = getContentSize();
        bgSprite_->setPosition(size.width * 0.5f, size.height * 0.5f);
        addChild(bgSprite_, 1);
    }
    return true;
}

}  // namespace Bolo
