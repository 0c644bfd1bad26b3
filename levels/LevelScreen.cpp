/*
 * Runs what levels have in common: the timer bar and the other on-screen controls, pausing, and
 * the ways a level ends. After `init` has built the screen, `load` decides whether the level is a
 * boss, and `startLevel` sets the clock going; `gridFinished` then ticks off grids until the last
 * one leads to `finishLevel`. Popups take control by halting the level and hand it back through
 * their hide callbacks, which is also how the offer of extra time is answered. The flags
 * `isStrated`, `isPaused` and `isFinished` keep these steps from repeating, while `GameContext`
 * carries the remaining time and level number on to the next level.
 */
#include "levels/LevelScreen.h"

#include <cstdlib>
#include <utility>

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionManager.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/media/SpriteFrame.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TmxLayerInfo.h"
#include "engine/media/TmxMapInfo.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "flow/KidsModeScoreScreen.h"
#include "flow/ScoreScreen.h"
#include "foundation/LanguageManager.h"
#include "levels/CountdownPopup.h"
#include "levels/GoOnPopup.h"
#include "levels/GridLimits.h"
#include "levels/PausePopup.h"
#include "levels/RerunSequence.h"
#include "levels/TimeProgressBar.h"
#include "levels/TipPopup.h"
#include "services/FlurryManager.h"
#include "shell/LabelNode.h"
#include "shell/LoadingScreen.h"
#include "shell/PushButton.h"
#include "shell/SceneChange.h"
#include "shell/ll/GridNode.h"
#include "shell/ll/ResourceManager.h"
#include "state/GameContext.h"

