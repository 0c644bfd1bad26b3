/*
 * Shows the missions as a scrolling list and pays out their rewards. Each row carries a copy of
 * its mission, from which fillMissionHolder sets its texts and decides which parts show. The game
 * context has the last word: a claim looks the mission up there again, pays for the step reached,
 * moves the mission on and then refills the row from the stored result. Gems are booked at once,
 * while the counter on the screen catches up as the flying gems land; gemsInFlight_ is the
 * difference between the two.
 */
#include "flow/MissionsScreen.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/actions/ActionEase.h"
#include "engine/actions/BezierTo.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/base/Director.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/nodes/GafAnimation.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "flow/GameCenterPopup.h"
#include "flow/MissionHolder.h"
#include "flow/Placement.h"
#include "services/FlurryManager.h"
#include "services/GameCenterManager.h"
#include "shell/LabelNode.h"
#include "shell/LoadingScreen.h"
#include "shell/PushButton.h"
#include "shell/SceneChange.h"
#include "shell/TextFormat.h"
#include "state/Card.h"
#include "state/GameContext.h"

namespace Bolo {

namespace {

constexpr eng::Color3B kTitleColour{233, 206, 154};
constexpr eng::Color3B kNameColour{233, 206, 154};
constexpr eng::Color3B kDescriptionColour{255, 201, 69};
constexpr eng::Color3B kReadyColour{179, 245, 67};
constexpr eng::Color3B kClaimColour{47, 19, 26};
constexpr float kTitleScale = 0.35f;
constexpr float kNameScale = 0.32f;
constexpr float kDescriptionScale = 0.24f;
constexpr float kProgressScale = 0.32f;
constexpr float kRewardCaptionScale = 0.22f;
constexpr float kRewardCountScale = 0.25f;
constexpr float kClaimScale = 0.35f;
constexpr float kInsetShare = 0.01f;
constexpr int kGemsReward = 1;
constexpr int kLevelCardTypeOffset = 99;
constexpr int kScoreMissionType = 5;
constexpr int kBossesMissionType = 8;
constexpr int kFriendsMissionType = 3;
constexpr int kButtonsZ = 20;
constexpr int kFlyingGemZ = 30;
constexpr float kLightInSeconds = 1.0f / 6.0f;
constexpr float kLightOutSeconds = 1.0f;
constexpr const char* kLoginSourceKey = "source";
constexpr const char* kLoginSource = "button_pressed";

// Step numerals of the mission names; the first step shows none.
constexpr std::array<const char*, 5> kStepNumerals = {" ", "II", "III", "IV", "V"};
// The boss of each step of the bosses-in-one-run mission.
constexpr std::array<const char*, 5> kBossNames = {"tap sumo frog name", "ninja frog name",
                                                   "boss hockey name", "boss mechanic name",
                                                   "bamboo name"};
constexpr std::array<const char*, 4> kRewardIcons = {
    "missions_gems.png", "mission_card_extra_energy.png", "mission_card_craft_time.png",
    "mission_card_rank_boost.png"};

// Clamps the index, so a step or reward type beyond the table still shows something: with four
// names, -1 gives the first and 9 the last.
template <std::size_t N>
const char* pick(const std::array<const char*, N>& names, int index) {
    return names[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(N) - 1))];
}

using placement::at;
using placement::positionIn;
using placement::spriteOrEmpty;

eng::Sprite* addSprite(eng::Node* parent, const std::string& frame, float x, float y, int z = 1) {
    eng::Sprite* sprite = spriteOrEmpty(frame);
    sprite->setPosition(at(parent, x, y));
    parent->addChild(sprite, z);
    return sprite;
}

// A text left-aligned at (x, y) of the row, kept within `width` of it.
LabelNode* addRowText(eng::Node* row, float x, float y, float scale, float width,
                      const eng::Color3B& colour) {
    // The text starts empty and is set by fillMissionHolder; the width limit is set here once and
    // holds for each later text.
    LabelNode* label = LabelNode::createOn(row, "", eng::Vec2(x, y), scale, colour, 2);
    if (label != nullptr) {
        label->setAnchorPoint(eng::Vec2(0.0f, 0.5f));
        label->setMaxLabelWidth(row->getContentSize().width * width);
    }
    return label;
}

