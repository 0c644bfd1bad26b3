/*
 * Builds and runs the game's home scene: layered landscape, drifting clouds, a breathing frog
 * dressed by rank, menu buttons, badges and a best-score sign. init() assembles the nodes in
 * dependency order and registers two callbacks; entering starts the movements, and the finished
 * transition starts music, popups and sign-in. A tap on the frog starts play, by a route that
 * depends on kids mode and the tutorial state held in GameContext. Kids mode is switched in place
 * by sliding the same nodes on and off screen. A static counter shared by successive screens paces
 * the cross-promotion.
 */
#include "flow/MainScreen.h"

#include <map>
#include <string>
#include <vector>

#include "engine/actions/ActionEase.h"
#include "engine/actions/Animate.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/events/Touch.h"
#include "engine/media/Animation.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/nodes/GafAnimation.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "flow/KidsModeExitPopup.h"
#include "flow/KidsModePopup.h"
#include "flow/Placement.h"
#include "flow/QuitPopup.h"
#include "flow/SelectLevelScreen.h"
#include "flow/SettingsScreen.h"
#include "foundation/LanguageManager.h"
#include "services/CrossPromoManager.h"
#include "services/FlurryManager.h"
#include "services/GameCenterManager.h"
#include "services/LocalNotificationsManager.h"
#include "shell/LabelNode.h"
#include "shell/LoadingScreen.h"
#include "shell/PushButton.h"
#include "shell/SceneChange.h"
#include "shell/ll/FramePattern.h"
#include "shell/ll/ResourceManager.h"
#include "state/CardEnhancerPopup.h"
#include "state/CardsTimer.h"
#include "state/GameContext.h"
#include "state/RankBar.h"

