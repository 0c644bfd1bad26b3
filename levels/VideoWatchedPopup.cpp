/*
 * Tells the player how watching a video ended, with a picture, a title and a text picked by
 * number. init builds the lasting parts, the background and the OK button, and has to come first,
 * since setPopupType places its nodes on the same popup node. setPopupType may be called again,
 * because clearType first removes what the last call added. The button and the back key both go
 * through close.
 */
#include "levels/VideoWatchedPopup.h"

#include <iterator>

#include "engine/media/SpriteFrameCache.h"
#include "engine/nodes/Sprite.h"
#include "foundation/LanguageManager.h"
#include "shell/LabelNode.h"
#include "shell/PushButton.h"
#include "state/GameContext.h"

namespace Bolo {

namespace {

// Holds a sprite frame name and two language keys, no display text; the keys are translated when
// the lines are made.
struct VideoMessage {
    const char* picture;
    const char* titleKey;
    const char* textKey;
};

// Indexed by the popup type.
constexpr VideoMessage kMessages[] = {
    {"something_went_watching_popup_frog.png", "oops", "something went wrong"},
    {"something_went_watching_popup_frog.png", "video_cancelled_error_1",
     "video_cancelled_error_2"},
    {"thanks_for_watching_popup_frog.png", "thanks for watching", "receive prise"},
    {"thanks_for_watching_popup_frog.png", "thanks for watching", "receive cake"},
    {"thanks_for_watching_popup_frog.png", "thanks for watching", "receive time"},
};

constexpr eng::Color3B kOkColour{47, 19, 26};
constexpr eng::Color3B kMessageColour{233, 206, 154};
constexpr float kOkScale = 0.45f;
constexpr float kMessageScale = 0.33f;

}  // namespace

VideoWatchedPopup* VideoWatchedPopup::create() {
    return eng::createObject<VideoWatchedPopup>();
}

bool VideoWatchedPopup::init() {
    if (!initWithPictureFile(kBackgroundPicture)) {
        return false;
    }
    eng::Node* background = getPopupNode();
    const eng::Size& size = background->getContentSize();

    okButton_ = PushButton::create("button_yes.png");
    // Anchored at its bottom edge, so the 0.08 below is the gap under the button, whatever its
    // height.
    okButton_->setAnchorPoint(eng::Vec2(0.5f, 0.0f));
    okButton_->setPosition(size.width * 0.5f, size.height * 0.08f);
    if (LabelNode* ok = okButton_->getTitleLabel()) {
        ok->setString(LL::LanguageManager::shared()->localizedString("ok"));
        ok->setScale(kOkScale);
        ok->setColor(kOkColour);
    }
    // The listener keeps a bare this, so it relies on the button not outliving the popup.
    okButton_->addClickEventListener([this](eng::Ref*) { close(); });
    background->addChild(okButton_);
    return true;
}

void VideoWatchedPopup::setPopupType(int type) {
    // Comes before the range check, so an unknown type leaves just the background and the button.
    clearType();
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kPopupsSheet);
    // The five messages take types 0 to 4; -1 or 5 ends here.
    if (type < 0 || type >= static_cast<int>(std::size(kMessages))) {
        return;
    }
    const VideoMessage& message = kMessages[type];
    eng::Node* content = getPopupNode();
    const eng::Size& size = content->getContentSize();
    LL::LanguageManager* texts = LL::LanguageManager::shared();

    picture_ = eng::Sprite::createWithSpriteFrameName(message.picture);
    if (picture_ != nullptr) {
        picture_->setPosition(size.width * 0.5f, size.height * 0.92f);
        content->addChild(picture_);
    }
    // y is a share of the height: on a background 500 high, the title stands at 280 and the text
    // at 220. A line that cannot be made returns null, which clearType accepts.
    auto addMessageLine = [&](const char* key, float y) -> LabelNode* {
        LabelNode* line = LabelNode::create(texts->localizedString(key));
        if (line != nullptr) {
            line->setScale(kMessageScale);
            line->setColor(kMessageColour);
            line->setPosition(size.width * 0.5f, size.height * y);
            content->addChild(line);
        }
        return line;
    };
    titleLabel_ = addMessageLine(message.titleKey, 0.56f);
    textLabel_ = addMessageLine(message.textKey, 0.44f);
}

void VideoWatchedPopup::clearType() {
    for (eng::Node* node : {static_cast<eng::Node*>(picture_), static_cast<eng::Node*>(titleLabel_),
                            static_cast<eng::Node*>(textLabel_)}) {
        if (node != nullptr) {
            node->removeFromParent();
        }
    }
    // Removal may free the nodes, and these pointers do not own them, so they are reset before the
    // next clearType could use them.
    picture_ = nullptr;
    titleLabel_ = nullptr;
    textLabel_ = nullptr;
}

void VideoWatchedPopup::close() {
    hide(true);
}

void VideoWatchedPopup::backKeyHandler() {
    close();
}

void VideoWatchedPopup::onEnterTransitionDidFinish() {
    Popup::onEnterTransitionDidFinish();
    GameContext::shared()->playSound("popup_in", false);
}

}  // namespace Bolo
