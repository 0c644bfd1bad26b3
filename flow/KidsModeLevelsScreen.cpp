/*
 * Offers the kids-mode levels as pages to swipe through and starts the one that is tapped. init()
 * switches the shared context to kids mode, then adds a page for each item of the sequence and
 * scrolls to the stored one. Page index, button tag, animation entry and level number are all the
 * same number. pageViewEvent() is the one place that updates currentPage_ and stores the page in
 * the context; startLevel() relies on both, because the loading screen is given no level.
 */
#include "flow/KidsModeLevelsScreen.h"

#include <string>

#include "engine/media/SpriteFrameCache.h"
#include "engine/nodes/GafAnimation.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/HBox.h"
#include "services/FlurryManager.h"
#include "shell/LabelNode.h"
#include "shell/LoadingScreen.h"
#include "shell/PushButton.h"
#include "shell/SceneChange.h"
#include "shell/TextBand.h"
#include "shell/TextFormat.h"
#include "state/GameContext.h"

namespace Bolo {

namespace {

constexpr eng::Color3B kTextColour{233, 206, 154};
constexpr float kTitleScale = 0.35f;
constexpr float kDescriptionScale = 0.34f;
constexpr float kDescriptionLineShare = 0.17f;
constexpr float kScrollThresholdShare = 0.05f;
constexpr float kDescriptionWidthShare = 0.95f;
constexpr float kDescriptionGapShare = 0.01f;

// The help animation shows its first frame and waits.
void showFirstFrame(eng::GafAnimation* animation) {
    // The sequence is chosen before the start, and the pause follows at once so that the animation
    // does not run on from its opening frame.
    animation->setSequence("start", false);
    animation->start();
    animation->pause();
}

}  // namespace

KidsModeLevelsScreen* KidsModeLevelsScreen::create() {
    return eng::createObject<KidsModeLevelsScreen>();
}

bool KidsModeLevelsScreen::init() {
    eng::SpriteFrameCache* frames = eng::SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile(kBackgroundSheet);
    if (!initWithBackgroundFileName(kBackground)) {
        return false;
    }
    frames->addSpriteFramesWithFile(kButtonsSheet);
    getButtonEnergy()->setVisible(false);
    getGemsHolder()->setVisible(false);
    // Kids mode is set before buildPages() asks the context for the sequence items, and only after
    // the background has loaded, so a failed init() leaves the mode as it was.
    GameContext::shared()->setKidsMode(true);

    buildTitle();
    buildPages();

    backButton_ = PushButton::create("back_button.png");
    backButton_->setAnchorPoint(eng::Vec2(0.0f, 0.0f));
    const eng::Size& size = getUILayer()->getContentSize();
    backButton_->setPosition(0.01f * size.width, 0.01f * size.height);
    backButton_->addClickEventListener([this](eng::Ref*) { goToMainScreen(); });
    getUILayer()->addChild(backButton_);
    return true;
}

void KidsModeLevelsScreen::buildTitle() {
    eng::Sprite* plate = eng::Sprite::createWithSpriteFrameName("title_bg.png");
    if (plate == nullptr) {
        return;
    }
    const eng::Size& size = getUILayer()->getContentSize();
    plate->setPosition(0.5f * size.width, 0.9f * size.height);
    getUILayer()->addChild(plate);
    LabelNode::createOn(plate, localizedText("kids mode"), eng::Vec2(0.5f, 0.5f), kTitleScale,
                        kTextColour);
}

void KidsModeLevelsScreen::buildPages() {
    const eng::Size& size = getUILayer()->getContentSize();
    pageView_ = eng::PageView::create();
    pageView_->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    pageView_->setPosition(eng::Vec2(0.5f * size.width, 0.45f * size.height));
    // A drag of a twentieth of the screen's width is the threshold for a turn, 50 on a screen 1000
    // wide. The value goes together with the flag on the next line, which selects the custom
    // threshold.
    pageView_->setCustomScrollThreshold(kScrollThresholdShare * getContentSize().width);
    pageView_->setUsingCustomScrollThreshold(true);
    // Pages are only as wide as their picture, so without clipping the neighbours stay visible on
    // both sides.
    pageView_->setClippingEnabled(false);
    pageView_->addEventListener(
        [this](eng::Ref* sender, eng::PageView::EventType type) { pageViewEvent(sender, type); });
    getUILayer()->addChild(pageView_);

    const auto count = static_cast<int>(GameContext::shared()->levelsSequenceKidsMode().size());
    for (int i = 0; i < count; ++i) {
        addPage(i);
    }
    // This comes last because the target page must exist, and the listener is already attached by
    // then to hear of the turn.
    pageView_->scrollToPage(GameContext::shared()->getCurrentLevelNumberKidsMode());
}

void KidsModeLevelsScreen::addPage(int index) {
    GameContext* context = GameContext::shared();
    const std::string name =
        GameContext::sequenceItemLevelName(context->levelSequenceItemAtNumber(index));
    PushButton* button = PushButton::createWithFileName(kPagePicture);
    const eng::Size& picture = button->getContentSize();
    button->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    button->setPosition(eng::Vec2(0.5f * picture.width, 0.5f * picture.height));
    button->setTag(index);
    // A press may turn out to be a tap on a neighbouring page, so the button itself stays silent
    // and startLevel() plays the sound once a level really starts.
    button->setTapSoundOnPress(false);
    button->setRippleOnPress(false);
    button->addClickEventListener([this, index](eng::Ref*) { startLevel(index); });
    pageButtons_.push_back(button);

    eng::RefPtr<eng::GafAnimation> help(
        eng::GafAnimation::create(context->helpAnimationFileNameAtLevelName(name)));
    if (help != nullptr) {
        help->setPosition(eng::Vec2(0.5f * picture.width, 0.5f * picture.height));
        button->addChild(help.get());
        showFirstFrame(help.get());
    }
    // Kept even when missing, so that page i's animation is always entry i.
    helpAnimations_.push_back(help);

    if (LabelNode* description =
            LabelNode::createOn(button, localizedText(context->descriptionAtLevelName(name)),
                                eng::Vec2(0.5f, 1.0f), kDescriptionScale, kTextColour)) {
        // Line height and width are settled before the lift is worked out, since both change the
        // box of the text lines that it is measured from.
        description->setLineHeight(kDescriptionLineShare * getContentSize().height);
        // The pages stand side by side: a long translation keeps to its own page.
        fitTextWidth(description, kDescriptionWidthShare * picture.width);
        // Above the picture's frame rather than across it, where light letters on the light
        // frame would not read.
        const float lift = picture.height + kDescriptionGapShare * getContentSize().height -
                           textLinesBox(*description).getMinY();
        // For a picture 400 high on a screen 600 high the gap is 6; if the lowest line sits at
        // 370, the lift is 406 - 370 = 36, which puts its lower edge at 406. Measuring the lowest
        // line lets descriptions with any number of lines grow upwards.
        description->setPositionY(description->getPositionY() + lift);
    }

    // The view takes the size of one picture, the same as the page box below, so that one page
    // fills it exactly.
    pageView_->setContentSize(picture);
    eng::HBox* page = eng::HBox::create(picture);
    page->addChild(button);
    pageView_->insertPage(page, index);
}

void KidsModeLevelsScreen::pageViewEvent(eng::Ref*, eng::PageView::EventType eventType) {
    if (eventType != eng::PageView::EventType::TURNING) {
        return;
    }
    const int page = pageView_->getCurrentPageIndex();
    // A repeated report of the same page would restart its animation from the beginning, and a
    // negative index stands for no page.
    if (page == currentPage_ || page < 0) {
        return;
    }
    currentPage_ = page;
    // Every animation is reset, not just that of the page left behind, so at most one cycles at a
    // time.
    for (const auto& help : helpAnimations_) {
        if (help != nullptr) {
            showFirstFrame(help.get());
        }
    }
    // The entry is null for a level whose animation could not be created; such a page just shows
    // its picture.
    if (static_cast<std::size_t>(page) < helpAnimations_.size() && helpAnimations_[page]) {
        helpAnimations_[page]->playSequence("cycle", true);
    }
    // This is what a later start plays and where the screen opens next time.
    GameContext::shared()->setCurrentLevelNumberKidsMode(page);
}

void KidsModeLevelsScreen::startLevel(int index) {
    // The neighbouring pages show beside the current one; a tap on one of them turns to it
    // rather than starting the level of the page the view last reported.
    if (index != currentPage_) {
        // currentPage_ is -1 until the first turn is reported, so a tap before that also ends up
        // here and starts nothing.
        pageView_->scrollToPage(index);
        return;
    }
    GameContext* context = GameContext::shared();
    PushButton::playTapSound();
    const std::string name =
        GameContext::sequenceItemLevelName(context->levelSequenceItemAtNumber(index));
    LL::FlurryManager::shared()->logEvent("kids_mode_play_level_" + std::to_string(index) + "_" +
                                          name);
    // The loading screen plays the item of the page last turned to.
    replaceSceneWithFade(LoadingScreen::createWithNextScreen("LevelScreenKids"));
}

void KidsModeLevelsScreen::goToMainScreen() {
    LL::FlurryManager::shared()->logEvent("level_select_kids_to_main_menu_tap");
    replaceSceneWithFade(LoadingScreen::createWithNextScreen("MainScreen"));
}

void KidsModeLevelsScreen::backKeyHandler() {
    goToMainScreen();
}

}  // namespace Bolo
