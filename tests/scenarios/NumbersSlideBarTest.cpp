// The level ribbon: holders and dots laid edge to edge around the selected item, selection
// with and without the slide, and the items' number, dot and icon looks.
#include <gtest/gtest.h>

#include "engine/media/SpriteFrameCache.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "flow/NumbersSlideBar.h"
#include "shell/LabelNode.h"
#include "support/ShellScenario.h"

namespace scenario {
namespace {

using Bolo::NumbersSlideBar;
using Bolo::SlideBarItem;
using Type = NumbersSlideBar::ItemType;

// The pictures' sizes in the manifest.
constexpr float kHolder = 96.0f;
constexpr float kDot = 24.0f;

class NumbersSlideBarTest : public ShellScenario {
protected:
    void SetUp() override {
        ShellScenario::SetUp();
        launchToMainScreen();
        bar_ = NumbersSlideBar::create();
        ASSERT_NE(bar_, nullptr);
        runningScene()->addChild(bar_);
    }

    // Holder, dot, holder, ... as the run screen builds them, sized as it sizes them.
    void fill(int holders) {
        for (int i = 0; i < 2 * holders - 1; ++i) {
            bar_->addItem(i % 2 == 0 ? Type::Number : Type::Dot);
        }
        bar_->setContentSize(eng::Size(3.55f * kHolder, 1.5f * kHolder));
    }

    float x(int index) const { return bar_->getItems()[index]->getPositionX(); }
    float scale(int index) const { return bar_->getItems()[index]->getScale(); }
    eng::Vec2 centre() const {
        return eng::Vec2(bar_->getContentSize().width / 2, bar_->getContentSize().height / 2);
    }

