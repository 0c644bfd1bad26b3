/*
 * Shows the result of a run and pays it out. init() works out the score and reports it before
 * building the picture; after the transition a chain of actions on bonusLabel_ counts the parts
 * up, then the rank bar appears and settleRank() puts the points onto the rank, with a popup and
 * rewards when a rank is reached. A touch jumps over the counting, and leave() completes what has
 * not happened yet. The flags rankSettled_, rankPopupPending_ and rewardsPending_ tell these paths
 * what is still owed, so that points and rewards are not given twice.
 */
#include "flow/ScoreScreen.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/actions/ActionEase.h"
#include "engine/actions/Animate.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Hide.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/media/Image.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/nodes/GafAnimation.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "flow/MainScreen.h"
#include "flow/Placement.h"
#include "foundation/LanguageManager.h"
#include "foundation/Utilities.h"
#include "services/CrossPromoManager.h"
#include "services/FlurryManager.h"
#include "services/GameCenterManager.h"
#include "services/ParseManager.h"
#include "shell/LabelNode.h"
#include "shell/PushButton.h"
#include "shell/SceneChange.h"
#include "shell/TextFormat.h"
#include "shell/WaitingPopup.h"
#include "shell/ll/ResourceManager.h"
#include "state/GameContext.h"
#include "state/Player.h"
#include "state/RankBar.h"
#include "state/RankPopup.h"

namespace Bolo {

namespace {

constexpr eng::Color3B kTextColour{233, 206, 154};
constexpr eng::Color3B kBadgeTextColour{114, 75, 38};
constexpr eng::Color3B kMyNameColour{30, 150, 100};
constexpr int kScoreMissionType = 5;
constexpr int kRankMissionType = 6;
// From this rank on, filling the bar leads to the top instead of to another rank. settleRank()
// compares it with the rank held before the points are added.
constexpr int kTopRankFrom = 14;
// A z-order far above the small ones used elsewhere here, so that the badge and the part effects
// are drawn over their siblings.
constexpr int kOnTop = 100500;
constexpr float kTickSeconds = 1.0f / 60.0f;
constexpr float kPartPauseSeconds = 0.5f;
constexpr float kBonusSwitchSeconds = 0.3f;
constexpr float kBonusPeak = 1.2f;
constexpr float kHeaderStepSeconds = 1.0f / 15.0f;
constexpr const char* kEffect = "score_screen_effect.gaf";
constexpr const char* kStar = "score_screen_anim_gaf.gaf";
constexpr eng::Vec2 kAnimationAnchor{0.49f, 0.33f};
constexpr float kStripTextScale = 0.2f;

// The text key of a score part. The index is the part's value as an int and must be 0 to 2, as
// nothing here checks it; the order of the keys has to follow the order of Part.
const char* partKey(int part) {
    static const char* const kKeys[] = {"levels_score", "bosses_score", "rank_bonus"};
    return kKeys[part];
}

using placement::at;
using placement::spriteOrEmpty;

// A one-shot flipbook that leaves the stage when it has played.
void playOnceAndLeave(eng::GafAnimation* animation) {
    // The callback works on the animation handed to it, so callers keep no pointer and have
    // nothing to remove later. It is set before the sequence starts.
    animation->setSequenceEndCallback(
        [](eng::GafAnimation* played, const std::string&) { played->removeFromParent(); });
    animation->playSequence("start", false);
}

// A real in [-1, 1].
float randomSigned() {
    // lrand48() gives 0 to 2147483647, so the quotient runs from 0 to 1 and the result from -1 to
    // 1, both ends included.
    return static_cast<float>(lrand48() / 2147483647.0) * 2.0f - 1.0f;
}

// The player's name over the place and the score under it.
void addPlayerTexts(eng::Node* place, const Player& player, float c, float d) {
    // The letters c and d are the icon's width and height, and the positions below are shares of
    // them. The text is made at 42 times the base scale, cut to a whole size, and shown at a fifth
    // of that.
    const float fontSize =
        static_cast<float>(static_cast<int>(LL::ResourceManager::shared()->getBaseScale() * 42.0));
    if (eng::Label* name = eng::Label::createWithSystemFont(player.getName(), "System", fontSize)) {
        name->setPosition(0.5f * c, 1.25f * d);
        name->setColor(player.getIsMe() ? kMyNameColour : kTextColour);
        name->setScale(kStripTextScale);
        // A name may take 1.3 icon widths, a little less than the 1.38 between neighbours in
        // showGameCenterScroll(), so long names do not run into each other. With an icon 100 wide
        // and a label 1000 wide, 200 would show; the scale then drops from 0.2 to 0.2 * 130 / 200
        // = 0.13, which shows 130.
        const float shown = name->getContentSize().width * kStripTextScale;
        if (shown > 1.3f * c) {
            name->setScale(kStripTextScale * 1.3f * c / shown);
        }
        place->addChild(name, 3);
    }
    if (eng::Label* points = eng::Label::createWithSystemFont(std::to_string(player.getScore()),
                                                              "ArialNarrow-Bold", fontSize)) {
        points->setPosition(0.5f * c, -0.25f * d);
        points->setColor(kTextColour);
        points->setScale(kStripTextScale);
        place->addChild(points, 3);
    }
}

// The best player's crown, with its shine playing every two seconds.
void addCrown(eng::Node* place, float c, float d) {
    // The crown goes on layer 4 of the place, above the photo (1), the holder (2) and the texts
    // (3). A missing crown picture leaves the place without one, and a missing shine leaves the
    // crown still.
    eng::Sprite* crown =
        eng::Sprite::createWithSpriteFrameName("score_screen_facebook_icon_crown.png");
    if (crown == nullptr) {
        return;
    }
    crown->setPosition(0.5f * c, 0.5f * d);
    place->addChild(crown, 4);
    eng::Animation* shine = LL::ResourceManager::shared()->animationWithPattern(
        "fb_crown_%.4i.png", 1.0f / 30.0f, 1, -1);
    if (shine == nullptr) {
        return;
    }
    // The shine is a picture of its own over the crown, shown only while it plays.
    eng::Sprite* glint = eng::Sprite::create();
    glint->setPosition(crown->getContentSize().width * 0.5f, crown->getContentSize().height * 0.5f);
    glint->setVisible(false);
    crown->addChild(glint);
    glint->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::DelayTime::create(2.0f), eng::Show::create(),
                              eng::Animate::create(shine), eng::Hide::create())));
}

}  // namespace