namespace Bolo {

namespace {

constexpr eng::Color4B kSkyColour{156, 237, 255, 255};
constexpr eng::Color3B kSignTextColour{114, 75, 38};
constexpr int kSkyZ = -10;
constexpr int kCloudsZ = 3;
constexpr int kMiddleZ = 2;
constexpr int kFrontZ = 3;
constexpr int kLogoZ = 5;
// Counts among the children of the front landscape, where it lifts the sign's grass and the kids
// animation above the frog's parts at 1 to 9.
constexpr int kInFrontZ = 100500;
constexpr int kCloudCount = 5;
constexpr float kButtonMargin = 0.01f;
// Has to lie kKidsMoveShare below kButtonMargin: switchToKidsMode slides the buttons by that
// share, while placeForKidsMode sets them here directly, and both must end in the same places.
constexpr float kHiddenButtonY = -0.34f;
constexpr float kFadeSeconds = 0.4f;
constexpr float kBreathSeconds = 0.9f;
constexpr int kCardMissionType = 2;
constexpr int kBestScoreMissionType = 5;
constexpr int kRankMissionType = 6;
constexpr int kEnhancedCardMissionType = 7;
constexpr const char* kLoginSource = "automatic";

// lrand48 yields 0 to 2147483647, so the quotient runs from 0 to 1 with both ends included.
double randomUnit() {
    return static_cast<double>(lrand48()) / 2147483647.0;
}

float randomBetween(float low, float high) {
    return low + (high - low) * static_cast<float>(randomUnit());
}

std::string localized(const char* key) {
    return LL::LanguageManager::shared()->localizedString(key);
}

using placement::at;

// Gives callers a sprite to position, animate and parent even when the frame is missing, which is
// why they use the result without a check.
eng::Sprite* addSprite(eng::Node* parent, const std::string& frame, eng::Vec2 position, int z,
                       int tag = eng::Node::kInvalidTag) {
    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(frame);
    if (sprite == nullptr) {
        // The sprite-frame cache has named the missing frame; the screen works without it.
        sprite = eng::Sprite::create();
    }
    sprite->setPosition(position);
    parent->addChild(sprite, z, tag);
    return sprite;
}

LabelNode* addLabel(eng::Node* parent, const std::string& text, eng::Vec2 position, float scale,
                    eng::Color3B colour) {
    LabelNode* label = LabelNode::create(text);
    if (label == nullptr) {
        return nullptr;
    }
    label->setScale(scale);
    label->setColor(colour);
    label->setPosition(position);
    parent->addChild(label);
    return label;
}

// When the pattern cannot be formatted the pattern itself is returned; addSprite then finds no
// such frame and uses an empty sprite.
std::string numbered(const char* pattern, int number) {
    return LL::formatFramePattern(pattern, number).value_or(pattern);
}

// Breathing: a slight squash while rising, then back, forever.
eng::Action* breathing(float scaleX, float scaleY, float rise) {
    // Each half scales and moves at once for 0.9 s. The second half undoes the rise of the first
    // and returns the scale to 1, so a cycle of 1.8 s ends where it began and repetition causes no
    // drift.
    return eng::RepeatForever::create(eng::Sequence::create(
        eng::Spawn::create(eng::ScaleTo::create(kBreathSeconds, scaleX, scaleY),
                           eng::MoveBy::create(kBreathSeconds, eng::Vec2(0.0f, rise))),
        eng::Spawn::create(eng::ScaleTo::create(kBreathSeconds, 1.0f, 1.0f),
                           eng::MoveBy::create(kBreathSeconds, eng::Vec2(0.0f, -rise)))));
}

// Sum over the cards of 2^(level - 1), only of levels above `aboveLevel`.
int cardWeight(int aboveLevel) {
    // Cards of levels 1, 3 and 3 weigh 1 + 4 + 4 = 9 above level 0, and 8 above level 1, where the
    // first card drops out. The bounds on the level keep the shift between 0 and 29 places, within
    // a positive int.
    int sum = 0;
    for (const Card& card : GameContext::shared()->getCollectedCardsVector()) {
        const int level = card.getCardLevel();
        if (level > aboveLevel && level >= 1 && level < 31) {
            sum += 1 << (level - 1);
        }
    }
    return sum;
}

// Independent of any screen: a sign-in may answer after the player has left it.
void settleSignIn(LL::GameCenterManager* manager, bool failed) {
    // An answer that comes during teardown must not bring the context back.
    if (!GameContext::hasShared()) {
        return;
    }
    GameContext* context = GameContext::shared();
    const int best = context->getBestScore();
    if (!failed) {
        LL::FlurryManager::shared()->logEvent("PGS login success", {{"source", kLoginSource}});
        // A best score of zero is not worth an entry on the leaderboard, so only a positive one is
        // sent.
        if (best > 0 && manager != nullptr) {
            manager->sendScore(best, GameContext::kMainLeaderboardId);
        }
    }
    // From here on the steps run after a failed sign-in as well: the missions follow the profile,
    // not the game service.
    context->setProgressToMission(kBestScoreMissionType, best, true);
    context->setProgressToMission(kRankMissionType, context->getRank(), true);
    const int allCards = cardWeight(0);
    // The progress is added, not set, so it is seeded only while the mission stands at zero.
    // Without that test each later sign-in would count the same cards again.
    if (context->getMissionProgress(kCardMissionType) == 0 && allCards > 0) {
        context->addProgressToMission(kCardMissionType, allCards, true);
    }
    // Above level 1 only cards that have been raised at least once have any weight, so a
    // collection of level 1 cards leaves this mission untouched.
    const int enhancedCards = cardWeight(1);
    if (context->getMissionProgress(kEnhancedCardMissionType) == 0 && enhancedCards > 0) {
        context->addProgressToMission(kEnhancedCardMissionType, enhancedCards, true);
    }
}

}  // namespace

// Starts one below zero because init() counts up before anything reads it: the first screen of a
// run sees 0.
int MainScreen::mainScreenEnteredCounter = -1;

MainScreen::MainScreen() = default;

MainScreen::~MainScreen() = default;

MainScreen* MainScreen::create() {
    return eng::createObject<MainScreen>();
}

bool MainScreen::init() {
    incrementEnterCounter();
    GameContext* context = GameContext::shared();
    // Read before the flag is cleared below; onArrival needs the old value to choose between
    // asking for a sign-in and settling with the present state.
    isFirstLaunch_ = context->getFirstGameLaunch();

    eng::SpriteFrameCache* frames = eng::SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile(kBackgroundSheet);
    if (!initWithBackgroundFileName("main_screen_bg_1.png")) {
        return false;
    }
    // Written once: each write flushes the profile to disk, and every way home builds a screen.
    if (isFirstLaunch_) {
        // Comes after the background has loaded, so an init that fails there leaves the first
        // launch still to be had.
        context->setFirstGameLaunch(false);
    }
    frames->addSpriteFramesWithFile(kScreenSheet);
    frames->addSpriteFramesWithFile(kButtonsSheet);
    frames->addSpriteFramesWithFile(kKidsModeSheet);
    getTouchListener()->setEnabled(true);

    // A tutorial interrupted in state 1 starts over with an emptied collection and a type 0 card
    // in upgrade. The state itself stays 1 here, so that a tap on the frog can still lead to
    // resumeTutorial.
    if (context->getTutorialState() == 1) {
        context->clearCollectedCards();
        context->startUpgradeCard(Card::createWithType(0), 0);
    }

    // The order matters: the frog, the signs and the kids animation hang on the front landscape,
    // the tap sign is placed from the frog's body, and the missions counter and the cards timer
    // need the buttons.
    buildSky();
    buildClouds();
    buildLandscape();
    buildButtons();
    buildMissionsCounter();
    buildLogo();
    buildFrog();
    buildTapSign();
    buildBestScoreSign();

    setOnEnterCallback([this] { onEntrance(); });
    setOnEnterTransitionDidFinishCallback([this] { onArrival(); });

    buildKidsAnimation();
    cardsTimer_->makeCardTimer(true);
    buildRankBar();
    schedule([this](float dt) { updateGafFrame(dt); }, 0.01f, kGafFrameKey);
    return true;
}

// ---- Building -------------------------------------------------------------------------------

void MainScreen::buildSky() {
    const eng::Size& size = getContentSize();
    addChild(eng::ColorLayer::create(kSkyColour, size.width, size.height), kSkyZ);
}

void MainScreen::buildClouds() {
    const eng::Size& size = getContentSize();
    for (int cloud = 0; cloud < kCloudCount; ++cloud) {
        // The remainder is 0 to 3, so the picture is one of numbers 1 to 4.
        const int picture = 1 + static_cast<int>(lrand48() % 4);
        const float x = size.width * randomBetween(-0.2f, 0.8f);
        const float y = size.height * randomBetween(0.8f, 1.0f);
        eng::Sprite* sprite =
            addSprite(this, numbered("main_screen_sky_%i.png", picture), eng::Vec2(x, y), kCloudsZ);
        sprite->setAnchorPoint(eng::Vec2(0.0f, 1.0f));
        const float width = sprite->getContentSize().width;
        // Time for one step of a tenth of the cloud's own width. A cloud 200 wide moves 20 in 1.5
        // to 3 s, so wide clouds tend to drift faster than narrow ones.
        const float seconds = randomBetween(1.5f, 3.0f);
        // The cloud drifts right; once past the right edge it comes back from the left.
        sprite->runAction(eng::RepeatForever::create(eng::Sequence::create(
            eng::MoveBy::create(seconds, eng::Vec2(0.1f * width, 0.0f)),
            eng::CallFunc::create([sprite, size, width] {
                // The position is the cloud's upper left corner. On a screen 1000 wide a cloud at
                // 960 is sent back, one at 940 drifts on; it restarts a full width left of the
                // screen, wholly out of sight, at a new height.
                if (sprite->getPositionX() + 50.0f > size.width) {
                    sprite->setPosition(-width, size.height * randomBetween(0.8f, 1.0f));
                }
            }))));
    }
}

void MainScreen::buildLandscape() {
    const eng::Size& size = getContentSize();
    if (eng::Sprite* background = getBgSprite()) {
        background->setPosition(size.width * 0.5f, size.height * 0.43f);
    }
    // The three layers start at 0.43, 0.41 and 0.39 of the height and rise to 0.5 in the same
    // time. The front one therefore travels farthest, 0.11 against 0.07 for the back, which gives
    // the rise its depth.
    bgMiddle_ = addSprite(this, "main_screen_bg_2.png", at(this, 0.5f, 0.41f), kMiddleZ);
    bgFront_ = addSprite(this, "main_screen_bg_3.png", at(this, 0.5f, 0.39f), kFrontZ);
    // On the run's first visit the flag is still false and onEntrance starts the rise instead.
    // Exactly one of the two does so, or the layers would get two competing moves.
    if (GameContext::shared()->isMainMenuOpened) {
        scheduleOnce([this](float) { riseLandscape(); }, kRiseDelaySeconds, kRiseKey);
    }
}

void MainScreen::riseLandscape() {
    const eng::Vec2 risen = at(this, 0.5f, 0.5f);
    for (eng::Node* layer :
         {static_cast<eng::Node*>(getBgSprite()), static_cast<eng::Node*>(bgMiddle_),
          static_cast<eng::Node*>(bgFront_)}) {
        if (layer != nullptr) {
            layer->runAction(
                eng::EaseQuadraticOut::create(eng::MoveTo::create(kRiseSeconds, risen)));
        }
    }
}

void MainScreen::buildButtons() {
    eng::Layer* ui = getUILayer();
    const bool kidsMode = GameContext::shared()->getKidsMode();
    // Takes the click handler by value and moves it into the listener, which outlives this
    // function; the click's sender is dropped because no handler here needs it.
    const auto make = [ui](const char* frame, eng::Vec2 anchor, std::function<void()> click) {
        PushButton* button = PushButton::create(frame);
        button->setAnchorPoint(anchor);
        button->addClickEventListener([click = std::move(click)](eng::Ref*) { click(); });
        ui->addChild(button);
        return button;
    };
    homeButton_ =
        make("home_button.png", eng::Vec2(0.0f, 0.0f), [this] { openKidsModeExitPopup(); });
    settingsButton_ =
        make("main_screen_settings_button.png", eng::Vec2(0.0f, 0.0f), [this] { openSettings(); });
    cardsButton_ = make("cards_button.png", eng::Vec2(1.0f, 0.0f), [this] { openCardEnhancer(); });
    missionsButton_ =
        make("missions_button.png", eng::Vec2(1.0f, 0.0f), [this] { openMissions(); });
    kidsButton_ =
        make("kids_mode_button.png", eng::Vec2(0.0f, 0.0f), [this] { openKidsModePopup(); });
    // Needs all five buttons to exist, since two of them are placed by their neighbours' position
    // and size.
    placeForKidsMode(kidsMode);
    cardsTimer_ = std::make_unique<CardsTimer>(this, cardsButton_);
}

// The buttons' places in one layout; the missions and kids buttons sit beside their
// neighbours.
void MainScreen::placeForKidsMode(bool on) {
    eng::Layer* ui = getUILayer();
    const float shown = kButtonMargin;
    homeButton_->setPosition(at(ui, kButtonMargin, on ? shown : kHiddenButtonY));
    settingsButton_->setPosition(at(ui, kButtonMargin, on ? kHiddenButtonY : shown));
    cardsButton_->setPosition(at(ui, 1.0f - kButtonMargin, on ? kHiddenButtonY : shown));
    const float margin = ui->getContentSize().width * kButtonMargin;
    // Anchored at the lower right: on a layer 1000 wide with a cards button 100 wide, that button
    // ends at 990 and this one at 990 - 100 - 10 = 880. Sharing the neighbour's y hides and shows
    // the two together.
    missionsButton_->setPosition(
        cardsButton_->getPositionX() - cardsButton_->getContentSize().width - margin,
        cardsButton_->getPositionY());
    // The mirror image on the left: the settings button starts at 10, so with a width of 100 this
    // one starts at 10 + 100 + 10 = 120.
    kidsButton_->setPosition(
        settingsButton_->getPositionX() + settingsButton_->getContentSize().width + margin,
        settingsButton_->getPositionY());
}

void MainScreen::buildMissionsCounter() {
    // Missions already waiting get their counter at once and without the growing effect. Otherwise
    // a check each second waits for the first claimable one and ends itself after adding the
    // counter.
    if (GameContext::shared()->missionsToClaimCount() > 0) {
        addMissionsCounter(false);
        return;
    }
    schedule(
        [this](float) {
            // The counter is a child of this node, and its name is what shows that one is already
            // there, so no second counter is put on top.
            eng::Node* look = missionsButton_->getClickedNode();
            if (GameContext::shared()->missionsToClaimCount() > 0 && look != nullptr &&
                look->getChildByName(kMissionsCounterName) == nullptr) {
                addMissionsCounter(true);
                unschedule(kMissionsCounterKey);
            }
        },
        1.0f, kMissionsCounterKey);
}

void MainScreen::addMissionsCounter(bool growing) {
    eng::Node* look = missionsButton_->getClickedNode();
    if (look == nullptr) {
        return;
    }
    eng::Sprite* counter = eng::Sprite::createWithSpriteFrameName("missions_counter.png");
    if (counter == nullptr) {
        return;
    }
    counter->setName(kMissionsCounterName);
    counter->setPosition(at(look, 0.95f, 0.9f));
    look->addChild(counter);
    // Two short swells to 1.1 after each pause of 2 s.
    counter->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::DelayTime::create(2.0f), eng::ScaleTo::create(0.2f, 1.1f),
                              eng::ScaleTo::create(0.2f, 1.0f), eng::ScaleTo::create(0.2f, 1.1f),
                              eng::ScaleTo::create(0.2f, 1.0f))));
    if (growing) {
        // Growing takes 0.3 s and is over before the pulse's first pause of 2 s ends, so the two
        // actions do not set the scale at the same time.
        counter->setScale(0.0f);
        counter->runAction(eng::EaseBackOut::create(eng::ScaleTo::create(0.3f, 1.0f)));
    }
}

