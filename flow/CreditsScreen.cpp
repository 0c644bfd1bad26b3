/*
 * Builds a screen whose text scrolls by itself, from a localised string with the version filled
 * in. init() sets up the background first, then the scroller, then the back button, and leaves a
 * callback that starts the scrolling once the enter transition is over. The width of the scaled
 * text drives the layout: the scroll view, its inner container and the dim strip are all sized
 * from it. The back button and the back key share one way out, to the settings screen.
 */
#include "flow/CreditsScreen.h"

#include <string>

#include "engine/media/SpriteFrameCache.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/ScrollView.h"
#include "flow/SettingsScreen.h"
#include "foundation/LanguageManager.h"
#include "foundation/Utilities.h"
#include "shell/LabelNode.h"
#include "shell/PushButton.h"
#include "shell/SceneChange.h"
#include "shell/ll/ResourceManager.h"

namespace Bolo {

namespace {

constexpr eng::Color3B kTextColour{233, 206, 154};
constexpr float kTextScale = 0.38f;
constexpr float kLineHeightShare = 0.18f;
constexpr float kScrollerHeightShare = 0.91f;
// The inner container is a little taller than the scaled text, so that the text's last line
// clears the bottom when scrolled down.
constexpr float kContainerHeightShare = 0.39f;
constexpr int kScrollerZ = 10;
constexpr float kCornerMargin = 0.01f;
constexpr eng::Color4B kStripColour{0, 0, 0, 90};
constexpr float kStripWidthShare = 1.2f;

// The build number becomes the last part of the version: "1.2" and "34" give "1.2.34", which takes
// the marker's place in the translated text.
std::string creditsWithVersion() {
    LL::ResourceManager* resources = LL::ResourceManager::shared();
    const std::string version = resources->appVersion() + "." + resources->buildVersion();
    return LL::Utilities::replaceSubString(
        LL::LanguageManager::shared()->localizedString("credits text"),
        CreditsScreen::kVersionMarker, version);
}

}  // namespace

CreditsScreen* CreditsScreen::create() {
    return eng::createObject<CreditsScreen>();
}

bool CreditsScreen::init() {
    eng::SpriteFrameCache* frames = eng::SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile(kBackgroundSheet);
    if (!initWithBackgroundFileName("interface_bg.png")) {
        return false;
    }
    getButtonEnergy()->setVisible(false);
    getGemsHolder()->setVisible(false);
    frames->addSpriteFramesWithFile(kButtonsSheet);

    buildScroller();

    eng::Layer* ui = getUILayer();
    const eng::Size& size = ui->getContentSize();
    backButton_ = PushButton::create("next_button.png");
    // The picture is mirrored to serve as a back button; if the clicked node is not a sprite, the
    // cast gives null and the picture stays as it is.
    if (auto* look = dynamic_cast<eng::Sprite*>(backButton_->getClickedNode())) {
        look->setFlippedX(true);
    }
    backButton_->setAnchorPoint(eng::Vec2(0.0f, 0.0f));
    backButton_->setPosition(size.width * kCornerMargin, size.height * kCornerMargin);
    backButton_->addClickEventListener([this](eng::Ref*) { goToSettingsScreen(); });
    ui->addChild(backButton_);

    // The delay counts from the end of the transition, not from init(), so none of the scrolling
    // is spent while the screen is still fading in.
    setOnEnterTransitionDidFinishCallback([this] {
        scheduleOnce([this](float) { scrollView_->scrollToBottom(kScrollSeconds, false); },
                     kScrollDelaySeconds, kScrollKey);
    });
    return true;
}

void CreditsScreen::buildScroller() {
    const eng::Size& size = getContentSize();
    creditsText_ = LabelNode::create(creditsWithVersion());
    creditsText_->setLineHeight(size.height * kLineHeightShare);
    // The scale has to be set before the bounding box is read below, since textWidth must be the
    // width as drawn.
    creditsText_->setScale(kTextScale);
    creditsText_->setColor(kTextColour);
    creditsText_->setAnchorPoint(eng::Vec2(0.5f, 0.0f));
    const float textWidth = creditsText_->getBoundingBox().size.width;

    scrollView_ = eng::ScrollView::create();
    scrollView_->setDirection(eng::ScrollView::Direction::VERTICAL);
    scrollView_->setTouchEnabled(true);
    scrollView_->setBounceEnabled(true);
    scrollView_->setScrollBarEnabled(false);
    scrollView_->setContentSize(eng::Size(textWidth, size.height * kScrollerHeightShare));
    // The label's content height is unscaled, hence the share: a height of 1000 is drawn 380 high
    // at scale 0.38 and gets a container of 390. A change to kTextScale needs a matching change to
    // kContainerHeightShare.
    scrollView_->setInnerContainerSize(
        eng::Size(textWidth, kContainerHeightShare * creditsText_->getContentSize().height));
    scrollView_->setAnchorPoint(eng::Vec2(0.5f, 0.0f));
    scrollView_->setPosition(size.width * 0.5f, size.height * 0.05f);
    addChild(scrollView_, kScrollerZ);
    // A dim strip behind the text keeps it readable over the bright meadow.
    if (eng::ColorLayer* strip =
            eng::ColorLayer::create(kStripColour, textWidth * kStripWidthShare, size.height)) {
        // Centres the strip: on a screen 1000 wide, text 500 wide gives a strip of 600 that starts
        // at x = 200. One z step below the scroller keeps it behind the text.
        strip->setPosition(0.5f * (size.width - strip->getContentSize().width), 0.0f);
        addChild(strip, kScrollerZ - 1);
    }

    const eng::Size& view = scrollView_->getContentSize();
    creditsText_->setPosition(view.width * 0.5f, view.height * 0.05f);
    scrollView_->addChild(creditsText_);
}

void CreditsScreen::goToSettingsScreen() {
    replaceSceneWithFade(SettingsScreen::create());
}

void CreditsScreen::backKeyHandler() {
    goToSettingsScreen();
}

}  // namespace Bolo