// Sets the text and fits it again into its width at its own scale.
void setFittedText(LabelNode* label, float scale, const std::string& text) {
    if (label == nullptr) {
        return;
    }
    // The scale goes back to its full value before the text is set, so that a reduction made for
    // an earlier, longer text doesn't carry over.
    label->setScale(scale);
    label->setString(text);
}

// Makes a new action at each call, since a running action belongs to one node. It ends at scale 1,
// so a completed pulse leaves no trace.
eng::ActionInterval* pulse() {
    return eng::Sequence::create(eng::ScaleTo::create(0.1f, 1.2f),
                                 eng::ScaleTo::create(0.1f, 1.0f));
}

}  // namespace

MissionsScreen* MissionsScreen::create() {
    return eng::createObject<MissionsScreen>();
}

bool MissionsScreen::init() {
    eng::SpriteFrameCache* frames = eng::SpriteFrameCache::getInstance();
    // The background's sheet has to be in the cache before the base class is initialised with a
    // picture from it; the other two sheets are needed only by the builders below.
    frames->addSpriteFramesWithFile(kBackgroundSheet);
    if (!initWithBackgroundFileName("interface_bg.png")) {
        return false;
    }
    frames->addSpriteFramesWithFile(kButtonsSheet);
    frames->addSpriteFramesWithFile(kSheet);
    if (PushButton* energy = getButtonEnergy()) {
        energy->setVisible(false);
    }
    buildScrollView();
    buildButtons();
    return true;
}

// Makes the rows first, because the height of the list depends on how many there are and how tall
// they are, then sizes the container and fills it from the top down.
void MissionsScreen::buildScrollView() {
    const eng::Size& size = getContentSize();
    scrollView_ = eng::ScrollView::create();
    scrollView_->setDirection(eng::ScrollView::Direction::VERTICAL);
    scrollView_->setBounceEnabled(true);
    scrollView_->setScrollBarEnabled(false);
    scrollView_->setContentSize(size);
    // Under the header, which stays in view over the rows.
    getUILayer()->addChild(scrollView_, -1);

    GameContext* context = GameContext::shared();
    std::vector<Mission> missions = context->getMissionsProgressVector();
    // Sorts a local copy, so the order in the game context stays as it is. The sort is stable:
    // missions that compare equal keep their stored order.
    std::stable_sort(missions.begin(), missions.end());
    holders_.clear();
    for (const Mission& mission : missions) {
        // A row that can't be made is left out, and the heights below are worked out from the rows
        // that exist, so it leaves no gap.
        if (MissionHolder* holder = makeMissionHolder(mission)) {
            holders_.push_back(holder);
        }
    }

    titlePlate_ = spriteOrEmpty("title_bg.png");
    const float titleHeight = titlePlate_->getContentSize().height;
    // The first row stands for all, as they share one picture; with no rows the list is just the
    // title and empty space.
    const float rowHeight = holders_.empty() ? 0.0f : holders_.front()->getContentSize().height;
    const float pitch = kRowPitch * rowHeight;
    const float top = titleHeight * 1.2f;
    // The container is never lower than the view. With a view of 640, a title of 100 and eight
    // rows at a pitch of 100, it is 120 + 800 + 128 = 1048 high, the last part being free space
    // below the rows.
    const float inner = std::max(
        size.height, top + pitch * static_cast<float>(holders_.size()) + 0.2f * size.height);
    scrollView_->setInnerContainerSize(eng::Size(size.width, inner));

    titlePlate_->setPosition(0.5f * size.width, inner - 0.6f * titleHeight);
    scrollView_->addChild(titlePlate_, 1);
    LabelNode::createOn(titlePlate_, localizedText("missions"), eng::Vec2(0.5f, 0.5f), kTitleScale,
                        kTitleColour);
    // Positions count from the container's bottom, so the rows go down from the top. In that
    // example the first row's middle is at 1048 - 120 - 50 = 878 and the last one's at 178.
    float y = inner - top - 0.5f * pitch;
    for (MissionHolder* holder : holders_) {
        holder->setPosition(0.5f * size.width, y);
        scrollView_->addChild(holder, 1);
        y -= pitch;
    }
    scrollView_->addEventListener([this](eng::Ref*, eng::ScrollView::EventType type) {
        if (type == eng::ScrollView::EventType::SCROLLING) {
            showRowsInView();
        }
    });
    // The first pass over the rows is made by hand, so that their visibility is right before any
    // scroll event arrives.
    scrollView_->jumpToTop();
    showRowsInView();
}

