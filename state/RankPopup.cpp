/*
 * Builds the new-rank popup on one content node and times its entrance. The init method loads the
 * sprite sheets, records the rank as mission progress, then lets each builder add its nodes to the
 * content and start their actions at once. Those actions wait for multiples of the show duration,
 * so the title, rank name, rewards and share button come alive one after another. Nodes that could
 * not be created stay null in their members, and the code using them tests for that. The share
 * button leads to a delayed share of a picture, while the close button and the back key both go
 * through the same close method.
 */
#include "state/RankPopup.h"

#include <string>

#include "engine/actions/ActionEase.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/media/Image.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/nodes/GafAnimation.h"
#include "engine/nodes/Sprite.h"
#include "foundation/LanguageManager.h"
#include "foundation/Utilities.h"
#include "services/GameCenterManager.h"
#include "shell/LabelNode.h"
#include "shell/PushButton.h"
#include "shell/TextBand.h"
#include "shell/TextFormat.h"
#include "state/GameContext.h"

namespace Bolo {

namespace {

constexpr int kRankMissionType = 6;
constexpr eng::Color3B kTitleColour{230, 199, 143};
constexpr eng::Color3B kShareColour{47, 19, 26};
constexpr eng::Color3B kRewardColour{255, 237, 176};
constexpr float kTitleScale = 0.3f;
constexpr float kRankNameScale = 0.35f;
constexpr float kPulseSeconds = 0.2f;
constexpr float kRewardsY = 0.28f;
constexpr float kRewardGrowSeconds = 0.3f;
constexpr int kPictureZ = 10;

// The rank goes in as text, so at rank 3 the pattern new_rank_%i.png gives new_rank_3.png. It is
// read at the call, not remembered from when the popup opened.
std::string withRank(const char* pattern) {
    return formatText(pattern, {std::to_string(GameContext::shared()->getRank())});
}

// After `delay`, up to `peak` and back to `rest`.
eng::FiniteTimeAction* pulse(float delay, float peak, float rest) {
    // Both scales are absolute, so `rest` has to be the scale the node was created with, or the
    // node ends at another size. The back-out ease overshoots its target a little before settling.
    // The whole pulse takes `delay` plus 0.4 s.
    return eng::Sequence::create(
        eng::DelayTime::create(delay),
        eng::EaseBackOut::create(eng::ScaleTo::create(kPulseSeconds, peak)),
        eng::EaseBackOut::create(eng::ScaleTo::create(kPulseSeconds, rest)));
}

}  // namespace

RankPopup* RankPopup::create() {
    return eng::createObject<RankPopup>();
}

bool RankPopup::init() {
    if (!Popup::init(false)) {
        return false;
    }
    eng::SpriteFrameCache* frames = eng::SpriteFrameCache::getInstance();
    // The sheets must be in the cache before the content and the builders below ask for sprite
    // frames by name.
    frames->addSpriteFramesWithFile(kPopupsSheet);
    frames->addSpriteFramesWithFile(PushButton::kButtonsSheet);
    frames->addSpriteFramesWithFile(kSheet);
    GameContext* context = GameContext::shared();
    // Opening the popup has a lasting effect: the rank mission's progress is set to the rank
    // itself.
    context->setProgressToMission(kRankMissionType, context->getRank(), true);

    eng::Node* content = eng::Sprite::createWithSpriteFrameName("popup_new_rank_bg.png");
    if (content == nullptr) {
        // The sprite-frame cache has named the missing frame; the buttons still work.
        content = eng::Node::create();
    }
    // The builders get the content as an argument, but actionForPopUpShow fetches it through
    // getPopupNode, so it has to be registered here.
    setPopupNode(content);
    buildTexts(content);
    buildShareButton(content);
    buildRankPicture(content);
    buildRewards(content);
    buildFanfare(content);

    closeButton_ = PushButton::create("popups_close_button.png");
    if (closeButton_ != nullptr) {
        const eng::Size& size = content->getContentSize();
        closeButton_->setPosition(size.width * 0.85f, size.height * 0.93f);
        closeButton_->addClickEventListener([this](eng::Ref*) { close(); });
        // Depth 11 puts the button above the rank picture at 10 and the fanfare at 9; the share
        // button and the rewards lie at 1.
        content->addChild(closeButton_, kPictureZ + 1);
    }
    return true;
}

void RankPopup::buildTexts(eng::Node* content) {
    // The show duration is the beat of the entrance: the title pulses after one, the rank name
    // after two, the share button after three. With a duration of 0.5 s they start at 0.5, 1.0 and
    // 1.5 s.
    const float d = getShowAnimationDuration();
    const eng::Size& size = content->getContentSize();
    titleLabel_ = LabelNode::createOn(content, localizedText("new rank"), eng::Vec2(0.5f, 0.94f),
                                      kTitleScale, kTitleColour);
    rankNameLabel_ = LabelNode::createOn(content, GameContext::shared()->getCurrentRankName(),
                                         eng::Vec2(0.5f, 0.8f), kRankNameScale, kTitleColour);
    if (titleLabel_ != nullptr) {
        // The line height is set before the title is measured below, so that the rank name is
        // placed against the title's final layout.
        titleLabel_->setLineHeight(size.height * 0.16f);
        titleLabel_->runAction(pulse(d, 0.35f, kTitleScale));
    }
    if (rankNameLabel_ != nullptr) {
        if (titleLabel_ != nullptr) {
            // Just below the title: a tenth of the title's height between their letters.
            const eng::Rect title = textLinesBox(*titleLabel_);
            const eng::Rect name = textLinesBox(*rankNameLabel_);
            const float gap = 0.1f * title.size.height;
            // Moves the name by the distance between its top and the wanted top. If the title's
            // bottom is at 200 and its height is 50, the gap is 5 and the wanted top 195; a name
            // whose top is at 210 moves by -15. Both boxes are measured at the resting scales,
            // since the pulses have not run yet.
            rankNameLabel_->setPositionY(rankNameLabel_->getPositionY() + (title.getMinY() - gap) -
                                         name.getMaxY());
        }
        rankNameLabel_->runAction(pulse(2.0f * d, 0.4f, kRankNameScale));
    }
}

void RankPopup::buildShareButton(eng::Node* content) {
    shareButton_ = PushButton::create("popup_new_rank_share.png");
    if (shareButton_ == nullptr) {
        return;
    }
    const eng::Size& size = content->getContentSize();
    shareButton_->setPosition(size.width * 0.5f, size.height * 0.1f);
    content->addChild(shareButton_, 1);
    const bool russian = GameContext::shared()->getSelectedLanguage() == "ru";
    LabelNode::createOn(shareButton_, localizedText("share"),
                        eng::Vec2(0.5f, russian ? 0.55f : 0.5f), russian ? 0.3f : 0.35f,
                        kShareColour);
    // The share runs half a second after the click, from a timer of this popup registered under
    // kShareKey.
    shareButton_->addClickEventListener(
        [this](eng::Ref*) { scheduleOnce([this](float) { share(); }, 0.5f, kShareKey); });
    shareButton_->runAction(pulse(3.0f * getShowAnimationDuration(), 1.1f, 1.0f));
}

void RankPopup::buildRankPicture(eng::Node* content) {
    // There is one frame for a rank; without it the member stays null and the popup goes without a
    // picture.
    rankPicture_ = eng::Sprite::createWithSpriteFrameName(withRank("new_rank_%i.png"));
    if (rankPicture_ == nullptr) {
        return;
    }
    const eng::Size& size = content->getContentSize();
    rankPicture_->setPosition(size.width * 0.5f, size.height * 0.6f);
    content->addChild(rankPicture_, kPictureZ);
    const float height = rankPicture_->getContentSize().height;
    // A hop that starts halfway through the show. The three moves add up to zero (0.2 + 0.05 -
    // 0.25 of the height), so the picture lands where it was placed; change one and another must
    // make up for it. At a height of 200 it rises 40, then 10, and falls 50. The landing squashes
    // it to 1.06 by 0.98 before it returns to full scale.
    rankPicture_->runAction(eng::Sequence::create(
        eng::DelayTime::create(0.5f * getShowAnimationDuration()),
        eng::EaseIn::create(eng::MoveBy::create(0.1f, eng::Vec2(0.0f, 0.2f * height)), 2.0f),
        eng::EaseOut::create(eng::MoveBy::create(0.1f, eng::Vec2(0.0f, 0.05f * height)), 2.0f),
        eng::EaseIn::create(eng::MoveBy::create(0.1f, eng::Vec2(0.0f, -0.25f * height)), 2.0f),
        eng::ScaleTo::create(0.1f, 1.06f, 0.98f), eng::ScaleTo::create(1.0f / 6.0f, 1.0f, 1.0f)));
}

void RankPopup::buildRewards(eng::Node* content) {
    GameContext* context = GameContext::shared();
    const eng::Size& size = content->getContentSize();
    struct Reward {
        const char* frame;
        float anchorX;
        int amount;
        float delay;
        // Address of the member that receives the label, so that one loop can fill both.
        LabelNode** label;
    };
    const float d = getShowAnimationDuration();
    // Both pictures are placed at the same middle point: anchor 1 makes the energy extend to the
    // left of it, anchor 0 makes the gems extend to the right. The gems wait kRewardGrowSeconds
    // longer, so they begin to grow when the energy has finished.
    const Reward rewards[] = {
        {"popup_new_rank_energy.png", 1.0f, context->getCurrentRankRewardEnergy(), d,
         &energyLabel_},
        {"popup_new_rank_gems.png", 0.0f, context->getCurrentRankRewardGems(),
         d + kRewardGrowSeconds, &gemsLabel_},
    };
    for (const Reward& reward : rewards) {
        eng::Sprite* picture = eng::Sprite::createWithSpriteFrameName(reward.frame);
        // A missing frame drops this reward's picture and its label; the other reward is still
        // built.
        if (picture == nullptr) {
            continue;
        }
        picture->setAnchorPoint(eng::Vec2(reward.anchorX, 0.5f));
        picture->setPosition(size.width * 0.5f, size.height * kRewardsY);
        content->addChild(picture, 1);
        *reward.label = LabelNode::createOn(picture, std::to_string(reward.amount),
                                            eng::Vec2(0.781f, 0.3f), 0.25f, kRewardColour);
        // Hidden at scale zero until the delay has passed. The amount is a child of the picture
        // and grows with it.
        picture->setScale(0.0f);
        picture->runAction(eng::Sequence::create(
            eng::DelayTime::create(reward.delay),
            eng::EaseBackOut::create(eng::ScaleTo::create(kRewardGrowSeconds, 1.0f))));
    }
}

void RankPopup::buildFanfare(eng::Node* content) {
    fanfare_ = eng::GafAnimation::create(kFanfare);
    if (fanfare_ == nullptr) {
        return;
    }
    const eng::Size& size = content->getContentSize();
    fanfare_->setPosition(size.width * 0.5f, size.height * 0.5f);
    fanfare_->setSequence("start", false);
    // One step below the rank picture, so the fanfare plays behind it.
    content->addChild(fanfare_, kPictureZ - 1);
    // The wait equals the full length of the action from actionForPopUpShow, two halves of the
    // show duration.
    scheduleOnce(
        [this](float) {
            if (fanfare_ != nullptr) {
                fanfare_->start();
            }
        },
        getShowAnimationDuration(), kFanfareKey);
}

eng::FiniteTimeAction* RankPopup::actionForPopUpShow() {
    const float half = getShowAnimationDuration() * 0.5f;
    // The starting pose must be set before the action runs, because ScaleTo and RotateTo begin
    // from whatever the node has then.
    if (eng::Node* content = getPopupNode()) {
        content->setScale(0.0f);
        content->setRotation(17.5f);
    }
    // The first half overshoots, to scale 1.04 and -1.7 degrees, and the second settles at 1 and
    // 0. Scale and rotation run side by side within each half, so the total is exactly the show
    // duration.
    return eng::Sequence::create(
        eng::Spawn::create(eng::ScaleTo::create(half, 1.04f), eng::RotateTo::create(half, -1.7f)),
        eng::Spawn::create(eng::ScaleTo::create(half, 1.0f), eng::RotateTo::create(half, 0.0f)));
}

void RankPopup::didShowed() {
    Popup::didShowed();
    GameContext::shared()->playSound("new_rank_claps", false);
}

void RankPopup::share() {
    // Loaded as an image of its own, by file name, and not as a frame of the sheets loaded in
    // init.
    eng::Sprite* picture = eng::Sprite::create(withRank("share_rank_%i.png"));
    const std::string text =
        formatText(localizedText("share rank"), {GameContext::shared()->getCurrentRankName()});
    // The callback holds its own copy of the text and does not capture the popup, so it does not
    // depend on the popup still existing when the image is ready.
    LL::Utilities::shared()->spriteToImage(picture, [text](eng::Image* image) {
        LL::GameCenterManager::shared()->share(text, image);
    });
}

void RankPopup::close() {
    hide(true);
}

void RankPopup::backKeyHandler() {
    close();
}

}  // namespace Bolo