// Level n is worth n + 9 points, which sums to levels * (levels + 19) / 2; one of the two factors
// is even, so the halving loses nothing. Each ten levels count as one boss, and boss k is worth 50
// * k, up to 750 in all, a cap met at the fifth boss. For 25 levels at rank 3: 25 * 44 / 2 = 550
// for levels, two bosses give 25 * 2 * 3 = 150, and the rank bonus is 75.
ScoreScreen::Score ScoreScreen::scoreOf(int levels, int rank) {
    Score score;
    score.levels = levels * (levels + 19) / 2;
    const int bosses = levels / 10;
    score.bosses = std::min(25 * bosses * (bosses + 1), 750);
    score.rankBonus = levels * rank;
    return score;
}

ScoreScreen* ScoreScreen::create() {
    return eng::createObject<ScoreScreen>();
}

ScoreScreen::ScoreScreen() {
    addShareListeners();
}

ScoreScreen::~ScoreScreen() = default;

void ScoreScreen::addShareListeners() {
    // One event just closes the popup, the other also pays the gem. closeWaitingPopup() accepts a
    // popup that is already gone, so both may arrive for one share, in either order.
    addCustomEventListener(kShareCompletedEvent,
                           [this](eng::EventCustom*) { closeWaitingPopup(); });
    addCustomEventListener(kShareDoneEvent, [this](eng::EventCustom*) {
        closeWaitingPopup();
        // Every completed share earns a gem.
        GameContext::shared()->addGems(1);
    });
}

bool ScoreScreen::init() {
    GameContext* context = GameContext::shared();
    // The score is fixed here from the rank held on arrival. The rank can rise later on this
    // screen, and that must not change a bonus already shown.
    score_ = scoreOf(context->getCurrentLevelNumber(), context->getRank());
    // Reported ahead of the first step that can fail, so the result counts even when the
    // background does not load. It also comes before buildButtons(), which asks for the missions
    // to claim once the score mission has had its progress.
    reportScore();

    eng::SpriteFrameCache* frames = eng::SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile("interface_bg.plist");
    frames->addSpriteFramesWithFile("interface_mask_bg.plist");
    if (!initWithBackgroundFileName("interface_bg.png")) {
        return false;
    }
    // These sheets are loaded ahead of the builders below, which look their pictures up by frame
    // name.
    frames->addSpriteFramesWithFile(kButtonsSheet);
    frames->addSpriteFramesWithFile(kSheet);
    getTouchListener()->setEnabled(true);
    buildBackground();
    context->isLevelEntered = false;
    buildButtons();
    buildCup();
    buildBonusPanel();
    buildDecorations();
    if (!context->getPlayers().empty()) {
        showGameCenterScroll();
    }
    return true;
}

void ScoreScreen::reportScore() {
    GameContext* context = GameContext::shared();
    const int total = score_.total();
    // Equalling the best score is not a new best. The flag set here later brings out the badge on
    // the cup, in star() or in skipScoreAnimation().
    if (context->getBestScore() < total) {
        context->setBestScore(total);
        LL::ParseManager::shared()->updateSelfScore(static_cast<unsigned>(total));
        isNewBest_ = true;
    }
    const int levels = context->getCurrentLevelNumber();
    LL::GameCenterManager* services = LL::GameCenterManager::shared();
    // The main board gets the best score and not this run's, read after the update above: with a
    // best of 400, a run of 450 sends 450 and a run of 300 sends 400 again.
    services->sendScore(context->getBestScore(), GameContext::kMainLeaderboardId);
    services->sendScore(levels, kLevelsLeaderboardId);
    context->setProgressToMission(kScoreMissionType, total, true);
    // The event carries the level before the current number: at 12 it logs 11.
    LL::FlurryManager::shared()->logEvent("score_screen_level_done",
                                          {{"level_number", std::to_string(levels - 1)}});
}

void ScoreScreen::buildBackground() {
    const eng::Size size = getUILayer()->getContentSize();
    // The background and both masks use the same anchor and the same point at the bottom centre,
    // so they stay aligned with each other at any screen size.
    if (eng::Sprite* background = getBgSprite()) {
        background->setAnchorPoint(eng::Vec2(0.5f, 0.0f));
        background->setPosition(size.width * 0.5f, 0.0f);
        background->setLocalZOrder(-2);
    }
    for (const char* mask : {"interface_left_mask_bg.png", "interface_right_mask_bg.png"}) {
        if (eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(mask)) {
            sprite->setAnchorPoint(eng::Vec2(0.5f, 0.0f));
            sprite->setPosition(size.width * 0.5f, 0.0f);
            addChild(sprite, 1);
        }
    }
}