// Rows scrolled out of the view are hidden, so that a frame visits only those it shows.
void MissionsScreen::showRowsInView() {
    // The container's y is the negative of how much of it lies below the view. With a container of
    // 1048 in a view of 640, the top of the list has y = -408, so the view covers 408 to 1048.
    const float bottom = -scrollView_->getInnerContainerPosition().y;
    const float top = bottom + scrollView_->getContentSize().height;
    for (MissionHolder* holder : holders_) {
        const float half = 0.5f * holder->getContentSize().height * holder->getScaleY();
        const float y = holder->getPositionY();
        // A row that is partly in view counts as visible. In a view from 408 to 1048, a row 100
        // high at 378 reaches up to 428 and shows, while one at 178 is hidden.
        holder->setVisible(y + half >= bottom && y - half <= top);
    }
}

void MissionsScreen::buildButtons() {
    eng::Layer* ui = getUILayer();
    const eng::Size& size = ui->getContentSize();
    // Both buttons go on the UI layer, not into the list, so they stay put while it scrolls. Each
    // is anchored at its own bottom corner, which makes the inset a true margin whatever the
    // picture's size.
    homeButton_ = PushButton::create("home_button.png");
    homeButton_->setAnchorPoint(eng::Vec2(0.0f, 0.0f));
    homeButton_->setPosition(kInsetShare * size.width, kInsetShare * size.height);
    homeButton_->addClickEventListener([this](eng::Ref*) { goToMainScreen(); });
    ui->addChild(homeButton_, kButtonsZ);

    gameServicesButton_ = PushButton::create("google_play_button.png");
    gameServicesButton_->setAnchorPoint(eng::Vec2(1.0f, 0.0f));
    gameServicesButton_->setPosition((1.0f - kInsetShare) * size.width, kInsetShare * size.height);
    gameServicesButton_->addClickEventListener([this](eng::Ref*) { openGameServices(); });
    ui->addChild(gameServicesButton_, kButtonsZ);
}

// ---- Rows ----------------------------------------------------------------------------------