    NumbersSlideBar* bar_ = nullptr;
};

TEST_F(NumbersSlideBarTest, ItemsLieEdgeToEdgeAroundTheSelectedOne) {
    fill(3);
    ASSERT_EQ(bar_->getItems().size(), 5u);
    EXPECT_EQ(bar_->getSelectedIndex(), 0);
    EXPECT_EQ(bar_->getItems()[0]->getPosition(), centre());
    EXPECT_FLOAT_EQ(scale(0), 1.0f);
    EXPECT_FLOAT_EQ(scale(1), 1.0f);
    EXPECT_FLOAT_EQ(scale(2), 0.5f);
    EXPECT_FLOAT_EQ(x(1), x(0) + kHolder / 2 + kDot / 2);
    EXPECT_FLOAT_EQ(x(2), x(1) + kDot / 2 + kHolder / 4);
    EXPECT_FLOAT_EQ(x(4), x(3) + kDot / 2 + kHolder / 4);
    for (const auto& item : bar_->getItems()) {
        EXPECT_FLOAT_EQ(item->getPositionY(), centre().y);
    }

    bar_->selectItem(2, false);
    EXPECT_EQ(bar_->getSelectedItem(), bar_->getItems()[2].get());
    EXPECT_EQ(bar_->getItems()[2]->getPosition(), centre());
    EXPECT_FLOAT_EQ(scale(2), 1.0f);
    EXPECT_FLOAT_EQ(scale(0), 0.5f);
    EXPECT_FLOAT_EQ(x(1), x(2) - kHolder / 2 - kDot / 2);
    EXPECT_FLOAT_EQ(x(0), x(1) - kDot / 2 - kHolder / 4);
    EXPECT_FLOAT_EQ(x(3), x(2) + kHolder / 2 + kDot / 2);
}

TEST_F(NumbersSlideBarTest, TheClipIsABandThreeWidesAcrossAndTheSelectionStaysCentred) {
    fill(1);
    const eng::Size size = bar_->getContentSize();
    const eng::Rect clip = bar_->getClippingRegion();
    EXPECT_FLOAT_EQ(clip.getMinX(), -0.5f * size.width);
    EXPECT_FLOAT_EQ(clip.getMinY(), 0.0f);
    EXPECT_FLOAT_EQ(clip.size.width, 3.0f * size.width);
    EXPECT_FLOAT_EQ(clip.size.height, 2.0f * size.height);
    // A bar of one item keeps it centred at full size, also when resized.
    bar_->setContentSize(eng::Size(200.0f, 100.0f));
    EXPECT_EQ(bar_->getItems()[0]->getPosition(), eng::Vec2(100.0f, 50.0f));
    EXPECT_FLOAT_EQ(scale(0), 1.0f);
}

TEST_F(NumbersSlideBarTest, SelectionsOutsideTheItemsChangeNothing) {
    fill(2);
    bar_->selectItem(2, false);
    const float before = x(0);
    for (int index : {-1, 3, 100}) {
        bar_->selectItem(index, false);
        bar_->selectItem(index, true);
        EXPECT_EQ(bar_->getSelectedIndex(), 2) << index;
    }
    EXPECT_FLOAT_EQ(x(0), before);
    EXPECT_FALSE(bar_->isScheduled(NumbersSlideBar::kRecalculateKey));
}

TEST_F(NumbersSlideBarTest, TheSlideMovesTheNewItemToTheCentreThenGrowsIt) {
    fill(3);
    bar_->selectItem(2, true);
    EXPECT_TRUE(bar_->isScheduled(NumbersSlideBar::kRecalculateKey));
    const float start = x(2);
    advance(0.1);
    EXPECT_LT(x(2), start);
    EXPECT_GT(x(2), centre().x);
    // The neighbours follow it, a frame behind.
    EXPECT_NEAR(x(3), x(2) + kHolder / 4 + kDot / 2, 10.0f);
    advance(0.15);
    EXPECT_FLOAT_EQ(x(2), centre().x);
    EXPECT_FLOAT_EQ(scale(0), 0.5f);
    EXPECT_LT(scale(2), 1.0f);
    advance(0.4);
    EXPECT_FLOAT_EQ(scale(2), 1.0f);
    EXPECT_FALSE(bar_->isScheduled(NumbersSlideBar::kRecalculateKey));
    EXPECT_FLOAT_EQ(x(1), x(2) - kHolder / 2 - kDot / 2);
}

TEST_F(NumbersSlideBarTest, SlidingToTheSelectedItemShrinksItAndGrowsItBack) {
    fill(2);
    bar_->selectItem(0, true);
    advance(0.17);
    EXPECT_LT(scale(0), 0.65f);
    advance(0.4);
    EXPECT_FLOAT_EQ(scale(0), 1.0f);
    EXPECT_EQ(bar_->getItems()[0]->getPosition(), centre());
}

TEST_F(NumbersSlideBarTest, ItemsShowTheirNumberADotOrAnIcon) {
    SlideBarItem* item = bar_->addItem(Type::Number);
    ASSERT_NE(item, nullptr);
    item->setNumber(12);
    EXPECT_EQ(item->getNumber(), 12);
    EXPECT_EQ(item->getTextLabel()->getString(), "12");
    EXPECT_TRUE(item->getTextLabel()->isVisible());
    EXPECT_EQ(item->getSpriteFrameName(), SlideBarItem::kHolderFrame);
    EXPECT_EQ(item->getTextLabel()->getPosition(), eng::Vec2(kHolder / 2, kHolder / 2));

    eng::Sprite* icon = eng::Sprite::createWithSpriteFrameName("level_ribbon_boss_1.png");
    ASSERT_NE(icon, nullptr);
    item->setIconNode(icon);
    EXPECT_EQ(icon->getParent(), item);
    EXPECT_FALSE(item->getTextLabel()->isVisible());
    eng::Sprite* other = eng::Sprite::createWithSpriteFrameName("level_ribbon_boss_2.png");
    item->setIconNode(other);
    EXPECT_EQ(icon->getParent(), nullptr);
    EXPECT_EQ(item->getIconNode(), other);

    item->setIsDot(true);
    EXPECT_TRUE(item->getIsDot());
    EXPECT_EQ(item->getSpriteFrameName(), SlideBarItem::kDotFrame);
    EXPECT_FALSE(item->getTextLabel()->isVisible());
    EXPECT_FALSE(other->isVisible());

    item->setIconNode(nullptr);
    EXPECT_TRUE(item->getTextLabel()->isVisible());
}

}  // namespace
}  // namespace scenario