void ScoreScreen::buildButtons() {
    eng::Layer* ui = getUILayer();
    // One button serves two ends. With missions to claim it wears the missions picture and a
    // counter, otherwise the replay picture; clickReplay() makes the same choice for where the tap
    // leads.
    const bool missionsToClaim = GameContext::shared()->missionsToClaimCount() > 0;
    replayButton_ = PushButton::create(missionsToClaim ? "missions_button.png"
                                                       : "score_screen_button_replay.png");
    if (replayButton_ != nullptr) {
        replayButton_->setAnchorPoint(eng::Vec2(1.0f, 0.0f));
        replayButton_->setPosition(at(ui, 0.99f, 0.01f));
        replayButton_->addClickEventListener([this](eng::Ref*) { clickReplay(); });
        ui->addChild(replayButton_);
        if (missionsToClaim) {
            if (eng::Sprite* counter =
                    eng::Sprite::createWithSpriteFrameName("missions_counter.png")) {
                counter->setPosition(at(replayButton_, 0.95f, 0.9f));
                replayButton_->addChild(counter, 1);
                // Two seconds of rest, then two quick swells to 1.1 and back over 0.8 seconds, so
                // the counter calls for attention every 2.8 seconds.
                counter->runAction(eng::RepeatForever::create(eng::Sequence::create(
                    eng::DelayTime::create(2.0f), eng::ScaleTo::create(0.2f, 1.1f),
                    eng::ScaleTo::create(0.2f, 1.0f), eng::ScaleTo::create(0.2f, 1.1f),
                    eng::ScaleTo::create(0.2f, 1.0f))));
            }
        }
    }
    homeButton_ = PushButton::create("home_button.png");
    if (homeButton_ != nullptr) {
        homeButton_->setAnchorPoint(eng::Vec2(0.0f, 0.0f));
        homeButton_->setPosition(at(ui, 0.01f, 0.01f));
        homeButton_->addClickEventListener([this](eng::Ref*) { goToMainScreen(); });
        ui->addChild(homeButton_);
    }
}

void ScoreScreen::buildCup() {
    eng::Layer* ui = getUILayer();
    // The cup is never null, even with its picture missing, so star() and shakeCup() use it
    // without a check. An empty sprite only draws its children together.
    cupBg_ = spriteOrEmpty("score_screen_cup_bg.png");
    cupBg_->setPosition(at(ui, 0.5f, 0.65f));
    ui->addChild(cupBg_, 1);

    bestScoreBadge_ = spriteOrEmpty("score_screen_best_score_bg.png");
    bestScoreBadge_->setPosition(at(cupBg_, 0.95f, 0.95f));
    // The badge is built at scale zero, which hides it; it grows to full size only when the run
    // set a new best.
    bestScoreBadge_->setScale(0.0f);
    cupBg_->addChild(bestScoreBadge_, kOnTop);
    if (LabelNode* badgeText =
            LabelNode::createOn(bestScoreBadge_, localizedText("score screen best score"),
                                eng::Vec2(0.5f, 0.55f), 0.2f, kTextColour)) {
        badgeText->setColor(kBadgeTextColour);
        badgeText->setLineHeight(1.2f * bestScoreBadge_->getContentSize().height);
    }

    scoreTitleLabel_ = LabelNode::createOn(cupBg_, localizedText("score"), eng::Vec2(0.5f, 0.83f),
                                           0.45f, kTextColour);
    if (scoreTitleLabel_ != nullptr) {
        // Long words stay on the cup's plaque, clear of the best-score badge.
        scoreTitleLabel_->setMaxLabelWidth(0.32f * cupBg_->getContentSize().width);
    }
    // Starts at 0 and is rewritten by star() with the running sums. It may be null, so its users
    // check it.
    scoreLabel_ = LabelNode::createOn(cupBg_, "0", eng::Vec2(0.5f, 0.58f), 0.9f, kTextColour);

    shareButton_ = PushButton::create("score_screen_button_share.png");
    if (shareButton_ != nullptr) {
        shareButton_->setPosition(at(cupBg_, 0.5f, 0.17f));
        shareButton_->addClickEventListener([this](eng::Ref*) { clickShare(); });
        cupBg_->addChild(shareButton_, 2);
        // The Russian word is given a smaller share of the button than the other languages' words,
        // 0.23 against 0.3.
        const bool russian = GameContext::shared()->getSelectedLanguage() == "ru";
        if (LabelNode* text =
                LabelNode::createOn(shareButton_, localizedText("share"), eng::Vec2(0.5f, 0.5f),
                                    russian ? 0.23f : 0.3f, kTextColour)) {
            text->setColor(eng::Color3B{0, 0, 0});
            // The word may run past the button's round picture.
            text->setMaxLabelWidth(1.0e6f);
        }
    }
}

void ScoreScreen::buildBonusPanel() {
    eng::Layer* ui = getUILayer();
    bonusBg_ = spriteOrEmpty("score_screen_bonus_bg.png");
    bonusBg_->setPosition(at(ui, 0.5f, 0.3f));
    ui->addChild(bonusBg_, 1);
    // The label opens with the first part at 0 and stays hidden until startCountUp() shows it. It
    // also carries the actions of the whole count-up, so without it there is no counting at all.
    bonusLabel_ = LabelNode::createOn(bonusBg_, formatText(localizedText(partKey(0)), {"0"}),
                                      eng::Vec2(0.5f, 0.5f), bonusLabelScale_, kTextColour);
    if (bonusLabel_ != nullptr) {
        bonusLabel_->setMaxLabelWidth(0.6f * bonusBg_->getContentSize().width);
        bonusLabel_->setVisible(false);
    }
}