MissionHolder* MissionsScreen::makeMissionHolder(const Mission& mission) {
    MissionHolder* holder = MissionHolder::createWithSpriteFrameName("mission_holder.png");
    if (holder == nullptr) {
        return nullptr;
    }
    // The mission is set first and the row filled last: fillMissionHolder reads the row's copy and
    // uses the icon, the reward area, the claim button and the done icon without checking that
    // they exist.
    holder->setMission(mission);
    eng::Sprite* shadow = addSprite(holder, "mission_icon_shadow.png", 0.08f, 0.5f);
    // The icon is a child of its shadow, so its 0.5 shares are those of the shadow's picture, not
    // of the row.
    holder->icon = addSprite(shadow, GameContext::shared()->getMissionIcon(mission), 0.5f, 0.5f);
    holder->nameLabel = addRowText(holder, 0.16f, 0.7f, kNameScale, 0.46f, kNameColour);
    holder->descriptionLabel =
        addRowText(holder, 0.16f, 0.32f, kDescriptionScale, 0.46f, kDescriptionColour);
    holder->progressLabel =
        LabelNode::createOn(holder, "", eng::Vec2(0.7f, 0.5f), kProgressScale, kNameColour, 2);
    if (holder->progressLabel != nullptr) {
        holder->progressLabel->setMaxLabelWidth(0.12f * holder->getContentSize().width);
    }

    holder->rewardArea = addSprite(holder, "reward_holder.png", 0.87f, 0.5f);
    LabelNode::createOn(holder->rewardArea, localizedText("reward"), eng::Vec2(0.5f, 0.82f),
                        kRewardCaptionScale, kNameColour, 2);
    holder->rewardIcon = getRewardIconForMission(mission);
    holder->rewardIcon->setPosition(at(holder->rewardArea, 0.3f, 0.38f));
    holder->rewardArea->addChild(holder->rewardIcon, 1);

    holder->claimButton = PushButton::create("claim_button.png");
    holder->claimButton->setPosition(at(holder, 0.87f, 0.5f));
    // The looping glow sits behind the button's face as its child, so it is shown and hidden with
    // the button. Without the animation the button works all the same.
    if (eng::GafAnimation* glow = eng::GafAnimation::create("mission_reward.gaf")) {
        glow->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        glow->setPosition(at(holder->claimButton, 0.5f, 0.5f));
        glow->playSequence("start", true);
        holder->claimButton->addChild(glow, -1);
    }
    if (LabelNode* claim = holder->claimButton->getTitleLabel()) {
        claim->setString(localizedText("claim"));
        claim->setScale(kClaimScale);
        claim->setColor(kClaimColour);
    }
    // claimAction finds the row through the sender's parent, so the button has to stay a direct
    // child of the row.
    holder->claimButton->addClickEventListener([this](eng::Ref* sender) { claimAction(sender); });
    holder->addChild(holder->claimButton, 3);

    holder->doneIcon = addSprite(holder, "mission_done_icon.png", 0.87f, 0.5f, 3);
    fillMissionHolder(holder);
    return holder;
}

eng::Sprite* MissionsScreen::getRewardIconForMission(const Mission& mission) {
    // Reward types start at 1 and the table at 0, so type 1 takes the first icon, that of the
    // gems.
    eng::Sprite* icon =
        spriteOrEmpty(pick(kRewardIcons, GameContext::shared()->getMissionRewardType(mission) - 1));
    icon->setScale(0.7f);
    return icon;
}

// For gems the reward is an amount, written on a plate; for the other types it is the level of a
// card, so a reward of 3 shows "mission_card_level_3.png".
eng::Node* MissionsScreen::getRewardHolderForMission(const Mission& mission) {
    GameContext* context = GameContext::shared();
    const int reward = context->getMissionReward(mission);
    if (context->getMissionRewardType(mission) != kGemsReward) {
        return spriteOrEmpty(formatText("mission_card_level_%i.png", {std::to_string(reward)}));
    }
    eng::Sprite* plate = spriteOrEmpty("reward_couner_holder.png");
    LabelNode::createOn(plate, std::to_string(reward), eng::Vec2(0.5f, 0.5f), kRewardCountScale,
                        kNameColour);
    return plate;
}