void MainScreen::buildLogo() {
    // Hung by its upper edge at 0.97 of the height, so the logo's size only affects how far down
    // it reaches.
    logoSprite_ = addSprite(this, "main_screen_logo.png", at(this, 0.5f, 0.97f), kLogoZ);
    logoSprite_->setAnchorPoint(eng::Vec2(0.5f, 1.0f));
}

void MainScreen::buildFrog() {
    // The shirt and shoes frames come from this sheet, so it is registered before the parts are
    // created.
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kClothesSheet);
    const int rank = GameContext::shared()->getRank();
    struct Part {
        std::string frame;
        int tag;
        int z;
        eng::Sprite** member;
    };
    eng::Sprite* backPaw = nullptr;
    eng::Sprite* backPaws = nullptr;
    eng::Sprite* frontPaw = nullptr;
    // Frame, tag, z and the pointer to fill. Rank 3 picks tshirt_3.png and shoes_3.png. The paws
    // go to local pointers because nothing touches them after this method; the others are animated
    // later or offered as members.
    const Part parts[] = {
        {"main_screen_frog_shadow.png", 1, 1, &frogShadow_},
        {"main_screen_frog_back_paw.png", 2, 2, &backPaw},
        {"main_screen_frog_body.png", 3, 5, &frogBody_},
        {"main_screen_frog_back_paws.png", 4, 6, &backPaws},
        {numbered("tshirt_%i.png", rank), 5, 7, &tshirtSprite_},
        {"main_screen_frog_front_paw.png", 6, 8, &frontPaw},
        {numbered("shoes_%i.png", rank), 7, 9, &shoesSprite_},
    };
    const eng::Vec2 place = at(bgFront_, 0.5f, 0.49f);
    for (const Part& part : parts) {
        eng::Sprite* sprite = addSprite(bgFront_, part.frame, place, part.z, part.tag);
        sprite->setAnchorPoint(eng::Vec2(0.1f, 0.4f));
        *part.member = sprite;
    }

    // A child of the body, so the eyes follow its breathing without an action of their own for
    // that.
    frogBlink_ =
        addSprite(frogBody_, "main_screen_frog_blink_0001.png", at(frogBody_, 0.5f, 0.5f), 4);
    blinkAnimation_ = LL::ResourceManager::shared()->animationWithPattern(
        "main_screen_frog_blink_%.4i.png", 1.0f / 30.0f, 1, -1);

    const eng::Size& body = frogBody_->getContentSize();
    // The whole frog moves by one offset, which keeps the parts aligned: a body of 200 by 300
    // gives 76 to the left and 30 down. Parts are found by tag, so a new part needs a tag within
    // the loop's range or it stays behind.
    const eng::Vec2 shift(-0.38f * body.width, -0.1f * body.height);
    for (int tag = kFrogFirstTag; tag <= kFrogLastTag; ++tag) {
        if (eng::Node* part = bgFront_->getChildByTag(tag)) {
            part->setPosition(part->getPosition() + shift);
        }
    }
}