void ScoreScreen::buildDecorations() {
    // Six places around the screen's centre, three on the right and the same three mirrored on the
    // left. There are five pictures, so one place stays empty, a different one from shuffle to
    // shuffle.
    std::array<eng::Vec2, 6> offsets = {eng::Vec2(0.17f, 0.0f),   eng::Vec2(0.25f, 0.03f),
                                        eng::Vec2(0.32f, -0.03f), eng::Vec2(-0.17f, 0.0f),
                                        eng::Vec2(-0.25f, 0.03f), eng::Vec2(-0.32f, -0.03f)};
    // A Fisher-Yates shuffle: entry i is swapped with one of the entries 0 to i. Drawing i itself
    // leaves the entry where it is, which is a valid outcome.
    for (std::size_t i = 1; i < offsets.size(); ++i) {
        std::swap(offsets[i], offsets[static_cast<std::size_t>(lrand48()) % (i + 1)]);
    }
    eng::Layer* ui = getUILayer();
    const eng::Size& size = ui->getContentSize();
    for (int i = 1; i <= 5; ++i) {
        eng::Sprite* yummy =
            eng::Sprite::createWithSpriteFrameName("yummy_" + std::to_string(i) + ".png");
        if (yummy == nullptr) {
            continue;
        }
        // Offsets are shares of the screen counted from its centre, so 0.17 across puts the
        // picture at 0.67 of the width. A missing picture leaves its place empty and does not
        // shift the others.
        const eng::Vec2& offset = offsets[static_cast<std::size_t>(i - 1)];
        yummy->setPosition(size.width * (offset.x + 0.5f), size.height * (offset.y + 0.5f));
        ui->addChild(yummy);
    }
}

// ---- The count-up --------------------------------------------------------------------------

void ScoreScreen::onEnter() {
    UIScreenLayer::onEnter();
    // Paired with the removal in onExit(), so the screen is registered only while it is on the
    // stage.
    LL::ParseManager::shared()->addParseDelegate(this);
    GameContext::shared()->playSound("score_screen", false);
}

void ScoreScreen::onEnterTransitionDidFinish() {
    UIScreenLayer::onEnterTransitionDidFinish();
    // The counting waits for the transition to finish, so its first numbers are not lost behind
    // the change of scene.
    startCountUp();
}

void ScoreScreen::onExit() {
    UIScreenLayer::onExit();
    LL::ParseManager::shared()->removeParseDelegate(this);
}

// Starts the count-up once. A touch during the transition has already set isRankShown_ and put up
// the rank bar, so nothing is left to count. Without the label the screen waits for a touch, or
// for leave() to add the points directly.
void ScoreScreen::startCountUp() {
    // Entering again (after a popup's scene, say) does not count again.
    if (countUpStarted_ || isRankShown_ || bonusLabel_ == nullptr) {
        return;
    }
    countUpStarted_ = true;
    // This swelling of the label runs beside the long sequence below, as two actions on one node,
    // so the numbers already climb while the label grows.
    bonusLabel_->runAction(
        eng::Sequence::create(eng::Show::create(),
                              eng::EaseBackOut::create(eng::ScaleTo::create(
                                  kBonusSwitchSeconds, kBonusPeak * bonusLabelScale_)),
                              eng::CallFunc::create([this] { showEffect(Part::Levels); })));

    // Each tick waits a sixtieth of a second and then moves the number once; the repeat count
    // equals the divisor in tick(), which is what makes a part end on its exact value.
    auto ticks = [this](Part part) {
        return eng::Repeat::create(
            eng::Sequence::create(eng::DelayTime::create(kTickSeconds),
                                  eng::CallFunc::create([this, part] { tick(part); })),
            kTicksPerPart);
    };
    auto call = [](std::function<void()> step) { return eng::CallFunc::create(std::move(step)); };
    auto pause = [] { return eng::DelayTime::create(kPartPauseSeconds); };
    // The whole show is one sequence on one node, so stopping that node's actions is enough to
    // skip it. Levels and bosses count first and get their star after; for the rank bonus the star
    // comes first and the counting follows. The last step sets isRankShown_ before showing the
    // bar, so a later touch cannot show a second one.
    bonusLabel_->runAction(eng::Sequence::create(std::vector<eng::FiniteTimeAction*>{
        ticks(Part::Levels), call([this] { star(1); }), pause(),
        call([this] { switchTo(Part::Bosses); }), ticks(Part::Bosses), call([this] { star(2); }),
        pause(), call([this] { switchTo(Part::Rank); }), pause(), call([this] { star(3); }),
        ticks(Part::Rank), pause(), call([this] {
            bonusLabel_->setVisible(false);
            isRankShown_ = true;
            showRankBar();
        })}));
}

int ScoreScreen::partValue(Part part) const {
    switch (part) {
        case Part::Levels:
            return score_.levels;
        case Part::Bosses:
            return score_.bosses;
        case Part::Rank:
            return score_.rankBonus;
    }
    return 0;
}

// Shows the part's value times the share of ticks done, rounded down. The product is taken in long
// long so that it cannot overflow an int, and on the last tick the share is one, which gives the
// value itself. With a value of 150, half the ticks show 75. The sound plays just when the shown
// number changes, so a small value does not click on every tick.
void ScoreScreen::tick(Part part) {
    ++tickCount_;
    const int shown =
        static_cast<int>(static_cast<long long>(partValue(part)) * tickCount_ / kTicksPerPart);
    bonusLabel_->setString(
        formatText(localizedText(partKey(static_cast<int>(part))), {std::to_string(shown)}));
    if (shown != shownTickValue_) {
        GameContext::shared()->playSound("score_up", false);
    }
    shownTickValue_ = shown;
}

// Readies the label for the next part. The counters go back to zero at once, since the next part's
// ticks start from them, while the label shrinks, takes the new words at 0 after 0.3 seconds and
// swells again. This runs beside the main sequence; the half-second pause before the rank's star
// leaves time for the words to change before its ticks begin.
void ScoreScreen::switchTo(Part part) {
    tickCount_ = 0;
    shownTickValue_ = 0;
    bonusLabel_->runAction(eng::Sequence::create(
        eng::EaseBackIn::create(eng::ScaleTo::create(kBonusSwitchSeconds, bonusLabelScale_)),
        eng::CallFunc::create([this, part] {
            bonusLabel_->setString(
                formatText(localizedText(partKey(static_cast<int>(part))), {"0"}));
            showEffect(part);
        }),
        eng::EaseBackOut::create(
            eng::ScaleTo::create(kBonusSwitchSeconds, kBonusPeak * bonusLabelScale_))));
}

