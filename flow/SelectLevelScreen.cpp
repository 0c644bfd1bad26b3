/*
 * Runs the screen between levels: it shows the result of the level just played, adds the time
 * earned, then presents the next level and starts it. The create functions set the done flags
 * before init, which builds the parts in a fixed order because later ones use earlier ones. After
 * a normal level, entered and enterTransitionFinished start a chain of timed steps from
 * startDoneAnim through playHideAnim to showHeplInfo. After a boss, the prize boxes come first and
 * nextPressed leads on to showHeplInfo. Touch, key and next button all end in startLevel, guarded
 * by isStartingLevel.
 */
#include "flow/SelectLevelScreen.h"

#include <cstdlib>
#include <new>

#include "engine/actions/ActionEase.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/EventTouch.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/nodes/GafAnimation.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "flow/MainScreen.h"
#include "flow/NumbersSlideBar.h"
#include "flow/SelectLevelScreenParts.h"
#include "foundation/LanguageManager.h"
#include "levels/TimeProgressBar.h"
#include "services/FlurryManager.h"
#include "services/GameCenterManager.h"
#include "services/SuperSonicManagerWatchVideoEvent.h"
#include "shell/BuildSettings.h"
#include "shell/LabelNode.h"
#include "shell/LoadingScreen.h"
#include "shell/PushButton.h"
#include "shell/SceneChange.h"
#include "state/CardEnhancerPopup.h"
#include "state/CardsTimer.h"
#include "state/GameContext.h"

