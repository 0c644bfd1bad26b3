/*
 * Builds the rank bar from sprite frames and shows the rank and progress that the shared game
 * context holds. init creates the nodes and leaves the bar empty; the update methods then read the
 * context afresh on each call and set the bar, the labels or both. The progress timer and the
 * labels may be null, and the methods that use them check for that. Nothing here changes the
 * player's rank or progress.
 */
#include "state/RankBar.h"

#include <algorithm>
#include <string>

#include "engine/actions/ActionEase.h"
#include "engine/actions/ProgressFromTo.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"
#include "foundation/LanguageManager.h"
#include "shell/LabelNode.h"
#include "shell/PushButton.h"
#include "shell/TextFormat.h"
#include "state/GameContext.h"

namespace Bolo {

namespace {

constexpr eng::Color3B kLabelColour{230, 199, 143};
// Marks the fill animation, so that a later update can find it on the timer and stop it.
constexpr int kProgressActionTag = 3401;

// `x` and `y` are fractions of the parent's content size: 0.5 and 0.3 on a parent of 200 by 40 put
// the label's middle at (100, 12). Returns null if the label cannot be created.
LabelNode* addLabel(eng::Node* parent, float x, float y) {
    LabelNode* label = LabelNode::create("");
    if (label == nullptr) {
        return nullptr;
    }
    const eng::Size& size = parent->getContentSize();
    label->setPosition(size.width * x, size.height * y);
    label->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    label->setColor(kLabelColour);
    label->setScale(RankBar::kLabelScale);
    parent->addChild(label, 2);
    return label;
}

std::string localized(const char* key) {
    return LL::LanguageManager::shared()->localizedString(key);
}

}  // namespace

RankBar* RankBar::create() {
    return eng::createObject<RankBar>();
}

bool RankBar::init() {
    if (!eng::Node::init()) {
        return false;
    }
    // The sheet has to be loaded first, as the holder and the sprites below are looked up by frame
    // name.
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet);
    holder_ = PushButton::create("ranks_bar_holder.png");
    if (holder_ == nullptr) {
        return false;
    }
    // The holder serves as a picture here, so the button is switched off.
    holder_->setEnabled(false);
    // The size is taken from the holder before anything is placed, because the positions below are
    // worked out from it.
    setContentSize(holder_->getContentSize());
    setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    const eng::Size& size = getContentSize();
    const eng::Vec2 centre(size.width * 0.5f, size.height * 0.5f);
    holder_->setPosition(centre);
    addChild(holder_);

    eng::ProgressTimer* timer = eng::ProgressTimer::create(
        eng::Sprite::createWithSpriteFrameName("ranks_bar_progress.png"));
    if (timer != nullptr) {
        timer->setType(eng::ProgressTimer::Type::Bar);
        // A midpoint at x = 0 with a change rate along x alone makes the bar grow from its left
        // edge at full height.
        timer->setMidpoint(eng::Vec2(0.0f, 0.0f));
        timer->setBarChangeRate(eng::Vec2(1.0f, 0.0f));
        timer->setPosition(centre);
        timer->setPercentage(0.0f);
        addChild(timer, 1);
        setProgressTimer(timer);
    }

    eng::Node* scoreBackground = eng::Sprite::createWithSpriteFrameName("ranks_bar_score_bg.png");
    if (scoreBackground == nullptr) {
        // An empty node stands in for the missing picture, so the progress label still has a
        // parent.
        scoreBackground = eng::Node::create();
    }
    scoreBackground->setPosition(size.width * 0.5f, size.height * 0.69f);
    addChild(scoreBackground, 2);
    progressLabel_ = addLabel(scoreBackground, 0.5f, 0.495f);
    if (progressLabel_ != nullptr) {
        // The label starts at 0 to match the empty bar; the stored progress appears with the first
        // update.
        progressLabel_->setString(formatText(
            "%i/%i", {"0", std::to_string(GameContext::shared()->getMaxCurrentRankProgress())}));
    }
    rankLabel_ = addLabel(this, 0.5f, 0.3f);
    showRank();
    return true;
}

// 30 of 120 gives 25. The result is not capped, so progress beyond the maximum gives more than
// 100.
float RankBar::percentOf(int progress, int max) {
    if (max <= 0) {
        return 0.0f;
    }
    return static_cast<float>(progress) / static_cast<float>(max) * 100.0f;
}

void RankBar::updateProgressTimer() {
    if (progressTimer_ == nullptr) {
        return;
    }
    GameContext* context = GameContext::shared();
    // A fill still running would overwrite the percentage set next.
    progressTimer_->stopActionByTag(kProgressActionTag);
    progressTimer_->setPercentage(
        percentOf(context->getCurrentRankProgress(), context->getMaxCurrentRankProgress()));
}

void RankBar::updateLabels() {
    GameContext* context = GameContext::shared();
    showProgress(context->getCurrentRankProgress(), context->getMaxCurrentRankProgress());
    showRank();
}

// `added` comes on top of the stored progress, so an amount that has already been stored must not
// be passed again.
void RankBar::updateRankValue(bool animated, int added) {
    GameContext* context = GameContext::shared();
    const int max = context->getMaxCurrentRankProgress();
    const int reached = added + context->getCurrentRankProgress();
    if (progressTimer_ != nullptr) {
        progressTimer_->stopActionByTag(kProgressActionTag);
        // With nothing to show, the bar is emptied at once, even when animation was asked for.
        if (reached == 0) {
            progressTimer_->setPercentage(0.0f);
        } else if (animated) {
            // With 20 stored, 30 added and a maximum of 100, the fill runs from 20 to 50 percent.
            // Without a positive `added` it starts from what the bar shows now.
            const float from =
                added < 1 ? progressTimer_->getPercentage() : percentOf(reached - added, max);
            eng::ActionInterval* fill = eng::EaseCubicOut::create(
                eng::ProgressFromTo::create(kAnimationSeconds, from, percentOf(reached, max)));
            fill->setTag(kProgressActionTag);
            progressTimer_->runAction(fill);
        } else {
            progressTimer_->setPercentage(percentOf(reached, max));
        }
    }
    showRank();
    // With 80 stored and 50 added, a maximum of 100 gives "100/100" rather than "130/100".
    showProgress(std::min(reached, max), max);
}

void RankBar::showProgress(int progress, int max) {
    if (progressLabel_ == nullptr) {
        return;
    }
    if (GameContext::shared()->getMaxRankAchieved()) {
        progressLabel_->setString(localized("max rank"));
    } else {
        progressLabel_->setString(
            formatText("%i/%i", {std::to_string(progress), std::to_string(max)}));
    }
}

void RankBar::showRank() {
    if (rankLabel_ == nullptr) {
        return;
    }
    GameContext* context = GameContext::shared();
    rankLabel_->setString(formatText(
        "%s %i: %s",
        {localized("rank"), std::to_string(context->getRank()), context->getCurrentRankName()}));
}

eng::ProgressTimer* RankBar::getProgressTimer() const {
    return progressTimer_.get();
}

// This only keeps a reference; the timer is drawn because init also adds it as a child.
void RankBar::setProgressTimer(eng::ProgressTimer* timer) {
    progressTimer_ = timer;
}

}  // namespace Bolo
