// Multi-line labels, their fonts and widths, and the grid node's cells.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/nodes/Label.h"
#include "flow/MainScreen.h"
#include "foundation/LanguageManager.h"
#include "shell/LabelNode.h"
#include "shell/ll/FramePattern.h"
#include "shell/ll/GridNode.h"
#include "shell/ll/ResourceManager.h"
#include "support/ShellScenario.h"

namespace scenario {
namespace {

using Alignment = LL::LabelNode::TextAlignment;

// Starts each test from the main screen, with the game running, and reads the lines of a label
// node through its children.
class TextAndGridTest : public ShellScenario {
protected:
    void SetUp() override {
        // gtest calls only this override, so the base fixture has to be set up by hand, and before
        // the launch.
        ShellScenario::SetUp();
        launchToMainScreen();
    }

    // Each line of text is one child, in reading order from the top. The result is null if that
    // child is not a plain label. Check the number of children before asking for an index.
    eng::Label* line(const Bolo::LabelNode* node, std::size_t index) {
        return dynamic_cast<eng::Label*>(node->getChildren().at(index));
    }
};

TEST_F(TextAndGridTest, LinesStackOneLineHeightApartInTheirAlignment) {
    // The second line is the wider one, so the width check below cannot pass by looking at the
    // first line only.
    Bolo::LabelNode* text = Bolo::LabelNode::create("A\nBB");
    ASSERT_NE(text, nullptr);
    ASSERT_EQ(text->getChildrenCount(), 2u);
    const float lineHeight = text->getLineHeight();
    ASSERT_GT(lineHeight, 0.0f);
    EXPECT_FLOAT_EQ(lineHeight, std::max(line(text, 0)->getContentSize().height,
                                         line(text, 1)->getContentSize().height));
    EXPECT_FLOAT_EQ(text->getContentSize().height, 2.0f * lineHeight);
    EXPECT_FLOAT_EQ(text->getContentSize().width, line(text, 1)->getContentSize().width);
    // Centred: middle-top anchors at half the width, the second line one line lower.
    EXPECT_EQ(line(text, 0)->getAnchorPoint(), eng::Vec2(0.5f, 1.0f));
    // Lines hang from their top edge, and y grows upwards. With a line height of 40 the node is 80
    // high, the first line hangs from 80 and the second from 40.
    EXPECT_EQ(line(text, 0)->getPosition(),
              eng::Vec2(text->getContentSize().width / 2, 2.0f * lineHeight));
    EXPECT_EQ(line(text, 1)->getPosition(),
              eng::Vec2(text->getContentSize().width / 2, lineHeight));

    // A change of alignment lays out the existing lines again; no new text is needed.
    text->setAlignment(Alignment::Left);
    EXPECT_EQ(line(text, 1)->getAnchorPoint(), eng::Vec2(0.0f, 1.0f));
    EXPECT_EQ(line(text, 1)->getPosition(), eng::Vec2(0.0f, lineHeight));
    text->setAlignment(Alignment::Right);
    EXPECT_EQ(line(text, 0)->getAnchorPoint(), eng::Vec2(1.0f, 1.0f));
    EXPECT_EQ(line(text, 0)->getPositionX(), text->getContentSize().width);

    // A line height once taken is kept, and a set one is used as it is.
    text->setString("C");
    EXPECT_FLOAT_EQ(text->getLineHeight(), lineHeight);
    text->setLineHeight(10.0f);
    // One line of the set height, and the content size follows at once.
    EXPECT_FLOAT_EQ(text->getContentSize().height, 10.0f);
}

TEST_F(TextAndGridTest, ASingleLineWiderThanItsParentShrinksToNinetyPercent) {
    eng::Node* parent = eng::Node::create();
    parent->setContentSize(eng::Size(100.0f, 50.0f));
    Bolo::LabelNode* text = Bolo::LabelNode::create("");
    // The node joins its parent before the long text is set, so the parent's width is known when
    // the text is fitted.
    parent->addChild(text);
    text->setString("A text far wider than the hundred points it may take");
    // Without this check a narrow font could fit unscaled and the test would say nothing about
    // shrinking.
    ASSERT_GT(text->getContentSize().width, 100.0f);
    // The content size keeps the full text width and only the scale shrinks, so the visible width
    // is their product: 0.9 * 100 = 90.
    EXPECT_NEAR(text->getContentSize().width * text->getScale(), 90.0f, 1e-3);

    // A max label width replaces that rule.
    text->setScale(1.0f);
    text->setMaxLabelWidth(60.0f);
    EXPECT_NEAR(text->getContentSize().width * text->getScale(), 60.0f, 1e-3);

    // Two lines are never scaled.
    Bolo::LabelNode* lines = Bolo::LabelNode::create("");
    parent->addChild(lines);
    lines->setString("A text far wider than the hundred points\nand a second line");
    EXPECT_FLOAT_EQ(lines->getScale(), 1.0f);
}

TEST_F(TextAndGridTest, LanguagesWrittenInCharactersUseTheTrueTypeFace) {
    Bolo::LabelNode* latin = Bolo::LabelNode::create("Frog");
    ASSERT_EQ(line(latin, 0)->getFontKind(), eng::Label::FontKind::Bitmap);
    EXPECT_EQ(line(latin, 0)->getFontName(), "Khand_bolo3.fnt");

    eng::Value table;
    // The table is read from the plist first, as selectLanguage() looks the language up in it.
    LL::LanguageManager::languagesStorage("Languages.plist", table);
    ASSERT_TRUE(LL::LanguageManager::shared()->selectLanguage("ja", table));
    // Made after the switch; the Latin label above keeps the font it was made with.
    Bolo::LabelNode* japanese = Bolo::LabelNode::create("カエル");
    EXPECT_EQ(line(japanese, 0)->getFontKind(), eng::Label::FontKind::TrueType);
    // The size is cut to a whole number and not rounded: a base scale of 0.75 would give 31.5 and
    // so 31.
    const int expectedSize = static_cast<int>(42.0 * LL::ResourceManager::shared()->getBaseScale());
    EXPECT_FLOAT_EQ(line(japanese, 0)->getFontSize(), static_cast<float>(expectedSize));
}

// A countdown's text changes every second: its one line keeps its label, laid out as a new
// one would be; a second line, or a language written in characters, brings new labels.
TEST_F(TextAndGridTest, ASingleLineTakesANewTextInTheLabelItHas) {
    eng::Node* parent = eng::Node::create();
    // Wide enough that no text in the loop is shrunk to fit.
    parent->setContentSize(eng::Size(1000.0f, 50.0f));
    Bolo::LabelNode* text = Bolo::LabelNode::create("59:59");
    parent->addChild(text);
    // At the right edge the position depends on the width of the text, so a layout left over from
    // the old text would show.
    text->setAlignment(Alignment::Right);
    eng::Label* kept = line(text, 0);
    ASSERT_NE(kept, nullptr);

    // First a longer text, then a shorter one, so the size has to grow and to shrink. A newly made
    // node serves as the measure for both.
    for (const char* shown : {"1:00:00", "7"}) {
        text->setString(shown);
        ASSERT_EQ(text->getChildrenCount(), 1u) << shown;
        EXPECT_EQ(line(text, 0), kept) << shown;
        EXPECT_EQ(text->getString(), shown);
        EXPECT_EQ(kept->getString(), shown);
        Bolo::LabelNode* fresh = Bolo::LabelNode::create(shown);
        fresh->setAlignment(Alignment::Right);
        EXPECT_EQ(text->getContentSize(), fresh->getContentSize()) << shown;
        EXPECT_EQ(kept->getPosition(), line(fresh, 0)->getPosition()) << shown;
        EXPECT_EQ(kept->getAnchorPoint(), line(fresh, 0)->getAnchorPoint()) << shown;
    }

    // An empty text has no line.
    text->setString("");
    EXPECT_EQ(text->getChildrenCount(), 0u);
    EXPECT_EQ(text->getContentSize(), eng::Size(0.0f, 0.0f));
    text->setString("59:59");
    ASSERT_EQ(text->getChildrenCount(), 1u);
    // Emptying the node removed its label, so the one to compare with is fetched again.
    kept = line(text, 0);

    // Still fitted into its parent.
    parent->setContentSize(eng::Size(20.0f, 50.0f));
    text->setString("A text far wider than twenty points");
    EXPECT_EQ(line(text, 0), kept);
    // Nine tenths of the parent's new 20 points.
    EXPECT_NEAR(text->getContentSize().width * text->getScale(), 18.0f, 1e-3);

    // Going to two lines and back changes the number of children, so the label is fetched again
    // before the language test.
    text->setString("two\nlines");
    ASSERT_EQ(text->getChildrenCount(), 2u);
    text->setString("one");
    ASSERT_EQ(text->getChildrenCount(), 1u);
    kept = line(text, 0);

    eng::Value table;
    LL::LanguageManager::languagesStorage("Languages.plist", table);
    ASSERT_TRUE(LL::LanguageManager::shared()->selectLanguage("ja", table));
    text->setString("カエル");
    ASSERT_EQ(text->getChildrenCount(), 1u);
    // The bitmap label cannot show the other font kind, so here even a single line must get a new
    // label.
    EXPECT_NE(line(text, 0), kept);
    EXPECT_EQ(line(text, 0)->getFontKind(), eng::Label::FontKind::TrueType);
}

TEST_F(TextAndGridTest, GridCellsPlaceAndFindNodes) {
    LL::GridNode* grid = LL::GridNode::createWithRowsAndColumns(1, 3);
    ASSERT_NE(grid, nullptr);
    grid->setContentSize(eng::Size(300.0f, 100.0f));
    eng::Node* node = eng::Node::create();
    grid->addNode(node, 0, 2, eng::Vec2(0.5f, 0.5f));
    // Three columns over 300 points make cells 100 wide. Column 2 begins at 200, and half a cell
    // further is 250; the one row is 100 high, so its middle is 50.
    EXPECT_EQ(node->getPosition(), eng::Vec2(250.0f, 50.0f));
    EXPECT_EQ(grid->nodeAt(0, 2), node);
    EXPECT_EQ(node->getParent(), grid);
    // The way back, from a point to its cell. Any point inside the cell will do, as the y of 99 in
    // the next check shows.
    EXPECT_EQ(grid->columnAtPosition(eng::Vec2(250.0f, 50.0f)), 2);
    EXPECT_EQ(grid->rowAtPosition(eng::Vec2(250.0f, 99.0f)), 0);
    EXPECT_EQ(grid->getAnchorPoint(), eng::Vec2(0.5f, 0.5f));

    // Outside the grid nothing is linked, found or removed.
    grid->setLinkAt(node, 1, 0);
    grid->setLinkAt(node, 0, 3);
    EXPECT_EQ(grid->nodeAt(1, 0), nullptr);
    EXPECT_EQ(grid->nodeAt(-1, 0), nullptr);
    grid->addNode(nullptr, 0, 0, eng::Vec2());
    EXPECT_EQ(grid->nodeAt(0, 0), nullptr);
    grid->removeNodeAt(5, 5);

    // Removing clears the cell and also takes the node out of the grid's children. The node is not
    // used after this.
    grid->removeNodeAt(0, 2);
    EXPECT_EQ(grid->nodeAt(0, 2), nullptr);
    EXPECT_EQ(grid->getChildrenCount(), 0u);
}

TEST_F(TextAndGridTest, AGridNeedsAtLeastOneCell) {
    // A zero in either place makes the factory return null, while an object made without sizes is
    // a grid of one cell.
    EXPECT_EQ(LL::GridNode::createWithRowsAndColumns(1, 0), nullptr);
    EXPECT_EQ(LL::GridNode::createWithRowsAndColumns(0, 4), nullptr);
    LL::GridNode* single = eng::createObject<LL::GridNode>();
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(single->getRows(), 1);
    EXPECT_EQ(single->getColumns(), 1);
}

// Needs no screen, so it is a plain test without the fixture.
TEST(FramePatternTest, FormatsExactlyOneIntegerConversion) {
    // Precision and width both pad: %.4i makes 7 into 0007 and %03i into 007. %% is a literal
    // percent sign and does not count as a conversion. Two conversions, or one of another type,
    // are refused, since a single int is all there is to format; printf would read arguments that
    // were never passed.
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"card_enhancer%.4i.png", "card_enhancer0007.png"},
        {"a%i.png", "a7.png"},
        {"b%d_%%.png", "b7_%.png"},
        {"c%03i", "c007"},
        {"no conversion.png", std::nullopt},
        {"%i%i.png", std::nullopt},
        {"%s.png", std::nullopt},
        {"%f.png", std::nullopt},
        {"%n", std::nullopt},
        {"trailing%", std::nullopt},
    };
    for (const auto& [pattern, expected] : cases) {
        SCOPED_TRACE(pattern);
        EXPECT_EQ(LL::formatFramePattern(pattern, 7), expected);
    }
}

}  // namespace
}  // namespace scenario