void MainScreen::buildTapSign() {
    const eng::Size& body = frogBody_->getContentSize();
    // Lower on the body on screens under 600 high: on a body 300 high the point is at 180 instead
    // of 210.
    const float share =
        LL::ResourceManager::shared()->getScreenSize().height < 600.0f ? 0.6f : 0.7f;
    const eng::Vec2 onBody(0.11f * body.width, share * body.height);
    // Goes through world space because the point is given in the body's coordinates and the sign
    // belongs to the front landscape. This has to follow the frog's shift in buildFrog. As a
    // sibling at z 0 the sign stays behind the frog and does not breathe with it.
    const eng::Vec2 place = bgFront_->convertToNodeSpace(frogBody_->convertToWorldSpace(onBody));
    eng::Sprite* sign = addSprite(bgFront_, "main_screen_tap_to_start.png", place, 0);
    addLabel(sign, localized("tap to start"), at(sign, 0.5f, 0.5f), 0.25f, kSignTextColour)
        ->setLineHeight(getContentSize().height * 0.16f);
}

void MainScreen::buildBestScoreSign() {
    bestScoreSign_ =
        addSprite(bgFront_, "main_screen_best_score_bg.png", at(bgFront_, 0.71f, 0.533f), 0);
    bestScoreSign_->setAnchorPoint(eng::Vec2(0.5f, 0.0f));
    // Shown when it falls in dropBestScoreSign, or on leaving kids mode.
    bestScoreSign_->setVisible(false);
    addLabel(bestScoreSign_, localized("best score"), at(bestScoreSign_, 0.5f, 0.85f), 0.3f,
             kSignTextColour);
    bestScoreLabel_ =
        addLabel(bestScoreSign_, std::to_string(GameContext::shared()->getBestScore()),
                 at(bestScoreSign_, 0.5f, 0.53f), 0.4f, kSignTextColour);
    // The grass is placed from the sign's position before the fall. It is a sibling, not a child,
    // so it stays still while the sign drops behind it and swings.
    const eng::Vec2 sign = bestScoreSign_->getPosition();
    addSprite(bgFront_, "main_screen_best_score_front_grass.png",
              eng::Vec2(sign.x, sign.y - 0.65f * bestScoreSign_->getContentSize().height),
              kInFrontZ);
}