// Can be called again at any change. It works from the row's own copy and the targets and rewards
// looked up for it, so a caller that has changed the stored mission must hand it to the row first.
void MissionsScreen::fillMissionHolder(MissionHolder* holder) {
    GameContext* context = GameContext::shared();
    const Mission& mission = holder->getMission();
    const int type = mission.getMissionType();
    const int step = mission.getMissionStep();
    const int state = mission.getMissionState();
    const int target = context->getMissionTarget(mission);
    const std::string targetText = std::to_string(target);

    // If the frame is missing, the row keeps the icon it has.
    if (eng::SpriteFrame* frame = eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(
            context->getMissionIcon(mission))) {
        holder->icon->setSpriteFrame(frame);
    }
    // Steps count from 0, so step 1 is shown as "II".
    setFittedText(holder->nameLabel, kNameScale,
                  formatText(localizedText("mission_name_" + std::to_string(type)),
                             {pick(kStepNumerals, step)}));
    std::string description;
    // This mission names the boss of its step in the text, where the others put their target
    // number.
    if (type == kBossesMissionType) {
        description = formatText(localizedText("mission_description_8"),
                                 {localizedText(pick(kBossNames, step))});
    } else if (type == kFriendsMissionType) {
        description = formatText(localizedText("mission_google_description_3"), {targetText});
    } else {
        description =
            formatText(localizedText("mission_description_" + std::to_string(type)), {targetText});
    }
    setFittedText(holder->descriptionLabel, kDescriptionScale, description);

    const int progress = mission.getMissionProgress();
    // These two missions are shown as a single feat, done or not: 300 of 500 reads "0/1" and 500
    // reads "1/1". The others show the plain count, such as "3/10".
    const bool once = type == kScoreMissionType || type == kBossesMissionType;
    const std::string progressText = once ? std::to_string(progress >= target ? 1 : 0) + "/1"
                                          : std::to_string(progress) + "/" + targetText;
    if (LabelNode* label = holder->progressLabel) {
        setFittedText(label, kProgressScale, progressText);
        label->setColor(state == Mission::kReadyToClaim ? kReadyColour : kNameColour);
        label->setVisible(state != Mission::kFinished);
    }

    // The plate is replaced, not changed, because its kind and picture depend on the reward. The
    // old one is removed first, or the plates would pile up on the reward area.
    if (holder->rewardPlate != nullptr) {
        holder->rewardPlate->removeFromParent();
    }
    holder->rewardPlate = getRewardHolderForMission(mission);
    holder->rewardPlate->setPosition(at(holder->rewardArea, 0.7f, 0.36f));
    holder->rewardArea->addChild(holder->rewardPlate, 1);

    // The reward, the claim button and the done icon share one place in the row, and the mission's
    // state picks the one that shows.
    holder->rewardArea->setVisible(state == Mission::kInProgress);
    holder->claimButton->setVisible(state == Mission::kReadyToClaim);
    // Also brings back a button that claimAction has disabled, in case the next step can be
    // claimed straight away.
    holder->claimButton->setEnabled(state == Mission::kReadyToClaim);
    holder->doneIcon->setVisible(state == Mission::kFinished);
}

// Gives the first row of that type, or null when no row shows it.
MissionHolder* MissionsScreen::holderOfType(int type) const {
    const auto found = std::find_if(holders_.begin(), holders_.end(), [type](MissionHolder* h) {
        return h->getMission().getMissionType() == type;
    });
    return found == holders_.end() ? nullptr : *found;
}

// ---- Claiming ------------------------------------------------------------------------------

void MissionsScreen::claimAction(eng::Ref* sender) {
    // The row is known only through the button that was pressed; any other sender, or a button
    // outside a row, is ignored.
    auto* button = dynamic_cast<PushButton*>(sender);
    auto* holder = button != nullptr ? dynamic_cast<MissionHolder*>(button->getParent()) : nullptr;
    if (holder == nullptr) {
        return;
    }
    GameContext* context = GameContext::shared();
    const int type = holder->getMission().getMissionType();
    // The stored mission decides: a row is claimed once per reached step.
    const std::vector<Mission> stored = context->getMissionsProgressVector();
    const auto mission = std::find_if(stored.begin(), stored.end(), [type](const Mission& m) {
        return m.getMissionType() == type;
    });
    if (mission == stored.end() || mission->getMissionState() != Mission::kReadyToClaim) {
        return;
    }
    // The type and amount are read before the step moves on, so the payment is that of the step
    // just reached and not of the next one.
    const int rewardType = context->getMissionRewardType(*mission);
    const int reward = context->getMissionReward(*mission);
    if (rewardType != kGemsReward) {
        // Card rewards turn into extra cards by a fixed offset: reward type 2 gives card type 2 +
        // 99 = 101, with the reward as the card's level.
        Card card = Card::createWithType(rewardType + kLevelCardTypeOffset);
        card.setCardLevel(reward);
        context->setExtraCard(card);
        context->saveCardsToParse();
    } else {
        button->setEnabled(false);
        // The list stays locked until the last gem has set off (see flyGems), so that the row
        // doesn't move away from the point where the gems start.
        scrollView_->setEnabled(false);
        if (holder->rewardPlate != nullptr) {
            holder->rewardPlate->setVisible(false);
        }
        // The whole reward is booked before a gem flies, so the amount doesn't depend on the
        // animation running to its end.
        context->setGemsCount(context->getGemsCount() + reward, false);
        flyGems(holder, reward);
    }
    // Both kinds of reward end here. The effects go first, then the mission moves on and the row
    // is filled with its new state.
    showClaimAnim(holder);
    updateMissionHolder(holder);
}