// Plays the burst for a part, from the left and mirrored for the bosses, from the right for the
// others. Without the animation the counting goes on unadorned.
void ScoreScreen::showEffect(Part part) {
    eng::GafAnimation* effect = eng::GafAnimation::create(kEffect);
    if (effect == nullptr) {
        return;
    }
    eng::Layer* ui = getUILayer();
    const bool bosses = part == Part::Bosses;
    effect->setAnchorPoint(kAnimationAnchor);
    effect->setPosition(at(ui, bosses ? 0.4f : 0.6f, 0.6f));
    effect->setFlippedX(bosses);
    ui->addChild(effect, kOnTop);
    playOnceAndLeave(effect);
}

// Awards star 1, 2 or 3; the number indexes the sounds and sums below and is not checked. The
// score label jumps to the sum so far: with 550 for levels and 150 for bosses it shows 550, then
// 700, then the total. The third star adds a mirrored twin, the shake and, for a new best, the
// badge.
void ScoreScreen::star(int number) {
    GameContext* context = GameContext::shared();
    auto addStar = [this](bool mirrored) {
        if (eng::GafAnimation* animation = eng::GafAnimation::create(kStar)) {
            animation->setAnchorPoint(kAnimationAnchor);
            // Without the score label the star falls back to the spot on the cup where buildCup()
            // would have placed it.
            animation->setPosition(scoreLabel_ != nullptr ? scoreLabel_->getPosition()
                                                          : at(cupBg_, 0.5f, 0.58f));
            animation->setFlippedX(mirrored);
            cupBg_->addChild(animation, 5);
            playOnceAndLeave(animation);
        }
    };
    addStar(false);
    static const char* const kStarSounds[] = {"star1", "star2", "star3"};
    context->playSound(kStarSounds[number - 1], false);
    const int sums[] = {score_.levels, score_.levels + score_.bosses, score_.total()};
    if (scoreLabel_ != nullptr) {
        scoreLabel_->setString(std::to_string(sums[number - 1]));
    }
    jump(scoreTitleLabel_, 0.0f);
    jump(scoreLabel_, 0.05f);
    if (number != 3) {
        return;
    }
    if (isNewBest_) {
        bestScoreBadge_->runAction(eng::EaseBackOut::create(eng::ScaleTo::create(0.3f, 1.0f)));
    }
    addStar(true);
    shakeCup();
}

// Hops the node by 15% of its shown height. Both moves are relative and cancel out, so it comes
// back to where it started without its place being stored.
void ScoreScreen::jump(eng::Node* node, float delay) {
    if (node == nullptr) {
        return;
    }
    const float rise = 0.15f * node->getContentSize().height * node->getScale();
    node->runAction(eng::Sequence::create(
        eng::DelayTime::create(delay), eng::MoveBy::create(0.15f, eng::Vec2(0.0f, rise)),
        eng::EaseBackOut::create(eng::MoveBy::create(0.3f, eng::Vec2(0.0f, -rise)))));
}

// Eight random hops of up to 1% of the cup's size, a thirtieth of a second each, then back home:
// 0.3 seconds in all. The targets are worked out up front around the position at the start, so the
// hops do not drift. The final point repeats the one in buildCup(), and the two must be changed
// together, or the cup would end up elsewhere.
void ScoreScreen::shakeCup() {
    const eng::Vec2 home = at(getUILayer(), 0.5f, 0.65f);
    const eng::Size& size = cupBg_->getContentSize();
    std::vector<eng::FiniteTimeAction*> moves;
    for (int i = 0; i < 8; ++i) {
        const eng::Vec2 offset(0.01f * size.width * randomSigned(),
                               0.01f * size.height * randomSigned());
        moves.push_back(eng::MoveTo::create(1.0f / 30.0f, cupBg_->getPosition() + offset));
    }
    moves.push_back(eng::MoveTo::create(1.0f / 30.0f, home));
    cupBg_->runAction(eng::Sequence::create(moves));
}

// Goes straight to the end of the count-up. The flag makes it work once and also keeps
// startCountUp() from beginning afterwards. Stopping the label's actions matters: the last step of
// the sequence would otherwise show another rank bar.
void ScoreScreen::skipScoreAnimation() {
    if (isRankShown_) {
        return;
    }
    isRankShown_ = true;
    if (bonusLabel_ != nullptr) {
        bonusLabel_->stopAllActions();
    }
    if (scoreLabel_ != nullptr) {
        scoreLabel_->setString(std::to_string(score_.total()));
    }
    showRankBar();
    if (isNewBest_) {
        bestScoreBadge_->setScale(1.0f);
    }
}

// No hit test is made: a touch that reaches the screen skips the counting wherever it lands, and
// after the first one skipScoreAnimation() returns at once.
bool ScoreScreen::onTouchBegan(eng::Touch* /*touch*/, eng::Event* /*event*/) {
    skipScoreAnimation();
    return true;
}

// ---- Rank ----------------------------------------------------------------------------------

int ScoreScreen::rankPoints() const {
    // The boost is applied to the whole score and the fraction is dropped: 775 at 1.5 gives 1162.
    // settleRank() and leave() both take the points from here, so leaving early earns the same.
    return static_cast<int>(static_cast<float>(score_.total()) *
                            GameContext::shared()->getRankBoostMultiplayer());
}