void MainScreen::buildKidsAnimation() {
    kidsAnimation_ = eng::GafAnimation::create(kKidsAnimationFile);
    if (kidsAnimation_ == nullptr) {
        return;
    }
    kidsAnimation_->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    kidsAnimation_->setPosition(at(bgFront_, 0.5f, 0.5f));
    bgFront_->addChild(kidsAnimation_.get(), kInFrontZ);
    // Prepared even outside kids mode, only hidden and not started, so that switchToKidsMode can
    // show it at once.
    kidsAnimation_->setSequence("start", false);
    const bool kidsMode = GameContext::shared()->getKidsMode();
    kidsAnimation_->setVisible(kidsMode);
    if (kidsMode) {
        kidsAnimation_->start();
    }
}

void MainScreen::buildRankBar() {
    rankBar_ = RankBar::create();
    if (rankBar_ == nullptr) {
        return;
    }
    eng::Layer* ui = getUILayer();
    rankBar_->setAnchorPoint(eng::Vec2(0.5f, 0.0f));
    // In kids mode the bar starts lowered by the same share that switchToKidsMode slides it by, so
    // leaving the mode brings it up to 0.015 of the height.
    const float lowered = GameContext::shared()->getKidsMode() ? kKidsMoveShare : 0.0f;
    rankBar_->setPosition(at(ui, 0.5f, 0.015f - lowered));
    ui->addChild(rankBar_);
    rankBar_->updateProgressTimer();
    rankBar_->updateLabels();
    rankBar_->setOnEnterTransitionDidFinishCallback([this] {
        rankBar_->updateRankValue(false, 0);
        if (!needShowCrossPromo()) {
            return;
        }
        // A popup takes precedence, and the visit is uncounted so that the promotion is put off,
        // not lost: at count 4 the counter falls to 3 and the next main screen reaches 4 again.
        if (isPopupOpened()) {
            decrementEnterCounter();
        } else {
            LL::CrossPromoManager::shared()->show();
        }
    });
}