void MissionsScreen::flyGems(MissionHolder* holder, int reward) {
    eng::Layer* ui = getUILayer();
    // Without a gem icon the gems stay at their starting point, but they still arrive, so the
    // amount in flight is settled either way.
    eng::Sprite* gemIcon = getGemIconSprite();
    const eng::Vec2 from = positionIn(ui, holder->rewardIcon);
    const eng::Vec2 to = gemIcon != nullptr ? positionIn(ui, gemIcon) : from;
    // The single control point lies halfway across at the greater of the two heights: from (200,
    // 300) to (900, 600) it is (550, 600), so the gems rise first and then level out.
    const eng::Vec2 bend((from.x + to.x) * 0.5f, std::max(from.y, to.y));
    // Added to, not set, because gems of an earlier claim may still be on their way.
    gemsInFlight_ += reward;
    // Whole-number division, with the rest going to the last gem. If there were 5 copies, a reward
    // of 23 would be split into 4, 4, 4, 4 and 7, and a reward of 3 into four zeros and a 3.
    const int share = reward / kFlyingGems;
    for (int i = 0; i < kFlyingGems; ++i) {
        eng::Sprite* gem = spriteOrEmpty(kFlyingGemFrame);
        gem->setPosition(from);
        gem->setVisible(false);
        ui->addChild(gem, kFlyingGemZ);
        const bool last = i == kFlyingGems - 1;
        // The last copy takes what the equal shares leave over.
        const int carried = last ? reward - share * (kFlyingGems - 1) : share;
        eng::ScrollView* scroll = scrollView_;
        // Each gem waits hidden for its turn, flies, hands over its share and removes itself. The
        // last one unlocks the list as it sets off, not when it lands.
        gem->runAction(eng::Sequence::create(
            eng::DelayTime::create(static_cast<float>(i) * kFlyingGemSpacingSeconds),
            eng::Show::create(), eng::CallFunc::create([scroll, last] {
                if (last) {
                    scroll->setEnabled(true);
                }
            }),
            eng::BezierTo::create(kFlyingGemSeconds, eng::BezierConfig{bend, bend, to}),
            eng::CallFunc::create([this, carried] { gemArrived(carried); }),
            eng::RemoveSelf::create()));
    }
}

void MissionsScreen::gemArrived(int share) {
    GameContext* context = GameContext::shared();
    context->playSound("prize_gems_claim", false);
    if (eng::Sprite* icon = getGemIconSprite()) {
        // Gems can land while the icon is still pulsing. Stopping it and restoring the scale lets
        // each pulse start from the same size.
        icon->stopAllActions();
        icon->setScale(1.0f);
        icon->runAction(pulse());
    }
    // The share leaves the amount in flight before the counter is set, which shows the booked
    // total less what is still flying: with 150 booked and 20 in the air it reads 130. The floor
    // of 0 keeps it from showing more than is booked.
    gemsInFlight_ = std::max(0, gemsInFlight_ - share);
    changeGemsCount(context->getGemsCount() - gemsInFlight_);
}