// Puts up the bar and settles the rank 0.6 seconds later, when it has grown and rested. If there
// is no bar the rank is settled at once, since the points must not depend on the picture.
void ScoreScreen::showRankBar() {
    rankBar_ = RankBar::create();
    if (rankBar_ == nullptr) {
        settleRank();
        return;
    }
    rankBar_->setPosition(at(bonusBg_, 0.5f, 0.5f));
    rankBar_->setScale(0.7f);
    bonusBg_->addChild(rankBar_, 2);
    rankBar_->runAction(eng::Sequence::create(
        eng::EaseBackOut::create(eng::ScaleTo::create(0.3f, 1.0f)), eng::DelayTime::create(0.3f),
        eng::CallFunc::create([this] { settleRank(); })));

    // The progress read here is still the one from before this run, because settleRank() runs
    // later from the bar's sequence.
    GameContext* context = GameContext::shared();
    const int max = context->getMaxCurrentRankProgress();
    const int reached = score_.total() + context->getCurrentRankProgress();
    rankBar_->updateProgressTimer();
    if (!context->getMaxRankAchieved() && reached >= max) {
        rankBar_->showProgress(std::min(reached, max), max);
        rankBar_->showRank();
    } else {
        rankBar_->updateLabels();
    }
}

// Adds the run's points to the rank, once. With progress 80 of 100, 10 points just move the bar;
// 50 points fill it, leave an overflow of 30 for applyNewRank() and, unless the top was reached
// before, bring the popup half a second later. The bar may be null throughout; the context is
// updated either way.
void ScoreScreen::settleRank() {
    if (rankSettled_) {
        return;
    }
    rankSettled_ = true;
    GameContext* context = GameContext::shared();
    const int progress = context->getCurrentRankProgress();
    const int max = context->getMaxCurrentRankProgress();
    const int points = rankPoints();
    // Read before any points are added, because adding them can raise the rank and the comparison
    // would then be made with the new one.
    const bool fromTop = context->getRank() >= kTopRankFrom;
    bool reached = false;
    if (progress + points < max) {
        context->addRankProgress(points);
        if (rankBar_ != nullptr) {
            rankBar_->updateRankValue(true, 0);
        }
    } else {
        reachesTopRank_ = fromTop;
        rankOverflow_ = progress + points - max;
        if (rankBar_ != nullptr) {
            rankBar_->updateRankValue(true, points);
        }
        context->addRankProgress(points);
        reached = true;
    }
    context->resetCurrentGameProgress();
    if (reached && !context->getMaxRankAchieved()) {
        // From here a popup and its rewards are owed. If the player leaves within the half second,
        // leave() finds these flags and settles both.
        rankPopupPending_ = true;
        rewardsPending_ = true;
        scheduleOnce([this](float) { showRankPopup(); }, 0.5f, kRankPopupKey);
    }
    if (!context->getKidsMode()) {
        LL::CrossPromoManager::shared()->showOgury();
    }
}

// Finishes a rank that settleRank() found reached. Below the top, the progress restarts from the
// overflow; at the top, the context is marked instead and the overflow is not carried. Clearing
// the pending flag first tells leave() that this part is done.
void ScoreScreen::applyNewRank() {
    rankPopupPending_ = false;
    GameContext* context = GameContext::shared();
    if (!reachesTopRank_) {
        if (rankBar_ != nullptr && rankBar_->getProgressTimer() != nullptr) {
            // The timer's running animation is stopped before it is emptied, or it would go on
            // moving the percentage set here.
            rankBar_->getProgressTimer()->stopAllActions();
            rankBar_->getProgressTimer()->setPercentage(0.0f);
        }
        // The progress is emptied before the overflow is added, so the points that filled the old
        // rank are not counted again: an overflow of 30 is added from zero.
        context->setCurrentRankProgress(0);
        if (rankBar_ != nullptr) {
            rankBar_->updateLabels();
        }
        // The carried progress may raise the rank once more.
        context->addRankProgress(rankOverflow_);
        if (rankBar_ != nullptr) {
            rankBar_->updateRankValue(true, 0);
        }
    } else if (!context->getMaxRankAchieved()) {
        context->setMaxRankAchieved(true);
        if (rankBar_ != nullptr) {
            rankBar_->updateLabels();
            rankBar_->updateProgressTimer();
        }
    }
}

void ScoreScreen::showRankPopup() {
    GameContext* context = GameContext::shared();
    LL::FlurryManager::shared()->logEvent("received_rank_" + std::to_string(context->getRank()));
    // The new rank is put in order before the popup is made, so the rewards read in
    // grantRankRewards() are looked up after the carry has been added.
    applyNewRank();
    rankPopup_ = RankPopup::create();
    if (rankPopup_ == nullptr) {
        // No popup means no callback to wait for, so the rewards are paid here without the
        // counting.
        grantRankRewards(false);
        return;
    }
    rankPopup_->didShowCallback = eng::tiedTo(this, [this](LL::Popup*) { grantRankRewards(true); });
    rankPopup_->didHideCallback = eng::tiedTo(this, [this](LL::Popup*) { rankPopup_.reset(); });
    rankPopup_->show(scene(), true);
}

// Pays the energy and gems of the current rank. It is called from the popup, from its failure and
// from leave(), and the pending flag lets the first call pay and the others pass.
void ScoreScreen::grantRankRewards(bool countOnHeader) {
    if (!rewardsPending_) {
        return;
    }
    rewardsPending_ = false;
    GameContext* context = GameContext::shared();
    const int energyReward = context->getCurrentRankRewardEnergy();
    const int energy = context->getEnergyCount() + energyReward;
    const int gemsReward = context->getCurrentRankRewardGems();
    const int gems = context->getGemsCount() + gemsReward;
    // Counted on the header, the labels are told step by step instead of all at once.
    context->setEnergyCount(energy, !countOnHeader);
    context->setGemsCount(gems, !countOnHeader);
    if (countOnHeader) {
        // The energy starts counting after 0.3 seconds and the gems after 0.6, so the two labels
        // do not start together.
        countUpHeader(getEnergyCountLabel(), energy, energyReward, 0.3f);
        countUpHeader(getGemsLabel(), gems, gemsReward, 0.6f);
    }
}