// ---- Entrance and arrival -----------------------------------------------------------------

void MainScreen::onEntrance() {
    GameContext* context = GameContext::shared();
    // The landscape of a screen built before the flag was set rises now; later screens have
    // scheduled their own rise in buildLandscape.
    if (!context->isMainMenuOpened) {
        context->isMainMenuOpened = true;
        riseLandscape();
    }
    dropBestScoreSign();
    frogRunAnimation();
}

void MainScreen::dropBestScoreSign() {
    // Negative, so downwards, and measured by the landscape's width.
    const float drop = -0.105f * bgFront_->getContentSize().width;
    eng::Sprite* sign = bestScoreSign_;
    sign->runAction(eng::Sequence::create(
        eng::DelayTime::create(0.5f), eng::CallFunc::create([sign] {
            // Asked when the fall begins, not when it is queued. In kids mode the sign still
            // falls, unseen and silent, so that it is already in its final place when
            // switchToKidsMode(false) makes it visible.
            if (!GameContext::shared()->getKidsMode()) {
                sign->setVisible(true);
                GameContext::shared()->playSound("best_score_fall", false);
            }
        }),
        eng::EaseCubicIn::create(eng::MoveBy::create(0.2f, eng::Vec2(0.0f, drop))),
        eng::RotateBy::create(0.1f, -5.0f), eng::RotateBy::create(0.1f, 7.0f),
        eng::RotateBy::create(0.1f, -5.0f), eng::RotateTo::create(0.1f, 0.0f)));
}

void MainScreen::frogRunAnimation() {
    if (blinkAnimation_ != nullptr) {
        frogBlink_->runAction(
            eng::RepeatForever::create(eng::Animate::create(blinkAnimation_.get())));
    }
    const float width = frogBody_->getContentSize().width;
    // Shirt, body and shadow share one period and stay in step. The shirt rises less than the
    // body, 0.003 against 0.005 of its width, and the shadow only widens, because it lies on the
    // ground.
    tshirtSprite_->runAction(breathing(1.01f, 0.99f, 0.003f * width));
    frogBody_->runAction(breathing(1.01f, 0.99f, 0.005f * width));
    frogShadow_->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::ScaleTo::create(kBreathSeconds, 1.03f, 1.0f),
                              eng::ScaleTo::create(kBreathSeconds, 1.0f, 1.0f))));
}

void MainScreen::onArrival() {
    GameContext* context = GameContext::shared();
    // The arrival's counters and mission progress go to the profile in one write.
    const ProfileWriteBatch batch(context);
    context->playMenuMusic();
    LL::LocalNotificationsManager* notifications = LL::LocalNotificationsManager::shared();
    notifications->registerUserNotifications();
    notifications->resetBadgeCount();
    showDailyRewardPopup();
    showKidsModeTip();
    if (!hasAndroidCard()) {
        showAndroidCardPopup();
    }
    // Must be read before the flag is cleared at the end, as must the test in the sign-in branch
    // below.
    if (isFirstAppearance_) {
        context->resendMissionsProgress();
    }
    LL::GameCenterManager* services = LL::GameCenterManager::shared();
    if (isFirstLaunch_) {
        LL::FlurryManager::shared()->logEvent("PGS login attempt", {{"source", kLoginSource}});
        // The callback is a free function that holds no screen, since the answer may come after
        // this one is gone.
        services->authenticate(settleSignIn);
    } else if (isFirstAppearance_) {
        // Later launches do not ask again: the missions are settled with whatever sign-in state
        // there is now.
        onLoggedIn(services, !services->isAuthenticated());
    }
    isFirstAppearance_ = false;
}