namespace Bolo {

using namespace runscreen;

namespace {

constexpr int kEnergyLabelZ = 100;
// The boss mission is set to a total, while the levels mission below is increased by one for each
// finished level.
constexpr int kBossMissionType = 8;
constexpr int kLevelsMissionType = 1;
// Shared by the level description and the messages, which take the same place on the screen at
// different times.
constexpr float kDescriptionY = 0.81f;
constexpr float kPointerCaptionShare = 1.75f;

// These are loaded before the background and masks are made, since the masks are found by frame
// name; the sheets in kLaterSheets follow once the background stands.
const char* const kSheets[] = {"interface_bg.plist", "interface_mask_bg.plist",
                               "select_level_mask_bg.plist"};
const char* const kMasks[] = {"interface_left_mask_bg.png", "interface_right_mask_bg.png",
                              "select_level_left_mask_bg.png", "select_level_right_mask_bg.png"};
const char* const kLaterSheets[] = {"universal_buttons.plist", "cards.plist", "popups.plist",
                                    "prizz_box.plist"};

}  // namespace

SelectLevelScreen::SelectLevelScreen() = default;

// Defined here because destroying cardsTimer, a unique_ptr, needs the complete CardsTimer type,
// which this file includes.
SelectLevelScreen::~SelectLevelScreen() = default;

SelectLevelScreen* SelectLevelScreen::create() {
    return eng::createObject<SelectLevelScreen>();
}

SelectLevelScreen* SelectLevelScreen::createWithDone() {
    return createAfterLevel(false);
}

SelectLevelScreen* SelectLevelScreen::createWithDoneBoss() {
    return createAfterLevel(true);
}

SelectLevelScreen* SelectLevelScreen::createAfterLevel(bool boss) {
    // Built by hand rather than through create because the flags must be in place before init,
    // which chooses what to build from them. The boss is also recorded first: that may start the
    // tutorial, and init picks texts and hands by the tutorial's state.
    auto* screen = new (std::nothrow) SelectLevelScreen();
    if (screen == nullptr) {
        return nullptr;
    }
    screen->isDone = true;
    screen->isBossDone = boss;
    if (boss) {
        screen->recordBossDone();
    }
    if (!screen->init()) {
        // The object has not been handed to the autorelease pool yet, so a failed init must delete
        // it directly.
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

// Works out how many bosses lie among the levels played so far instead of keeping a running count.
// With 10 levels played and bosses at the 5th and 10th, the result is 2. The loop also stops at
// the end of the sequence, in case the level number is larger.
void SelectLevelScreen::recordBossDone() {
    GameContext* context = GameContext::shared();
    startTutorialIfFirstBoss();
    int bosses = 0;
    const int played = context->getCurrentLevelNumber();
    const eng::ValueVector& sequence = context->levelsSequence();
    for (int i = 0; i < played && i < static_cast<int>(sequence.size()); ++i) {
        if (GameContext::sequenceItemIsBoss(sequence[i].asValueMap())) {
            ++bosses;
        }
    }
    // The stored index only rises, so a boss already counted does not log its event again. The
    // mission and achievement below are still sent on each call.
    if (context->getBossCompleteIndex() < bosses) {
        context->setBossCompleteIndex(bosses);
        LL::FlurryManager::shared()->logEvent(numbered("boss_done_", bosses));
    }
    context->setProgressToMission(kBossMissionType, bosses, true);
    if (bosses > 0) {
        LL::GameCenterManager::shared()->submitAchievement(BuildSettings::bossAchievementId(bosses),
                                                           100.0, true);
    }
}

// ---- Building --------------------------------------------------------------------------------

bool SelectLevelScreen::init() {
    // The order matters. Sheets come before the sprites cut from them, buildHelp sets the
    // levelName that buildCardForLevel reads, and buildButtons must precede buildDoneOrMessage
    // because a prize box hides or moves the buttons.
    eng::SpriteFrameCache* frames = eng::SpriteFrameCache::getInstance();
    for (const char* sheet : kSheets) {
        frames->addSpriteFramesWithFile(sheet);
    }
    if (!initWithBackgroundFileName("interface_bg.png")) {
        return false;
    }
    frames->addSpriteFramesWithFile(kLevelRibbonSheet);
    buildBackground();
    for (const char* sheet : kLaterSheets) {
        frames->addSpriteFramesWithFile(sheet);
    }

    GameContext* context = GameContext::shared();
    context->setKidsMode(false);
    if (eng::EventListener* listener = getTouchListener()) {
        listener->setEnabled(true);
    }

    const int sequenceSize = static_cast<int>(context->levelsSequence().size());
    // Keeps the index inside the sequence once the last level is done: with 30 levels and a
    // current number of 30 it gives 29. An empty sequence gives 0, not -1.
    levelIndex = std::max(0, std::min(context->getCurrentLevelNumber(), sequenceSize - 1));

    buildSlideBar();
    buildHelp();
    buildButtons();
    buildTimeBar();
    buildDoneOrMessage();

    const eng::Size& size = getContentSize();
    // Starts at scale 0 and so is unseen; startDoneAnim grows it to 0.25 beside the plus sign.
    secondsLabel = textLabel(localized("seconds"), 0.0f);
    if (secondsLabel != nullptr) {
        secondsLabel->setPosition(0.5f * size.width, 0.51f * size.height);
        addChild(secondsLabel.get(), kFlyingZ);
    }

    setOnEnterCallback([this] { entered(); });
    setOnEnterTransitionDidFinishCallback([this] { enterTransitionFinished(); });

    buildCardForLevel();
    addCustomEventListener(LL::SuperSonicManagerWatchVideoEvent::kEventName,
                           [this](eng::EventCustom* event) { videoEvent(event); });
    // Uses cardsTimer without a check, which holds because buildButtons creates it even when the
    // cards button itself is missing.
    cardsTimer->makeCardTimer(true);
    return true;
}

// The background and masks are all anchored at their bottom middle, so they line up along the
// screen's lower edge whatever their heights. The background goes to -1 to stay behind the masks.
void SelectLevelScreen::buildBackground() {
    const eng::Size& size = getContentSize();
    const eng::Vec2 bottomMiddle(0.5f * size.width, 0.0f);
    if (eng::Sprite* background = getBgSprite()) {
        background->setAnchorPoint(eng::Vec2(0.5f, 0.0f));
        background->setPosition(bottomMiddle);
        reorderChild(background, -1);
    }
    for (const char* name : kMasks) {
        if (eng::Sprite* mask = eng::Sprite::createWithSpriteFrameName(name)) {
            mask->setAnchorPoint(eng::Vec2(0.5f, 0.0f));
            mask->setPosition(bottomMiddle);
            addChild(mask);
        }
    }
}

// Fills the bar with numbers and dots in turn, so the level at position n of the sequence, counted
// from 0, is item 2n. The selecting code here and in slideToCurrentLevel relies on that.
void SelectLevelScreen::buildSlideBar() {
    GameContext* context = GameContext::shared();
    const eng::Size& size = getContentSize();
    slideBar = NumbersSlideBar::create();
    if (slideBar == nullptr) {
        return;
    }
    slideBar->setPosition(0.5f * size.width, 0.125f * size.height);
    addChild(slideBar);

    const eng::ValueVector& sequence = context->levelsSequence();
    const int count = static_cast<int>(sequence.size());
    SlideBarItem* lastNumber = nullptr;
    // Three levels give six items: 1, dot, 2, dot, 3, dot. Item 4, for example, shows number 3 and
    // takes its icon from sequence[2].
    for (int i = 0; i < 2 * count; ++i) {
        if (i % 2 == 1) {
            slideBar->addItem(NumbersSlideBar::ItemType::Dot);
            continue;
        }
        SlideBarItem* item = slideBar->addItem(NumbersSlideBar::ItemType::Number);
        if (item == nullptr) {
            continue;
        }
        item->setNumber(i / 2 + 1);
        const std::string icon =
            GameContext::sequenceItemIconFileName(sequence[i / 2].asValueMap());
        if (!icon.empty()) {
            item->setIconNode(eng::Sprite::createWithSpriteFrameName(icon));
        }
        lastNumber = item;
    }
    if (lastNumber != nullptr) {
        const eng::Size& item = lastNumber->getContentSize();
        slideBar->setContentSize(eng::Size(3.55f * item.width, 1.5f * item.height));
    }
    const int current = context->getCurrentLevelNumber();
    if (current != 0) {
        // After a level the bar first rests on the one just finished, so that slideToCurrentLevel
        // can move it onward. With a current number of 5 it selects item 8, which shows 5, and
        // later slides to item 10, which shows 6.
        slideBar->selectItem(isDone ? 2 * (current - 1) : 2 * current, false);
    }
}

// Looks up the level by levelIndex, so init must have set that first. The animation and
// description are made hidden and wait for showHeplInfo and showDescription.
void SelectLevelScreen::buildHelp() {
    GameContext* context = GameContext::shared();
    const eng::Size& size = getContentSize();
    levelName = GameContext::sequenceItemLevelName(context->levelSequenceItemAtNumber(levelIndex));

    helpAnimation = eng::GafAnimation::create(context->helpAnimationFileNameAtLevelName(levelName));
    if (helpAnimation != nullptr) {
        helpAnimation->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        helpAnimation->setPosition(0.5f * size.width, 0.5f * size.height);
        helpAnimation->setVisible(false);
        addChild(helpAnimation, kHelpZ);
    }

    descriptionLabel = textLabel(localized(context->descriptionAtLevelName(levelName)), 0.34f);
    if (descriptionLabel != nullptr) {
        descriptionLabel->setLineHeight(0.17f * size.height);
        // Starts slightly below its final place at kDescriptionY, so that showDescription has a
        // short rise to animate.
        descriptionLabel->setPosition(0.5f * size.width, 0.78f * size.height);
        descriptionLabel->setVisible(false);
        addChild(descriptionLabel);
    }
}

void SelectLevelScreen::buildButtons() {
    eng::Layer* ui = getUILayer();
    const eng::Size& size = getContentSize();

    cardsButton = PushButton::create("cards_button.png");
    if (cardsButton != nullptr) {
        const eng::Size& button = cardsButton->getContentSize();
        // Puts the button's right and lower edges one hundredth of the screen in from the corner;
        // half the button's size is taken off because the position is that of its centre.
        cardsButton->setPosition(0.99f * size.width - button.width / 2.0f,
                                 0.01f * size.height + button.height / 2.0f);
        cardsButton->addClickEventListener([this](eng::Ref*) { cardsPressed(); });
        ui->addChild(cardsButton);
    }
    cardsTimer = std::make_unique<CardsTimer>(this, cardsButton);

    homeButton = PushButton::create("home_button.png");
    if (homeButton != nullptr) {
        homeButton->setAnchorPoint(eng::Vec2(0.0f, 0.0f));
        homeButton->setPosition(0.01f * size.width, 0.01f * size.height);
        homeButton->addClickEventListener([this](eng::Ref*) { goToMainScreen(); });
        ui->addChild(homeButton);
    }

    nextButton = PushButton::create("next_button.png");
    if (nextButton != nullptr) {
        const eng::Size& button = nextButton->getContentSize();
        // The same corner as the cards button but one slide lower, so a single slideNextButtonIn
        // lifts it exactly into the place the cards button leaves.
        nextButton->setPosition(
            0.99f * size.width - button.width / 2.0f,
            0.01f * size.height + button.height / 2.0f - kButtonSlideShare * size.height);
        nextButton->setScale(isBossDone ? 1.0f : 0.0f);
        nextButton->setVisible(isBossDone);
        nextButton->addClickEventListener([this](eng::Ref*) { nextPressed(); });
        ui->addChild(nextButton);
    }
}

void SelectLevelScreen::buildTimeBar() {
    GameContext* context = GameContext::shared();
    const eng::Size& size = getContentSize();
    timeBar = TimeProgressBar::create();
    if (timeBar == nullptr) {
        return;
    }
    timeBar->setAnchorPoint(eng::Vec2(0.5f, 0.0f));
    timeBar->setPosition(0.5f * size.width, 0.87f * size.height);
    getUILayer()->addChild(timeBar);

    const float progress = context->getProgressTime();
    if (progress > 0.0f) {
        timeBar->setTime(context->levelStartTime, progress);
        timeBar->formatTimerLabel(progress);
        // The flag is used up here: the first screen after a level shows the time left against
        // that level's starting time, such as 45 out of 60, and later ones show a full bar.
        if (context->isLevelEntered) {
            // The bar keeps showing how much of the last level's starting time is left.
            context->isLevelEntered = false;
        } else {
            timeBar->setTime(progress, progress);
        }
        return;
    }
    // With no time in progress the bar is drawn full from the pool, while its label is still
    // formatted from the progress value.
    const float pool = context->getTimePool();
    timeBar->setTime(pool, pool);
    timeBar->formatTimerLabel(progress);
}

// Each finished level counts towards the mission, bosses included. A boss then gets a message and
// the free box, and doneBg stays null; entered and startDoneAnim use that to tell the two kinds of
// result apart.
void SelectLevelScreen::buildDoneOrMessage() {
    if (!isDone) {
        return;
    }
    GameContext* context = GameContext::shared();
    context->addProgressToMission(kLevelsMissionType, 1, true);
    const eng::Size& size = getContentSize();
    if (isBossDone) {
        messageLabel = textLabel(localized(isTutorial ? "good job tutorial" : "good job"), 0.32f);
        if (messageLabel != nullptr) {
            messageLabel->setLineHeight(0.16f * size.height);
            addChild(messageLabel);
            placeMessage();
        }
        createBox(kFreeBoxPrice);
        return;
    }
    const eng::Vec2 middle(0.5f * size.width, 0.6f * size.height);
    doneBg = eng::Sprite::createWithSpriteFrameName("level_done_bg.png");
    doneCheck = eng::Sprite::createWithSpriteFrameName("level_done_check.png");
    donePlus = eng::Sprite::createWithSpriteFrameName("level_done_plus2.png");
    // The pictures are added at scale 0 and stay unseen until startDoneAnim pops them up in turn.
    for (eng::Sprite* picture : {doneBg.get(), doneCheck.get(), donePlus.get()}) {
        if (picture != nullptr) {
            picture->setPosition(middle);
            picture->setScale(0.0f);
            addChild(picture, kFlyingZ);
        }
    }
    if (donePlus != nullptr) {
        donePlus->setPositionY(0.59f * size.height);
    }
    // The remainder runs from 0 to 6, so one of the texts numbered 1 to 7 is picked.
    doneLabel = textLabel(localized(numbered("done", 1 + static_cast<int>(lrand48() % 7))), 0.43f);
    if (doneLabel != nullptr) {
        doneLabel->setPosition(0.5f * size.width, 0.35f * size.height);
        addChild(doneLabel, kFlyingZ);
    }
}

void SelectLevelScreen::placeMessage() {
    // Hung from the top of two lines centred at the message's height, so that a third line
    // grows downwards rather than into the time bar.
    const eng::Size& size = getContentSize();
    // With a line height of 0.16 and a scale of 0.32, one line takes 0.0512 of the screen. The top
    // is then at 0.8612, just under the time bar at 0.87, and two lines reach down to 0.7588,
    // centred on 0.81. The label must exist and have its line height set beforehand.
    messageLabel->setAnchorPoint(eng::Vec2(0.5f, 1.0f));
    messageLabel->setPosition(
        0.5f * size.width,
        kDescriptionY * size.height + messageLabel->getLineHeight() * messageLabel->getScale());
}

void SelectLevelScreen::buildCardForLevel() {
    GameContext* context = GameContext::shared();
    if (!context->isCardForLevel(levelName)) {
        return;
    }
    // Only prepares the frame and the level badge without adding them to the screen; showHeplInfo
    // schedules showCard later under the same isCardForLevel test.
    levelCard = context->bestCardForLevel(levelName);
    cardFrame = eng::Sprite::createWithSpriteFrameName(
        context->cardFileIconAtType(levelCard.getCardType()));
    spriteCardValueHolder = eng::Sprite::createWithSpriteFrameName(
        numbered("card_label_", levelCard.getCardLevel(), ".png"));
}

void SelectLevelScreen::setSecondsLabel(LabelNode* label) {
    secondsLabel = label;
}

// ---- Entering --------------------------------------------------------------------------------

void SelectLevelScreen::entered() {
    GameContext* context = GameContext::shared();
    // Adds the time earned for a normal level. The time bar was filled during init, before this,
    // so its label keeps the old time until playHideAnim refreshes it. After a boss the time is
    // added in startDoneAnim instead.
    if (doneBg != nullptr) {
        context->setProgressTime(context->getProgressTime() + context->getTimePool());
    } else if (!isBossDone) {
        showHeplInfo();
    }
}

void SelectLevelScreen::enterTransitionFinished() {
    // After a finished level the description waits for showHeplInfo, because the result is still
    // using the middle of the screen.
    if (!isDone) {
        showDescription();
    }
    startDoneAnim();
    if (tutorialStep == kFirstTutorialStep) {
        // The first prize box of the tutorial leads the way: nothing else takes taps yet.
        for (PushButton* button : {getGemsHolder(), homeButton, cardsButton}) {
            if (button != nullptr) {
                button->setEnabled(false);
            }
        }
    }
}

void SelectLevelScreen::showDescription() {
    if (descriptionLabel == nullptr) {
        return;
    }
    const eng::Size& size = getContentSize();
    descriptionLabel->setVisible(true);
    descriptionLabel->runAction(eng::EaseBackOut::create(
        eng::MoveTo::create(0.3f, eng::Vec2(0.5f * size.width, kDescriptionY * size.height))));
}

// Plays the result as one timeline. The check mark shrinks to nothing at 0.78 seconds, the moment
// the plus sign and the seconds label start to grow, and the hiding begins at 1.05. If one of the
// durations changes, the waits that follow it must change too.
void SelectLevelScreen::startDoneAnim() {
    GameContext* context = GameContext::shared();
    if (doneBg == nullptr) {
        // A boss leaves no pictures to animate, so the only thing left to do is to add its time.
        if (isDone && isBossDone) {
            context->setProgressTime(context->getProgressTime() + context->getTimePool());
        }
        return;
    }
    context->playSound("level_done", false);
    doneBg->runAction(
        eng::Sequence::create(easeIn(scaleTo(0.15f, 1.1f)), easeOut(scaleTo(0.18f, 1.0f))));
    if (doneCheck != nullptr) {
        doneCheck->runAction(eng::Sequence::create(
            wait(0.09f), easeIn(scaleTo(0.15f, 1.2f)), scaleTo(0.15f, 0.9f),
            easeOut(scaleTo(0.15f, 1.0f)), scaleTo(0.15f, 1.0f), easeIn(scaleTo(0.09f, 0.0f))));
    }
    if (donePlus != nullptr) {
        donePlus->runAction(eng::Sequence::create(wait(0.78f), easeIn(scaleTo(0.09f, 1.15f)),
                                                  scaleTo(0.09f, 0.92f),
                                                  easeOut(scaleTo(0.1f, 1.0f))));
    }
    if (secondsLabel != nullptr) {
        secondsLabel->runAction(eng::Sequence::create(wait(0.78f), scaleTo(0.1f, 0.25f)));
    }
    scheduleOnce([this](float) { playHideAnim(); }, 1.05f, "playHideAnim");
}

void SelectLevelScreen::playHideAnim() {
    const eng::Vec2 target = timeBar != nullptr ? timeBar->getPosition() : eng::Vec2();
    const float drop = doneBg != nullptr ? -0.1f * doneBg->getContentSize().height : 0.0f;
    auto fly = [&target](eng::Node* node, float down) {
        if (node == nullptr) {
            return;
        }
        // Each node dips for 0.1 seconds, then flies to the bar in another 0.1. Its shrinking
        // starts with the flight and ends at 0.23, so it vanishes on arrival.
        node->runAction(eng::Spawn::create(
            eng::Sequence::create(eng::MoveBy::create(0.1f, eng::Vec2(0.0f, down)),
                                  eng::MoveTo::create(0.1f, target)),
            eng::Sequence::create(wait(0.1f), scaleTo(0.13f, 0.0f))));
    };
    fly(doneBg.get(), drop);
    fly(secondsLabel.get(), drop);
    if (donePlus != nullptr) {
        fly(donePlus.get(), -0.1f * donePlus->getContentSize().height);
    }

    scheduleOnce(
        [this](float) {
            GameContext* context = GameContext::shared();
            if (timeBar != nullptr) {
                timeBar->showBgProgress();
                timeBar->formatTimerLabel(context->getProgressTime());
                timeBar->animTimerLabel();
            }
            context->playSound("level_add_time", false);
        },
        0.3f, "timeProgress anim2");
    if (doneLabel != nullptr) {
        scheduleOnce(
            [this](float) {
                if (doneLabel != nullptr) {
                    doneLabel->removeFromParent();
                    doneLabel = nullptr;
                }
            },
            0.1f, "remove done");
        scheduleOnce(
            [this](float) {
                showHeplInfo();
                if (secondsLabel != nullptr) {
                    // The label has shrunk to nothing by now, so removing it is not seen; reset
                    // also drops the screen's own reference to it.
                    secondsLabel->removeFromParent();
                    secondsLabel.reset();
                }
            },
            0.76f, "delay");
    }
    scheduleOnce([this](float) { slideToCurrentLevel(); }, 0.56f, "slide bar");
}

// ---- The next level's info -------------------------------------------------------------------

void SelectLevelScreen::showHeplInfo() {
    scheduleOnce(
        [this](float) {
            // Without a finished level, enterTransitionFinished has already shown the description,
            // so only a done screen does it here.
            if (isDone) {
                showDescription();
            }
        },
        0.3f, "descriptionLabel EaseBackOut");
    if (helpAnimation != nullptr) {
        helpAnimation->playSequence("start", false);
        // Making the animation visible is also what lets touches and keys start the level, since
        // the input checks require it.
        helpAnimation->setVisible(true);
        helpAnimation->setScale(0.7f);
        helpAnimation->setRotation(-10.0f);
        helpAnimation->runAction(eng::Sequence::create(
            wait(0.15f), eng::EaseBackOut::create(eng::RotateTo::create(0.4f, 0.0f))));
        helpAnimation->runAction(
            eng::Sequence::create(wait(0.15f), eng::EaseBackOut::create(scaleTo(0.4f, 1.0f))));
    }
    scheduleOnce(
        [this](float) {
            if (cardsButton != nullptr) {
                cardsButton->setEnabled(true);
            }
            // At step 8 the hand leads to the cards button and the help is not set looping;
            // otherwise the looping part takes over from the opening sequence.
            if (tutorialStep == 8) {
                showHandToTouchForNode(cardsButton, nullptr, kLeftHand, loopHandWhileStep(8));
            } else if (helpAnimation != nullptr) {
                helpAnimation->playSequence("cycle", true);
            }
        },
        0.5f, "cycleAnim");
    scheduleOnce([](float) { GameContext::shared()->playSound("hint_on", false); }, 0.15f,
                 "hint_on");
    showPlayPointer();

    GameContext* context = GameContext::shared();
    if (context->getTutorialState() == 1 && tutorialStep == 8) {
        // The tutorial points at the cards button; the bonus display comes after it.
        return;
    }
    const eng::Size& size = getContentSize();
    // The unknown card is created once and kept if this runs again. When the level has a card,
    // showCard follows at 0.6 seconds.
    if (cardSprite == nullptr) {
        cardSprite = eng::Sprite::createWithSpriteFrameName("card_unknown.png");
        if (cardSprite != nullptr) {
            cardSprite->setPosition(0.85f * size.width, 0.5f * size.height);
            addChild(cardSprite, kCardZ);
        }
    }
    if (context->isCardForLevel(levelName)) {
        scheduleOnce([this](float) { showCard(); }, 0.6f, "show_card");
    }
}

void SelectLevelScreen::showPlayPointer() {
    // Removing the old pointer by its tag first means repeated calls leave just one on the screen.
    removeChildByTag(kPlayPointerTag);
    eng::Sprite* pointer = eng::Sprite::createWithSpriteFrameName("universal_pointer.png");
    if (pointer == nullptr) {
        return;
    }
    const eng::Size& size = getContentSize();
    const float helpWidth = helpAnimation != nullptr ? helpAnimation->getContentSize().width : 0.0f;
    // Places the pointer near the help's left edge: a help 400 wide puts it 180 left of the
    // middle. Without a help it stands at the centre.
    pointer->setPosition(0.5f * size.width - 0.45f * helpWidth, 0.5f * size.height);
    // Lets the caption, a child of the pointer, fade in along with it.
    pointer->setCascadeOpacityEnabled(true);
    if (LabelNode* caption = textLabel(localized("tap to play"), 0.25f)) {
        caption->setLineHeight(0.16f * size.height);
        // Just under the description once it has risen into place.
        caption->setPosition(0.0f, kPointerCaptionShare * pointer->getContentSize().height);
        pointer->addChild(caption);
    }
    addChild(pointer, kHelpZ, kPlayPointerTag);
    pointer->setScale(0.0f);
    pointer->setOpacity(0);
    pointer->runAction(eng::Spawn::create(eng::EaseBackOut::create(scaleTo(0.5f, 1.0f)),
                                          eng::FadeIn::create(0.5f)));
}

// ---- Starting a level ------------------------------------------------------------------------

bool SelectLevelScreen::canStartFromHelp() const {
    return !isTutorial && !isStartingLevel && helpAnimation != nullptr &&
           helpAnimation->isRunning() && helpAnimation->isVisible();
}

bool SelectLevelScreen::onTouchBegan(eng::Touch* touch, eng::Event* /*event*/) {
    // Refusing the touch means onTouchEnded is not called for it. Prizes are tried before the
    // help, so a tap that takes a prize does not also mark the help as pressed.
    if (isInputLocked) {
        return false;
    }
    if (tapOnPrize(touch->getLocation())) {
        return true;
    }
    if (!isTutorial && helpAnimation != nullptr && helpAnimation->isVisible() &&
        helpAnimation->isRunning()) {
        // The bounding box is given in the parent's coordinates, so the touch has to be converted
        // to that space before the test.
        const eng::Vec2 at = helpAnimation->getParent()->convertToNodeSpace(touch->getLocation());
        isTouchOnHelp = helpAnimation->getBoundingBox().containsPoint(at);
    }
    return true;
}

void SelectLevelScreen::onTouchEnded(eng::Touch* touch, eng::Event* /*event*/) {
    // The flag is read and cleared first, so that every early return still leaves it ready for the
    // next touch. The level starts only if the finger both went down and came up on the help;
    // sliding off cancels.
    const bool began = isTouchOnHelp;
    isTouchOnHelp = false;
    if (isTutorial || isStartingLevel || !began || helpAnimation == nullptr ||
        !helpAnimation->isRunning()) {
        return;
    }
    const eng::Vec2 at = helpAnimation->getParent()->convertToNodeSpace(touch->getLocation());
    if (helpAnimation->getBoundingBox().containsPoint(at)) {
        isStartingLevel = true;
        startLevel();
    }
}

void SelectLevelScreen::onKeyReleased(eng::EventKeyboard::KeyCode keyCode, eng::Event* event) {
    // On the desktop, Enter or Space plays the level shown, as a tap on its help does.
    const bool play = keyCode == eng::EventKeyboard::KeyCode::ENTER ||
                      keyCode == eng::EventKeyboard::KeyCode::SPACE;
    // A play key that cannot start the level falls through to the base class, like any other key.
    if (play && !isPopupOpened() && !isInputLocked && canStartFromHelp()) {
        isStartingLevel = true;
        startLevel();
        return;
    }
    UIScreenLayer::onKeyReleased(keyCode, event);
}

void SelectLevelScreen::nextPressed() {
    // The button has two uses: with a prize box up it skips the offer and shows the next level,
    // without one it starts the level. isNextPressed ignores further taps for 0.4 seconds, longer
    // than the 0.3 second slide below.
    if (isInputLocked || isNextPressed) {
        return;
    }
    isNextPressed = true;
    scheduleOnce([this](float) { isNextPressed = false; }, 0.4f, "nextLevelButtonPressed ");
    // The step must reach 8 before showHeplInfo is called, as that method checks for 8 when it
    // decides to point at the cards button.
    if (tutorialStep == 7) {
        setTutorialStep(8);
        handOut();
    }
    if (prizeBox != nullptr) {
        // The offer is skipped: the next level's info instead.
        prizeBox->removeFromParent();
        prizeBox = nullptr;
        if (timeBar != nullptr) {
            timeBar->setTime(GameContext::shared()->getProgressTime(), -1.0f);
        }
        // Clearing gemsButton also closes the offer for a video message still on screen:
        // videoBoxWatched then gives nothing.
        removeAndClear(gemsButton);
        removeAndClear(videoButton);
        removeAndClear(messageLabel);
        showHeplInfo();
    } else if (!isStartingLevel) {
        if (isTutorial) {
            return;
        }
        isStartingLevel = true;
        startLevel();
    }
    const float slide = kButtonSlideShare * getContentSize().height;
    if (nextButton != nullptr) {
        nextButton->runAction(
            eng::EaseBackIn::create(eng::MoveBy::create(0.3f, eng::Vec2(0.0f, -slide))));
    }
    // The move is relative, so adding it to a slide still running would push the button past its
    // place; it is started only when the button is at rest.
    if (cardsButton != nullptr && cardsButton->getNumberOfRunningActions() == 0) {
        cardsButton->runAction(eng::Sequence::create(
            wait(0.3f),
            eng::EaseBackOut::create(eng::MoveBy::create(0.3f, eng::Vec2(0.0f, slide)))));
    }
    scheduleOnce([this](float) { slideToCurrentLevel(); }, 0.0f, "slide_delay");
}

// The current number counts finished levels, so it is also the position of the next one: after 5
// levels, item 10 shows number 6. At 0 the bar is left as it is.
void SelectLevelScreen::slideToCurrentLevel() {
    const int current = GameContext::shared()->getCurrentLevelNumber();
    if (current != 0 && slideBar != nullptr) {
        slideBar->selectItem(2 * current, true);
    }
}

// Callers raise isStartingLevel beforehand. It is lowered again only when energy is short, so the
// player can retry; otherwise it stays up through the fade, and another tap cannot spend a second
// unit of energy.
void SelectLevelScreen::startLevel() {
    GameContext* context = GameContext::shared();
    if (context->getEnergyCount() < 1) {
        isStartingLevel = false;
        showRestoreEnergyPopup();
        return;
    }
    context->subEnergy(true);
    context->setGameSessionIsRunning(true);
    showMinusOneEnergy();
    context->playSound(numbered("universal_tap_", 1 + static_cast<int>(lrand48() % 2)), false);
    replaceSceneWithFade(LoadingScreen::createWithNextScreen("LevelScreen"));
}

void SelectLevelScreen::showMinusOneEnergy() {
    PushButton* energy = getButtonEnergy();
    if (energy == nullptr) {
        return;
    }
    LabelNode* minus = LabelNode::create("-1");
    if (minus == nullptr) {
        return;
    }
    const eng::Size& size = energy->getContentSize();
    minus->setScale(0.25f);
    minus->setColor(kEnergyTextColour);
    minus->setCascadeOpacityEnabled(true);
    // The label starts just below the energy button and drifts down by a fifth of the button's
    // height while fading out.
    minus->setPosition(0.5f * size.width, -0.1f * size.height);
    energy->addChild(minus, kEnergyLabelZ);
    minus->runAction(
        eng::Spawn::create(eng::MoveBy::create(0.5f, eng::Vec2(0.0f, -0.2f * size.height)),
                           eng::FadeTo::create(0.5f, 0)));
}

// ---- Home, back and cards --------------------------------------------------------------------

void SelectLevelScreen::goToMainScreen() {
    LL::FlurryManager::shared()->logEvent("level_select_to_main_menu_tap");
    replaceSceneWithFade(MainScreen::create());
}

void SelectLevelScreen::backKeyHandler() {
    // The back key does nothing during the tutorial, so it cannot be used to leave partway through
    // its steps.
    if (isTutorial) {
        return;
    }
    goToMainScreen();
}

void SelectLevelScreen::update(float /*dt*/) {
    if (cardsTimer != nullptr) {
        cardsTimer->updateCardTimer();
    }
}

}  // namespace Bolo