// Counts a header label up to a value the context already holds. For a final value of 25 and a
// reward of 5 it shows 21, 22, 23, 24 and 25, a fifteenth of a second apart. A reward of zero has
// nothing to count, and a negative one would turn into a huge repeat count in the cast below.
void ScoreScreen::countUpHeader(LabelNode* label, int finalValue, int reward, float delay) {
    if (label == nullptr || reward <= 0) {
        return;
    }
    // The remainder is shared because the callback has to change it from one call to the next,
    // long after this method has returned.
    auto remaining = std::make_shared<int>(reward);
    label->runAction(eng::Sequence::create(
        eng::DelayTime::create(delay),
        eng::Repeat::create(
            eng::Sequence::create(eng::DelayTime::create(kHeaderStepSeconds),
                                  eng::CallFunc::create([label, finalValue, remaining] {
                                      --*remaining;
                                      label->setString(std::to_string(finalValue - *remaining));
                                  })),
            static_cast<unsigned>(reward))));
}

// ---- Leaving -------------------------------------------------------------------------------

void ScoreScreen::leave() {
    // Repeated calls do nothing, so the points, the rewards and the report below happen once.
    // Callers that also change the screen test hasLeft_ themselves, since this return tells them
    // nothing.
    if (hasLeft_) {
        return;
    }
    hasLeft_ = true;
    GameContext* context = GameContext::shared();
    // The delayed popup and the bar's sequence are stopped first; either could otherwise call back
    // and settle the rank again while the screen is going away.
    unschedule(kRankPopupKey);
    if (rankBar_ != nullptr) {
        rankBar_->stopAllActions();
    }
    if (!rankSettled_) {
        // Left before the bar settled: the run's points go onto the rank directly.
        rankSettled_ = true;
        const int points = rankPoints();
        if (context->getCurrentRankProgress() + points >= context->getMaxCurrentRankProgress() &&
            !context->getMaxRankAchieved()) {
            context->setEnergyCount(
                context->getEnergyCount() + context->getCurrentRankRewardEnergy(), true);
            context->setGemsCount(context->getGemsCount() + context->getCurrentRankRewardGems(),
                                  true);
        }
        // The points go in before the mission is told, so that it gets the rank as it stands after
        // this run.
        context->addRankProgress(points);
        context->setProgressToMission(kRankMissionType, context->getRank(), true);
    } else if (rankPopupPending_) {
        // A rank reached whose popup did not come up: its carry and rewards still count.
        applyNewRank();
        context->setProgressToMission(kRankMissionType, context->getRank(), true);
        grantRankRewards(false);
    } else {
        // The rank is settled and no popup is waiting. This pays only when the popup was made but
        // its callback has not yet come; otherwise nothing is pending and the call passes.
        grantRankRewards(false);
    }
    // Sent after the branches above, so that the rank and progress it carries already include this
    // run, and before the context is reset for the next one.
    LL::ParseManager::shared()->sendScoreAndRankToParse(
        static_cast<unsigned>(context->getBestScore()), static_cast<unsigned>(context->getRank()),
        static_cast<unsigned>(context->getCurrentRankProgress()));
    context->resetCurrentGameProgress();
    context->randomizeLevels();
}

void ScoreScreen::goToMainScreen() {
    // A second way out in the frame of the first (a tap and the back key) goes nowhere else.
    if (hasLeft_) {
        return;
    }
    // The books are closed before the main screen is created, so it is built from a context that
    // already holds the new rank, energy and gems.
    leave();
    replaceSceneWithFade(MainScreen::create());
}

void ScoreScreen::backKeyHandler() {
    goToMainScreen();
}

void ScoreScreen::clickReplay() {
    if (hasLeft_) {
        return;
    }
    // The count is asked for again at the tap, so the way taken follows the missions as they are
    // now and not the picture chosen when the button was built.
    if (GameContext::shared()->missionsToClaimCount() > 0) {
        openMissions();
        return;
    }
    leave();
    gotoSelectLevelScreen();
}

void ScoreScreen::openMissions() {
    leave();
    gotoMissionsScreen();
}

// ---- Sharing -------------------------------------------------------------------------------

void ScoreScreen::clickShare() {
    // A waiting popup means a share is under way, so further taps are ignored until
    // closeWaitingPopup() has cleared it.
    if (waitingPopup_ != nullptr) {
        return;
    }
    waitingPopup_ = WaitingPopup::create();
    if (waitingPopup_ != nullptr) {
        if (LabelNode* waiting = waitingPopup_->getWaitingLabel()) {
            waiting->setPositionY(waiting->getPositionY() -
                                  0.1f * getUILayer()->getContentSize().height);
        }
        waitingPopup_->show(eng::Director::getInstance()->getRunningScene(), true);
    }
    // The share starts half a second later, which gives the waiting popup time to appear. It
    // starts even if the popup could not be made. The callback uses only shared objects and
    // captures nothing of this screen.
    scheduleOnce(
        [](float) {
            eng::Sprite* picture = eng::Sprite::create("share_score.png");
            const std::string text =
                formatText(localizedText("share score"),
                           {std::to_string(GameContext::shared()->getBestScore())});
            // The text is copied into the callback, so it stays valid whenever the image is ready.
            // It quotes the best score, not the score of this run.
            LL::Utilities::shared()->spriteToImage(picture, [text](eng::Image* image) {
                LL::GameCenterManager::shared()->share(text, image);
            });
        },
        0.5f, kShareKey);
}