void MainScreen::onLoggedIn(LL::GameCenterManager* manager, bool failed) {
    settleSignIn(manager, failed);
}

// ---- Cross-promotion pacing ---------------------------------------------------------------

void MainScreen::incrementEnterCounter() {
    // Runs 0, 1, 2 up to 9 and then repeats 7, 8, 9, so the count stays bounded while
    // needShowCrossPromo keeps its rhythm of three.
    mainScreenEnteredCounter = mainScreenEnteredCounter == 9 ? 7 : mainScreenEnteredCounter + 1;
}

void MainScreen::decrementEnterCounter() {
    --mainScreenEnteredCounter;
}

bool MainScreen::needShowCrossPromo() {
    if (GameContext::shared()->getKidsMode()) {
        return false;
    }
    // The first screen has count 0, so the promotion is due on the second, fifth and eighth, and
    // on each third one after that, as 9 wraps to 7.
    return mainScreenEnteredCounter == 1 || mainScreenEnteredCounter == 4 ||
           mainScreenEnteredCounter == 7;
}

// ---- Input --------------------------------------------------------------------------------

void MainScreen::update(float /*dt*/) {
    cardsTimer_->updateCardTimer();
}

bool MainScreen::onTouchBegan(eng::Touch* /*touch*/, eng::Event* /*event*/) {
    return true;
}

void MainScreen::onTouchEnded(eng::Touch* touch, eng::Event* /*event*/) {
    if (isFrogTapped_) {
        return;
    }
    // The body's bounding box is in its parent's coordinates, so the touch is converted to the
    // front landscape's space before the test.
    const eng::Vec2 point = bgFront_->convertToNodeSpace(touch->getLocation());
    if (!frogBody_->getBoundingBox().containsPoint(point)) {
        return;
    }
    // Set before anything starts, so further taps during the fade cannot begin a second scene
    // change.
    isFrogTapped_ = true;
    GameContext* context = GameContext::shared();
    LL::FlurryManager::shared()->logEvent("main screen frog tap");
    // Stopping comes first, or it would cut off the tap's own sound.
    context->stopAllSounds();
    context->playSound("main_screen_frog_tap", false);
    startFromFrog();
    context->playGameMusic();
}

void MainScreen::startFromFrog() {
    GameContext* context = GameContext::shared();
    // Kids mode is tested first and so wins over an unfinished tutorial.
    if (context->getKidsMode()) {
        replaceSceneWithFade(LoadingScreen::createWithNextScreen("KidsModeLevelsScreen"));
    } else if (context->getTutorialState() != 1) {
        replaceSceneWithFade(LoadingScreen::createWithNextScreen("SelectLevelScreen"));
    } else {
        resumeTutorial();
    }
}

// An interrupted card tutorial starts again at the first boss of the run, where the first
// prize box comes.
void MainScreen::resumeTutorial() {
    GameContext* context = GameContext::shared();
    const eng::ValueVector& sequence = context->levelsSequence();
    // Stays 0 when the sequence has no boss, which leads to level 1.
    int firstBoss = 0;
    for (std::size_t slot = 0; slot < sequence.size(); ++slot) {
        if (GameContext::sequenceItemIsBoss(sequence[slot].asValueMap())) {
            firstBoss = static_cast<int>(slot);
            break;
        }
    }
    // Slots count from 0 and level numbers from 1: a first boss in slot 9 gives level 10.
    context->setCurrentLevelNumber(firstBoss + 1);
    // Leaving state 1 keeps the next main screen's init from clearing the cards again. The context
    // is set up in full before the next screen is created.
    context->setTutorialState(0);
    context->clearCollectedCards();
    context->startUpgradeCard(Card::createWithType(0), 0);
    replaceSceneWithFade(SelectLevelScreen::createWithDoneBoss());
}

void MainScreen::backKeyHandler() {
    if (QuitPopup* popup = QuitPopup::create()) {
        popup->show(eng::Director::getInstance()->getRunningScene(), true);
    }
}

void MainScreen::openSettings() {
    LL::FlurryManager::shared()->logEvent("main screen settings tap");
    replaceSceneWithFade(SettingsScreen::create());
}