// Adds the effects to the row's parent as neighbours of the row, the burst one layer below it and
// the light one above, so refilling the row right after leaves them alone.
void MissionsScreen::showClaimAnim(MissionHolder* holder) {
    eng::Node* row = holder->getParent();
    if (row == nullptr) {
        return;
    }
    if (eng::GafAnimation* burst = eng::GafAnimation::create("claim_button_anim.gaf")) {
        burst->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        burst->setPosition(holder->getPosition());
        // The burst plays once and removes itself when its sequence ends, so nothing has to keep
        // track of it.
        burst->setSequenceEndCallback(
            [](eng::GafAnimation* played, const std::string&) { played->removeFromParent(); });
        burst->playSequence("start", false);
        row->addChild(burst, holder->getLocalZOrder() - 1);
    }
    eng::Sprite* light = spriteOrEmpty("mission_holder_light.png");
    light->setPosition(holder->getPosition());
    light->setBlendFunc(eng::BlendFunc::ADDITIVE);
    // Starts transparent for the fade-in, which takes a sixth of a second; the light then fades
    // for a second and removes itself.
    light->setOpacity(0);
    row->addChild(light, holder->getLocalZOrder() + 1);
    light->runAction(eng::Sequence::create(eng::FadeIn::create(kLightInSeconds),
                                           eng::FadeOut::create(kLightOutSeconds),
                                           eng::RemoveSelf::create()));
    GameContext::shared()->playSound("achievement_claim", false);
}

// Moves the stored mission to its next step, or closes it after the last one, and brings the row
// into line. The context is changed first and the row is filled from what it then holds.
void MissionsScreen::updateMissionHolder(MissionHolder* holder) {
    GameContext* context = GameContext::shared();
    const int type = holder->getMission().getMissionType();
    const std::vector<Mission> stored = context->getMissionsProgressVector();
    const auto found = std::find_if(stored.begin(), stored.end(), [type](const Mission& m) {
        return m.getMissionType() == type;
    });
    if (found == stored.end()) {
        return;
    }
    Mission mission = *found;
    const int next = mission.getMissionStep() + 1;
    // Steps count from 0, so with 5 steps a claim at step 3 leads to step 4, while one at step 4
    // gives 5 and finishes the mission. A finished mission keeps its last step.
    if (next >= context->getMissionSteps(mission)) {
        context->setMissionState(type, Mission::kFinished);
    } else {
        context->setMissionStep(type, next);
        // The local copy has to follow the stored step, because the next target is looked up from
        // it. With a progress of 120, a next target of 100 makes the mission ready again, while
        // one of 200 puts it in progress.
        mission.setMissionStep(next);
        // A progress that already covers the next target is ready again at once.
        context->setMissionState(type,
                                 mission.getMissionProgress() < context->getMissionTarget(mission)
                                     ? Mission::kInProgress
                                     : Mission::kReadyToClaim);
    }
    // Read again, because `stored` was copied before the changes and still holds the old step and
    // state.
    for (const Mission& updated : context->getMissionsProgressVector()) {
        if (updated.getMissionType() == type) {
            holder->setMission(updated);
            break;
        }
    }
    fillMissionHolder(holder);
}

// ---- Ways out ------------------------------------------------------------------------------

void MissionsScreen::openGameServices() {
    LL::GameCenterManager* services = LL::GameCenterManager::shared();
    // A player who is signed in gets the popup directly; otherwise it opens only after a
    // successful sign-in, and a failed one passes without a message.
    if (services->isAuthenticated()) {
        GameCenterPopup::showOnRunningScene();
        return;
    }
    LL::FlurryManager::shared()->logEvent("PGS login attempt", {{kLoginSourceKey, kLoginSource}});
    // The answer may come after this screen has gone; it needs nothing of it.
    services->authenticate([](LL::GameCenterManager*, bool failed) {
        if (failed) {
            return;
        }
        LL::FlurryManager::shared()->logEvent("PGS login success",
                                              {{kLoginSourceKey, kLoginSource}});
        GameCenterPopup::showOnRunningScene();
    });
}

void MissionsScreen::goToMainScreen() {
    replaceSceneWithFade(LoadingScreen::createWithNextScreen("MainScreen"));
}

void MissionsScreen::backKeyHandler() {
    // The back key leaves by the same way as the home button, through the loading screen.
    goToMainScreen();
}

}  // namespace Bolo