// Runs for both share events, so the second one finds no popup and returns. Dropping the pointer
// is what allows the next share.
void ScoreScreen::closeWaitingPopup() {
    if (waitingPopup_ == nullptr) {
        return;
    }
    waitingPopup_->hide(true);
    waitingPopup_.reset();
}

// ---- Friends -------------------------------------------------------------------------------

void ScoreScreen::showGameCenterScroll() {
    GameContext* context = GameContext::shared();
    // A copy of the list, so sorting does not reorder the context's own. The players themselves
    // are shared, so a score set on one of them is seen there too.
    std::vector<std::shared_ptr<Player>> players = context->getPlayers();
    const auto me = std::find_if(players.begin(), players.end(),
                                 [](const std::shared_ptr<Player>& p) { return p->getIsMe(); });
    // The player's own entry can lag behind the best score reportScore() has just stored. It is
    // only raised, not lowered, and this must come before the sort, or the player would stand in
    // the wrong place.
    if (me != players.end() && (*me)->getScore() < context->getBestScore()) {
        (*me)->setScore(context->getBestScore());
    }
    // Best first, which is what gives the crown to index 0. The stable sort keeps equal scores in
    // the order they came.
    std::stable_sort(players.begin(), players.end(),
                     [](const std::shared_ptr<Player>& a, const std::shared_ptr<Player>& b) {
                         return a->getScore() > b->getScore();
                     });
    eng::Sprite* background = getBgSprite();
    if (background == nullptr || players.empty()) {
        return;
    }
    const eng::Size backgroundSize = background->getContentSize();
    const float bw = backgroundSize.width;
    const float bh = backgroundSize.height;
    // This first icon serves twice: its size is the unit for the layout below, and it then becomes
    // the leader's icon. Without the frame there is nothing to measure by, and no strip is built.
    eng::Sprite* probe = eng::Sprite::createWithSpriteFrameName("score_screen_facebook_icon.png");
    if (probe == nullptr) {
        return;
    }
    const float c = probe->getContentSize().width;
    const float d = probe->getContentSize().height;

    eng::Node* content = eng::Node::create();
    for (std::size_t i = 0; i < players.size(); ++i) {
        const Player& player = *players[i];
        eng::Sprite* icon =
            i == 0 ? probe
                   : eng::Sprite::createWithSpriteFrameName("score_screen_facebook_icon.png");
        // The player's place: the icon's size where the icon goes. The name above the icon
        // and the score below it are beside the picture, not on it.
        eng::Node* place = eng::Node::create();
        place->setContentSize(probe->getContentSize());
        place->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        // Centres stand 1.38 icon widths apart after a left margin. For icons 100 wide on a
        // background of 1000 they fall at 295, 433 and 571.
        place->setPosition(0.8f * c + 1.38f * c * static_cast<float>(i) + 0.215f * bw, d);
        content->addChild(place);
        icon->setPosition(0.5f * c, 0.5f * d);
        place->addChild(icon);
        addPlayerTexts(place, player, c, d);
        if (eng::SpriteFrame* photoFrame = player.getPlayerPhoto()) {
            if (eng::Sprite* photo = eng::Sprite::createWithSpriteFrame(photoFrame)) {
                const float width = photo->getContentSize().width;
                // The photo is fitted to 70% of the icon's width, whatever its own size; a width
                // of zero is left unscaled, as it would divide by zero.
                if (width > 0.0f) {
                    photo->setScale(0.7f * c / width);
                }
                photo->setPosition(0.5f * c, 0.5f * d);
                place->addChild(photo, 1);
            }
        }
        if (eng::Sprite* holder =
                eng::Sprite::createWithSpriteFrameName("score_screen_facebook_icon_holder.png")) {
            holder->setPosition(0.5f * c, 0.5f * d);
            place->addChild(holder, 2);
        }
        if (i == 0) {
            addCrown(place, c, d);
        }
    }
    const float count = static_cast<float>(players.size());
    // Room for each player plus margins at both ends: three players in the example above need 30 +
    // 414 + 430 = 874.
    content->setContentSize(eng::Size(0.3f * c + count * 1.38f * c + 0.43f * bw, 0.24f * bh));
    content->setAnchorPoint(eng::Vec2(0.0f, 0.0f));
    content->setPosition(0.0f, 0.0f);

    friendsScroll_ = eng::ScrollView::create();
    friendsScroll_->setDirection(eng::ScrollView::Direction::HORIZONTAL);
    friendsScroll_->setTouchEnabled(true);
    friendsScroll_->setBounceEnabled(true);
    friendsScroll_->setClippingEnabled(true);
    friendsScroll_->setScrollBarEnabled(false);
    friendsScroll_->setContentSize(eng::Size(bw, bh));
    friendsScroll_->setInnerContainerSize(content->getContentSize());
    friendsScroll_->setAnchorPoint(eng::Vec2(0.5f, 0.0f));
    friendsScroll_->setPosition(0.5f * bw, 0.0f);
    // Up to six players are centred in the strip; from seven on the content keeps its left edge at
    // zero, so that scrolling starts with the best player.
    if (players.size() <= 6) {
        content->setAnchorPoint(eng::Vec2(0.5f, 0.0f));
        content->setPosition(0.5f * friendsScroll_->getContentSize().width, 0.0f);
    }
    friendsScroll_->addChild(content);
    friendsScroll_->jumpToLeft();
    background->addChild(friendsScroll_, 0);
}

// The strip is built in init() from the players the context already holds, so news of a login
// changes nothing here.
void ScoreScreen::loginInfo(bool /*loggedIn*/) {}

void ScoreScreen::friendsLoaded() {}

}  // namespace Bolo