void MainScreen::openCardEnhancer() {
    // An enhancer already in the scene makes a second tap do nothing.
    if (scene()->getChildByTag(LL::ScreenLayer::kCardEnhancerTag) != nullptr) {
        return;
    }
    LL::FlurryManager::shared()->logEvent("main_screen_cards_button_tap");
    // An enhancer that cannot be built leaves the badge and the scene as they are.
    CardEnhancerPopup* popup = CardEnhancerPopup::create();
    if (popup == nullptr) {
        return;
    }
    // Switched off only once the popup exists, because the matching switch back on hangs on that
    // popup's hiding.
    cardsTimer_->makeCardTimer(false);
    popup->didHideCallback =
        eng::tiedTo(this, [this](LL::Popup*) { cardsTimer_->makeCardTimer(true); });
    popup->show(scene(), true);
}

void MainScreen::openMissions() {
    gotoMissionsScreen();
}

void MainScreen::openKidsModePopup() {
    if (KidsModePopup* popup = KidsModePopup::create()) {
        // KidsModePopupFrame::close drops this callback before hiding, so dismissing the popup
        // does not switch the mode.
        popup->willHideCallback = eng::tiedTo(this, [this](LL::Popup*) { switchToKidsMode(true); });
        popup->show(scene(), true);
    }
}

void MainScreen::openKidsModeExitPopup() {
    if (KidsModeExitPopup* popup = KidsModeExitPopup::create()) {
        popup->willHideCallback = eng::tiedTo(this, [this](LL::Popup*) {
            // Logged inside the callback, so only a confirmed exit is counted and not the mere
            // opening of the popup.
            LL::FlurryManager::shared()->logEvent("kids_mode_back_to_normal_game_OK");
            switchToKidsMode(false);
        });
        popup->show(scene(), true);
    }
}

// ---- Kids mode ----------------------------------------------------------------------------

void MainScreen::switchToKidsMode(bool on) {
    GameContext::shared()->setKidsMode(on);
    // The moves are relative and start from wherever the nodes stand, so calls must alternate
    // between on and off; a repeated value would push the nodes a second step the same way.
    const float move = getUILayer()->getContentSize().height * kKidsMoveShare;
    const auto moveBy = [](float dy) {
        return eng::MoveBy::create(kKidsMoveSeconds, eng::Vec2(0.0f, dy));
    };
    eng::Node* header[] = {getButtonEnergy(), getGemsHolder()};
    std::vector<eng::Node*> others = {settingsButton_, cardsButton_, missionsButton_, kidsButton_};
    if (rankBar_ != nullptr) {
        others.push_back(rankBar_);
    }
    // What leaves goes first: the header up, the other nodes down. The home button waits
    // kKidsMoveSeconds, until they are gone, and then rises into the corner that the settings
    // button has vacated.
    if (on) {
        if (kidsAnimation_ != nullptr) {
            kidsAnimation_->setVisible(true);
            kidsAnimation_->start();
        }
        bestScoreSign_->setVisible(false);
        for (eng::Node* node : header) {
            node->runAction(eng::EaseBackIn::create(moveBy(move)));
        }
        for (eng::Node* node : others) {
            node->runAction(eng::EaseBackIn::create(moveBy(-move)));
        }
        homeButton_->runAction(eng::Sequence::create(eng::DelayTime::create(kKidsMoveSeconds),
                                                     eng::EaseBackOut::create(moveBy(move))));
        return;
    }
    if (kidsAnimation_ != nullptr) {
        kidsAnimation_->setVisible(false);
    }
    bestScoreSign_->setVisible(true);
    // The reverse order: the home button sinks first, and the header and the other buttons return
    // after the same delay with the opposite moves.
    homeButton_->runAction(eng::EaseBackIn::create(moveBy(-move)));
    for (eng::Node* node : header) {
        node->runAction(eng::Sequence::create(eng::DelayTime::create(kKidsMoveSeconds),
                                              eng::EaseBackOut::create(moveBy(-move))));
    }
    for (eng::Node* node : others) {
        node->runAction(eng::Sequence::create(eng::DelayTime::create(kKidsMoveSeconds),
                                              eng::EaseBackOut::create(moveBy(move))));
    }
}

void MainScreen::updateGafFrame(float /*dt*/) {
    if (isToysFallPlayed_ || kidsAnimation_ == nullptr) {
        return;
    }
    // The sound belongs to one frame of the animation, so a poll compares the index. An animation
    // that is hidden and never started is not playing and keeps the poll waiting until kids mode
    // is switched on.
    if (!kidsAnimation_->isFinished() && kidsAnimation_->isPlaying() &&
        kidsAnimation_->getCurrentFrameIndex() == kToysLandingFrame) {
        // The sound plays once for each screen: the flag and the unscheduling hold even if the
        // animation is started again later.
        isToysFallPlayed_ = true;
        unschedule(kGafFrameKey);
        GameContext::shared()->playSound("toys_fall", false);
    }
}

}  // namespace Bolo