namespace Bolo {

namespace {

constexpr float kHudEaseSeconds = 0.5f;
constexpr float kHudEasePeriod = 0.9f;
constexpr float kBoxDropStepSeconds = 0.25f;
constexpr float kIdleSeconds = 5.0f;
constexpr float kWobbleStepSeconds = 0.1f;
constexpr float kWobbleDegrees = 15.0f;
// Matches the length of the shake in `timeIsOut`: 0.1 + 6 × 0.05 + 0.1 = 0.5 seconds. If the shake
// is made longer, raise this too, or the popup will open over a bar that is still moving.
constexpr float kEndTimerSeconds = 0.5f;
constexpr float kGoOnShowSeconds = 0.5f;
constexpr float kLowProgressTime = 5.0f;
constexpr float kCheatProgressTime = 999.0f;
constexpr eng::Color3B kBossTitleColour{228, 197, 147};

// A uniformly drawn real in [low, high], from the game's seeded generator.
float randomBetween(float low, float high) {
    // `lrand48` yields 0 to 2147483647, so dividing by that maximum makes both ends reachable. For
    // the range 1 to 4, a draw of 0 gives 1, the largest draw gives 4 and a middle one about 2.5.
    const double unit = static_cast<double>(lrand48()) / 2147483647.0;
    return low + static_cast<float>(unit) * (high - low);
}

eng::ActionInterval* elasticMoveTo(const eng::Vec2& position) {
    return eng::EaseElasticOut::create(eng::MoveTo::create(kHudEaseSeconds, position),
                                       kHudEasePeriod);
}

// Visits a node before its children and does nothing for null. The loop runs over a snapshot of
// the children, not the live list.
void visitDepthFirst(eng::Node* node, const std::function<void(eng::Node*)>& visit) {
    if (node == nullptr) {
        return;
    }
    visit(node);
    for (eng::Node* child : node->getChildren().snapshot()) {
        visitDepthFirst(child, visit);
    }
}

// Kids mode keeps its own level number, so the mode decides which counter is looked up. An empty
// result means the sequence has no item for that number, and `applyCardBonus` then looks for no
// card.
std::string currentLevelName() {
    GameContext* context = GameContext::shared();
    const int number = context->getKidsMode() ? context->getCurrentLevelNumberKidsMode()
                                              : context->getCurrentLevelNumber();
    const eng::ValueMap item = context->levelSequenceItemAtNumber(number);
    if (item.empty()) {
        return {};
    }
    return GameContext::sequenceItemLevelName(item);
}

}  // namespace

LevelScreen::LevelScreen() {
    GameContext::shared()->setIsSomeButtonTouched(false);
    addCustomEventListener(kResignActiveEvent, [this](eng::EventCustom*) { pauseLevel(); });
}

LevelScreen::~LevelScreen() = default;

bool LevelScreen::init() {
    return initWithBackgroundFileName("");
}

// The order of steps matters. The sprite sheets are loaded before sprites are made from frame
// names, the boss counter becomes a child of the timer bar and so needs it to exist, and
// `applyCardBonus` adds to the time that `buildTimerBar` has set. Without a timer bar `init`
// fails, which is why later methods use `timerBar` without a null check.
bool LevelScreen::initWithBackgroundFileName(const std::string& name) {
    if (!ScreenLayer::initWithBackgroundFileName(name)) {
        return false;
    }
    eng::SpriteFrameCache* frames = eng::SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile(kButtonsSheet);
    frames->addSpriteFramesWithFile(kTimerSheet);

    setTouchEnabled(true);
    GameContext* context = GameContext::shared();
    context->isLevelEntered = true;
    // This must come before `buildTimerBar`, which reads the progress time. With the cheat on, 3
    // seconds left become 999, while exactly 5 seconds stay as they are.
    if (context->getCheat() && context->getProgressTime() < kLowProgressTime) {
        context->setProgressTime(kCheatProgressTime);
    }

    timerBar = TimeProgressBar::create();
    if (timerBar == nullptr) {
        return false;
    }
    buildButtons();
    buildTimerBar();
    buildBossCounter();
    buildBossTitle();
    setOnExitTransitionDidStartCallback([] {
        // The director's teardown also ends the scene, after the game context is gone.
        if (GameContext::hasShared()) {
            GameContext::shared()->stopAllSounds();
        }
    });
    applyCardBonus();
    return true;
}

void LevelScreen::buildButtons() {
    const eng::Size& uiSize = getUILayer()->getContentSize();

    pauseButton = PushButton::create("pause_button.png");
    if (pauseButton != nullptr) {
        pauseButton->setAnchorPoint(eng::Vec2(1.0f, 1.0f));
        pauseButton->setPosition(0.98f * uiSize.width, 0.98f * uiSize.height);
        pauseButton->addClickEventListener([this](eng::Ref*) { pauseLevel(); });
        getUILayer()->addChild(pauseButton);
    }

    helpButton = PushButton::create("help_button.png");
    if (helpButton != nullptr) {
        const float width = helpButton->getContentSize().width;
        helpButton->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        // The button's width sets both margins. A button 100 wide on a layer 640 high gets its
        // centre at (75, 580).
        helpButton->setPosition(0.75f * width, uiSize.height - 0.6f * width);
        helpButton->addClickEventListener([this](eng::Ref*) {
            if (!isFinished) {
                showTip();
            }
        });
        getUILayer()->addChild(helpButton);
    }
}

// In kids mode the bar shows finished grids instead of time: it starts at 0 out of 1, and
// `checkGridsCounterBar` later sets the real total. The position uses the same fractions as
// `barPlace` in `dropInHud`, so change the two together.
void LevelScreen::buildTimerBar() {
    GameContext* context = GameContext::shared();
    timerBar->setAnchorPoint(eng::Vec2(0.5f, 0.0f));
    if (context->getKidsMode()) {
        timerBar->setTime(1.0f, 0.0f);
    } else {
        timerBar->setTime(context->getProgressTime(), -1.0f);
    }
    const eng::Size& size = getContentSize();
    timerBar->setPosition(0.5f * size.width, 0.87f * size.height);
    getUILayer()->addChild(timerBar.get());
    timerBar->setEndTimeEvent([this](TimeProgressBar*) { timeIsOut(); });
}

// The counter is a child of the timer bar, so its place is given in the bar's coordinates and it
// moves along with the bar. It starts hidden, with its top level with the bar's top; `dropInHud`
// slides it down but does not make it visible.
void LevelScreen::buildBossCounter() {
    counterSprite = eng::Sprite::createWithSpriteFrameName("timer_boss_progress_bg.png");
    if (counterSprite == nullptr) {
        return;
    }
    const eng::Size& barSize = timerBar->getContentSize();
    counterSprite->setAnchorPoint(eng::Vec2(0.5f, 1.0f));
    counterSprite->setPosition(0.5f * barSize.width, barSize.height);
    counterSprite->setVisible(false);
    timerBar->addChild(counterSprite);

    const eng::Size& size = counterSprite->getContentSize();
    if (LabelNode* boss =
            LabelNode::create(LL::LanguageManager::shared()->localizedString("boss"))) {
        boss->setScale(0.27f);
        boss->setPosition(0.3f * size.width, 0.47f * size.height);
        counterSprite->addChild(boss);
    }
    counterLabel = LabelNode::create("0");
    if (counterLabel != nullptr) {
        counterLabel->setScale(0.27f);
        counterLabel->setPosition(0.82f * size.width, 0.47f * size.height);
        counterSprite->addChild(counterLabel);
    }
}

void LevelScreen::buildBossTitle() {
    bossTitleSprite = eng::Sprite::createWithSpriteFrameName("boss_bg.png");
    if (bossTitleSprite == nullptr) {
        return;
    }
    const eng::Size& size = getContentSize();
    bossTitleSprite->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    bossTitleSprite->setPosition(0.5f * size.width, 0.5f * size.height);
    addChild(bossTitleSprite, kBossTitleZ);
    if (LabelNode* title =
            LabelNode::create(LL::LanguageManager::shared()->localizedString("boss"))) {
        const eng::Size& titleSize = bossTitleSprite->getContentSize();
        title->setColor(kBossTitleColour);
        title->setScale(0.5f);
        title->setPosition(0.5f * titleSize.width, 0.5f * titleSize.height);
        bossTitleSprite->addChild(title);
    }
    // At scale zero the title is in the scene but can't be seen until something scales it up.
    bossTitleSprite->setScale(0.0f);
}

// The bonus goes to the bar and to `levelStartTime`, but not to the stored progress time. With 40
// seconds of progress and a bonus of 5, both the bar and `levelStartTime` get 45 while the
// progress time stays 40, until `finishLevel` saves what is left on the bar.
void LevelScreen::applyCardBonus() {
    GameContext* context = GameContext::shared();
    float bonus = 0.0f;
    if (!context->getKidsMode()) {
        const std::string levelName = currentLevelName();
        if (!levelName.empty() && context->isCardForLevel(levelName)) {
            bonus = context->getIncreaseCardTime(context->bestCardForLevel(levelName));
            timerBar->setTime(timerBar->getTime() + bonus, -1.0f);
        }
    }
    context->levelStartTime = context->getProgressTime() + bonus;
}

void LevelScreen::onEnterTransitionDidFinish() {
    GameContext::shared()->setIsSomeButtonTouched(false);
    ScreenLayer::onEnterTransitionDidFinish();
    dropInHud();
    // A player who has not started the level after five seconds is shown the help button. The flag
    // is checked when the callback fires, so a level started in the meantime gets no wobble.
    scheduleOnce(
        [this](float) {
            if (!isStrated) {
                wobbleHelpButton();
            }
        },
        kIdleSeconds, kPlayerIdleKey);
}

// Kids mode moves only the bar, an ordinary level also drops its grid boxes, and a boss level
// moves the bar and the boss counter. The boxes exist only if `createGridsCounterBar` ran before
// the transition ended.
void LevelScreen::dropInHud() {
    const bool kidsMode = GameContext::shared()->getKidsMode();
    const eng::Size& size = getContentSize();
    const eng::Vec2 barPlace(0.5f * size.width, 0.87f * size.height);
    if (!isBoss || kidsMode) {
        timerBar->runAction(elasticMoveTo(barPlace));
        if (!isBoss && !kidsMode && gridsCounterBar != nullptr) {
            int k = 0;
            for (eng::Node* box : gridsCounterBar->getChildren().snapshot()) {
                const float height = box->getContentSize().height;
                // Each box waits a quarter of a second longer than the one before: box 0 falls at
                // once, box 3 after 0.75 seconds. The sound sits inside the sequence so that it
                // plays as its own box starts to fall.
                box->runAction(eng::Sequence::create(
                    eng::DelayTime::create(kBoxDropStepSeconds * static_cast<float>(k)),
                    eng::CallFunc::create(
                        [] { GameContext::shared()->playSound("grid_box_in", false); }),
                    eng::EaseElasticOut::create(
                        eng::MoveBy::create(kHudEaseSeconds, eng::Vec2(0.0f, -height)),
                        kHudEasePeriod)));
                ++k;
            }
        }
        return;
    }
    GameContext::shared()->playSound("grid_box_in", false);
    timerBar->runAction(elasticMoveTo(barPlace));
    if (counterSprite != nullptr) {
        const eng::Size& barSize = timerBar->getContentSize();
        counterSprite->runAction(
            elasticMoveTo(eng::Vec2(0.5f * barSize.width, 0.15f * barSize.height)));
    }
}

// Swings the button for 0.3 seconds, then waits out the drawn pause before the sequence's last
// step calls this method again, so wobbles start about 1.3 to 4.3 seconds apart. The pause has to
// be set before the sequence is run.
void LevelScreen::wobbleHelpButton() {
    if (helpButton == nullptr) {
        return;
    }
    HelpWobble* wobble = idleHelpWobble();
    if (wobble == nullptr) {
        return;
    }
    // A fresh pause is drawn for every wobble.
    wobble->pause->setDuration(randomBetween(1.0f, 4.0f));
    wobble->sequence->runOn(helpButton);
}

LevelScreen::HelpWobble* LevelScreen::idleHelpWobble() {
    // Each wobble starts the next as it ends, so two take turns.
    if (HelpWobble* idle = firstIdleTurn(helpWobbles)) {
        return idle;
    }
    // The delay is kept beside the sequence that contains it so that `wobbleHelpButton` can change
    // its duration before each run.
    HelpWobble wobble;
    wobble.pause = eng::DelayTime::create(0.0f);
    wobble.sequence = std::make_unique<RerunSequence>(std::vector<eng::FiniteTimeAction*>{
        eng::RotateTo::create(kWobbleStepSeconds, kWobbleDegrees),
        eng::RotateTo::create(kWobbleStepSeconds, -kWobbleDegrees),
        eng::RotateTo::create(kWobbleStepSeconds, 0.0f), wobble.pause.get(),
        eng::CallFunc::create([this] { wobbleHelpButton(); })});
    if (wobble.pause == nullptr || !wobble.sequence->isValid()) {
        return nullptr;
    }
    helpWobbles.push_back(std::move(wobble));
    return &helpWobbles.back();
}

// Stopping the actions also ends the chain, because the next wobble is started by the last step of
// the current one. The button may be caught mid-swing, up to 15 degrees off, so it is turned back
// to upright.
void LevelScreen::stopHelpButton() {
    if (helpButton == nullptr) {
        return;
    }
    helpButton->stopAllActions();
    helpButton->runAction(eng::RotateTo::create(kWobbleStepSeconds, 0.0f));
}

void LevelScreen::backKeyHandler() {
    pauseLevel();
}

LabelNode* LevelScreen::getCounterLabel() const {
    return counterLabel;
}

eng::Sprite* LevelScreen::getCounterSprite() const {
    return counterSprite;
}

eng::Sprite* LevelScreen::getBossTitleSprite() const {
    return bossTitleSprite;
}

PushButton* LevelScreen::getPauseButton() const {
    return pauseButton;
}

PushButton* LevelScreen::getHelpButton() const {
    return helpButton;
}

TimeProgressBar* LevelScreen::getTimerBar() const {
    return timerBar.get();
}

bool LevelScreen::getIsStrated() const {
    return isStrated;
}

bool LevelScreen::getIsPaused() const {
    return isPaused;
}

eng::TmxMapInfo* LevelScreen::getGridsTMXInfo() const {
    return gridsTMXInfo.get();
}

void LevelScreen::setGridsTMXInfo(eng::TmxMapInfo* info) {
    gridsTMXInfo = info;
}

int LevelScreen::getActionsCount() const {
    return actionsCount;
}

void LevelScreen::setActionsCount(int count) {
    actionsCount = count;
}

// Sorts the file's layers by their `groupId` and shuffles each group, so that `layerInfoAtGroupId`
// can deal them out in random order. The old groups and positions are cleared first; if the file
// can't be loaded, no group exists and each lookup returns null.
void LevelScreen::initGrids(const std::string& tmxFileName) {
    gridsTMXInfo = LL::ResourceManager::shared()->tmxMapInfo(tmxFileName);
    layersByGroup.clear();
    nextLayerIndexByGroup.clear();
    if (gridsTMXInfo == nullptr) {
        return;
    }
    for (const auto& layer : gridsTMXInfo->getLayers()) {
        if (layer->getLayerWidth() > kMaxGridColumns || layer->getLayerHeight() > kMaxGridRows) {
            eng::logWarning(
                "LevelScreen: grid \"%s\" of \"%s\" is %ix%i cells, more than the %ix%i "
                "a level builds; it is left out",
                layer->getName().c_str(), tmxFileName.c_str(), layer->getLayerWidth(),
                layer->getLayerHeight(), kMaxGridColumns, kMaxGridRows);
            continue;
        }
        // Throws for a layer without the property: a grid file must give it to every layer.
        layersByGroup[layer->getIntProperty("groupId")].emplace_back(layer.get());
    }
    for (auto& [group, layers] : layersByGroup) {
        // Swaps each layer with one at or before its own place, itself included, which makes all
        // orders about equally likely. For three layers, `i` = 1 picks from two places and `i` = 2
        // from three, giving 2 × 3 = 6 orders.
        for (std::size_t i = 1; i < layers.size(); ++i) {
            const std::size_t j = static_cast<std::size_t>(lrand48()) % (i + 1);
            std::swap(layers[i], layers[j]);
        }
    }
}

// Deals a group's layers in turn and starts over after the last: with three layers the indexes run
// 0, 1, 2, 0. Nothing repeats until the whole group has been used. An unknown group gives null.
eng::TmxLayerInfo* LevelScreen::layerInfoAtGroupId(int groupId) {
    const auto group = layersByGroup.find(groupId);
    if (group == layersByGroup.end() || group->second.empty()) {
        return nullptr;
    }
    // The first lookup of a group inserts index 0, so the counters need no setup beyond the
    // clearing in `initGrids`.
    int& next = nextLayerIndexByGroup[groupId];
    eng::TmxLayerInfo* layer = group->second[static_cast<std::size_t>(next)].get();
    next = (next + 1) % static_cast<int>(group->second.size());
    return layer;
}

// `isBoss` must be set before `createGridsCounterBar` and `dropInHud` run, as both choose what to
// show by it.
void LevelScreen::load(int levelNumber) {
    GameContext* context = GameContext::shared();
    isBoss = context->sequenceItemIsBoss(context->levelSequenceItemAtNumber(levelNumber));
}

// Calls after the first do nothing, so it can be called on every move. `finishLevel` saves time
// and advances the level number only once this has run.
void LevelScreen::startLevel() {
    if (isStrated) {
        return;
    }
    isStrated = true;
    stopHelpButton();
    if (!GameContext::shared()->getKidsMode()) {
        timerBar->start();
    }
}

// The popup is created before anything is halted, so a failed creation leaves the level running.
// It is shown only after the walk over this screen's nodes, which therefore does not pause it.
void LevelScreen::pauseLevel() {
    if (isPopupOpened() || isPaused) {
        return;
    }
    PausePopup* popup = PausePopup::create();
    if (popup == nullptr) {
        return;
    }
    isPaused = true;
    timerBar->pause();
    recursivePauseAllTargetsForNode(this);
    popup->didHideCallback = eng::tiedTo(this, [this](LL::Popup*) { resumeAfterPopup(); });
    popup->show(scene(), true);
}

void LevelScreen::showTip() {
    if (isPaused) {
        return;
    }
    TipPopup* popup = TipPopup::create();
    if (popup == nullptr) {
        return;
    }
    isPaused = true;
    timerBar->pause();
    recursivePauseAllTargetsForNode(this);
    // The wobble does not come back when the tip closes, unless the idle callback is still waiting
    // to fire.
    stopHelpButton();
    popup->didHideCallback = eng::tiedTo(this, [this](LL::Popup*) { resumeAfterPopup(); });
    popup->show(scene(), true);
}

void LevelScreen::resumeAfterPopup() {
    isPaused = false;
    timerBar->resume();
    recursiveResumeAllTargetsForNode(this);
}

// The block below takes effect once per level, and only if the level was started. Finishing level
// 7 with 23.5 seconds left stores 23.5 as the progress time, which the next level's bar starts
// from, and makes level 8 current. Without `success` no scene change is scheduled, so the caller
// has to move on itself.
void LevelScreen::finishLevel(bool success, float delay) {
    GameContext* context = GameContext::shared();
    const bool kidsMode = context->getKidsMode();
    if (!isFinished && isStrated) {
        isFinished = true;
        setTouchEnabled(false);
        timerBar->pause();
        if (!kidsMode) {
            context->setProgressTime(timerBar->getCurrentTimePosition());
            context->setCurrentLevelNumber(context->getCurrentLevelNumber() + 1);
        }
    }
    if (!success) {
        return;
    }
    const bool boss = isBoss;
    scheduleOnce(
        [kidsMode, boss](float) {
            if (kidsMode) {
                replaceSceneWithFade(KidsModeScoreScreen::create());
                return;
            }
            replaceSceneWithFade(LoadingScreen::createWithNextScreen(
                boss ? "SelectLevelScreenWithDoneBoss" : "SelectLevelScreenWithDone"));
        },
        delay, kNextLevelKey);
}

void LevelScreen::timeIsOut() {
    GameContext::shared()->playSound("timer_stop", false);
    setTouchEnabled(false);

    const float width = timerBar->getContentSize().width;
    const auto move = [width](float seconds, float share) {
        return eng::MoveBy::create(seconds, eng::Vec2(share * width, 0.0f));
    };
    // The shares add up to zero (0.05 − 0.1 + 0.1 − 0.1 + 0.1 − 0.1 + 0.1 − 0.05), so the bar ends
    // where it began. Keep that sum when changing the shake, or the bar will drift.
    timerBar->runAction(eng::Sequence::create(
        move(0.1f, 0.05f), move(0.05f, -0.1f), move(0.05f, 0.1f), move(0.05f, -0.1f),
        move(0.05f, 0.1f), move(0.05f, -0.1f), move(0.05f, 0.1f), move(0.1f, -0.05f)));

    scheduleOnce([this](float) { offerExtraTime(); }, kEndTimerSeconds, kEndTimerKey);
}

void LevelScreen::offerExtraTime() {
    GoOnPopup* popup = GoOnPopup::create();
    if (popup == nullptr) {
        return;
    }
    // Kept so that `extraTimeOfferHidden` can read the player's answer from the popup.
    goOnPopup = popup;
    popup->setShowAnimationDuration(kGoOnShowSeconds);
    popup->didHideCallback = eng::tiedTo(this, [this](LL::Popup*) { extraTimeOfferHidden(); });
    popup->show(scene(), true);
    GameContext* context = GameContext::shared();
    context->setGoOnPopupCount(context->getGoOnPopupCount() + 1);
}

// The answer is read before the popup is let go. Declining leads to the score screen; accepting
// refills the bar, but touches and the clock, both stopped since time ran out, return only when
// the countdown has closed, or at once if there is no countdown.
void LevelScreen::extraTimeOfferHidden() {
    const bool goOn = goOnPopup != nullptr && goOnPopup->getGoOn();
    goOnPopup = nullptr;
    if (!goOn) {
        LL::FlurryManager::shared()->logEvent("buy_time_popup_dissapear");
        replaceSceneWithFade(ScoreScreen::create());
        return;
    }
    CountdownPopup* countdown = CountdownPopup::create();
    timerBar->setTime(kExtraTimeSeconds, -1.0f);
    if (countdown == nullptr) {
        setTouchEnabled(true);
        timerBar->start();
        return;
    }
    countdown->didHideCallback = eng::tiedTo(this, [this](LL::Popup*) {
        setTouchEnabled(true);
        timerBar->start();
    });
    countdown->show(scene(), true);
}

// Switches the existing listener on or off rather than adding or removing it. Without a listener
// the call has no effect.
void LevelScreen::setTouchEnabled(bool enabled) {
    if (eng::EventListener* listener = getTouchListener()) {
        listener->setEnabled(enabled);
    }
}

// Replaces any earlier bar, and needs `timerBar` as the parent. On failure `checkMarkFrame` is
// cleared as well, so no tick is drawn later.
void LevelScreen::createGridsCounterBar(int count) {
    removeGridsCounterBar();
    eng::SpriteFrameCache* frames = eng::SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile(kTimerSheet);
    eng::SpriteFrame* boxFrame = frames->getSpriteFrameByName("timer_chek_bg.png");
    checkMarkFrame = frames->getSpriteFrameByName("timer_chek.png");
    if (boxFrame == nullptr || count < 1) {
        checkMarkFrame = nullptr;
        return;
    }
    gridsCounterBar = LL::GridNode::createWithRowsAndColumns(1, count);
    if (gridsCounterBar == nullptr) {
        checkMarkFrame = nullptr;
        return;
    }
    const eng::Size box = boxFrame->getOriginalSize();
    gridsCounterBar->setContentSize(eng::Size(static_cast<float>(count) * box.width, box.height));
    for (int i = 0; i < count; ++i) {
        eng::Sprite* sprite = eng::Sprite::createWithSpriteFrame(boxFrame);
        if (sprite == nullptr) {
            continue;
        }
        // This anchor puts the centre of the box one full height above its cell's point. The drop
        // in `dropInHud` moves it down by exactly that height, so the two values belong together.
        sprite->setAnchorPoint(eng::Vec2(0.5f, -0.5f));
        gridsCounterBar->addNode(sprite, 0, i, eng::Vec2(0.5f, 0.5f));
    }
    const eng::Size& barSize = timerBar->getContentSize();
    gridsCounterBar->setAnchorPoint(eng::Vec2(0.5f, 1.0f));
    gridsCounterBar->setPosition(0.5f * barSize.width, 0.08f * barSize.height);
    // The bar is built even when it stays hidden, because kids mode takes the number of grids from
    // its columns.
    gridsCounterBar->setVisible(!GameContext::shared()->getKidsMode() && !isBoss);
    timerBar->addChild(gridsCounterBar);
}

void LevelScreen::removeGridsCounterBar() {
    if (gridsCounterBar == nullptr) {
        return;
    }
    checkMarkFrame = nullptr;
    gridsCounterBar->removeFromParent();
    gridsCounterBar = nullptr;
}

// `index` counts from zero. With three grids, 0 and 1 call `showNext` and 2 finishes the level;
// `delay` matters only for that last one.
void LevelScreen::gridFinished(int index, int count, float delay,
                               const std::function<void()>& showNext) {
    checkGridsCounterBar(index);
    if (index + 1 < count) {
        showNext();
    } else {
        finishLevel(true, delay);
    }
}

void LevelScreen::checkGridsCounterBar(int index) {
    if (gridsCounterBar == nullptr) {
        return;
    }
    GameContext* context = GameContext::shared();
    const int columns = gridsCounterBar->getColumns();
    if (context->getKidsMode()) {
        // Done before the checks below, so progress in kids mode moves on even where no tick is
        // drawn. Finishing the second of four grids sets the bar to 2 out of 4.
        timerBar->setTime(static_cast<float>(columns), static_cast<float>(index + 1));
    }
    if (isBoss || checkMarkFrame == nullptr || index < 0 || index >= columns) {
        return;
    }
    eng::Node* box = gridsCounterBar->nodeAt(0, index);
    if (box == nullptr) {
        return;
    }
    if (!context->getKidsMode()) {
        context->playSound("grid_box_on", false);
    }
    eng::Sprite* tick = eng::Sprite::createWithSpriteFrame(checkMarkFrame.get());
    if (tick == nullptr) {
        return;
    }
    const eng::Size& boxSize = box->getContentSize();
    tick->setPosition(0.5f * boxSize.width, 0.5f * boxSize.height);
    tick->setScale(0.0f);
    box->addChild(tick);
    // The tick grows past its full size, dips below it and settles, in 0.16 + 0.12 + 0.12 = 0.4
    // seconds. A shorter delay before leaving the level would cut this off on the last grid.
    tick->runAction(eng::Sequence::create(
        eng::EaseIn::create(eng::ScaleTo::create(0.16f, 1.2f), 2.0f),
        eng::ScaleTo::create(0.12f, 0.9f), eng::ScaleTo::create(0.12f, 1.0f)));
}

// Scheduled callbacks and actions are run by separate managers, so each node is paused in both.
// Only nodes present at the time of the walk are reached; one added later keeps running.
void LevelScreen::recursivePauseAllTargetsForNode(eng::Node* node) {
    visitDepthFirst(node, [](eng::Node* target) {
        target->getScheduler()->pauseTarget(target);
        target->getActionManager()->pauseTarget(target);
    });
}

void LevelScreen::recursiveResumeAllTargetsForNode(eng::Node* node) {
    visitDepthFirst(node, [](eng::Node* target) {
        target->getScheduler()->resumeTarget(target);
        target->getActionManager()->resumeTarget(target);
    });
}

}  // namespace Bolo
