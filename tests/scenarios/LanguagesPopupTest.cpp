// The languages popup: the flags of the tables present, in rows of four, and the choice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/files/FileUtils.h"
#include "engine/nodes/Sprite.h"
#include "flow/MainScreen.h"
#include "foundation/LanguageManager.h"
#include "foundation/ProfileManager.h"
#include "shell/LanguagesPopup.h"
#include "shell/PushButton.h"
#include "shell/ll/GridNode.h"
#include "state/GameContext.h"
#include "support/ShellScenario.h"

namespace scenario {
namespace {

using Rows = std::vector<std::vector<std::string>>;

class LanguagesPopupTest : public ShellScenario {
protected:
    // Needs the main screen on stage. The languages file is looked at afresh for a popup opened
    // here, so shipOnly() has to come before this call.
    Bolo::LanguagesPopup* open() {
        Bolo::LanguagesPopup* popup = Bolo::LanguagesPopup::create();
        popup->show(screen<Bolo::MainScreen>()->scene(), true);
        return popup;
    }

    // The flags' languages, row by row, from the frame names of their buttons.
    Rows rowsOf(Bolo::LanguagesPopup* popup) {
        Rows rows;
        for (LL::GridNode* grid : harness().findAll<LL::GridNode>(popup)) {
            std::vector<std::string> row;
            // Each grid is a single row, so its cells all sit in row 0 and its column count is the
            // number of flags in it.
            for (int column = 0; column < grid->getColumns(); ++column) {
                auto* flag = dynamic_cast<Bolo::PushButton*>(grid->nodeAt(0, column));
                const std::string frame =
                    dynamic_cast<eng::Sprite*>(flag->getClickedNode())->getSpriteFrameName();
                // Cuts 20 characters off the front and 4 off the end of the frame name, leaving
                // the language code. A name of 26 characters holds a code of 2, such as "en", and
                // one of 29 a code of 5.
                row.push_back(frame.substr(20, frame.size() - 24));
            }
            rows.push_back(row);
        }
        return rows;
    }

    // Puts a languages file with only these tables ahead of the shipped one.
    void shipOnly(const std::vector<std::string>& codes) {
        std::string body;
        for (const std::string& code : codes) {
            // Each table gets a single entry, whose text is the code itself; for the flags it is
            // enough that the table exists.
            body += "<key>" + code + "</key><dict><key>loading</key><string>" + code +
                    "</string></dict>";
        }
        eng::FileUtils& files = eng::FileUtils::getInstance();
        const std::string directory = harness().writablePath() + "override/";
        ASSERT_TRUE(files.createDirectory(directory));
        ASSERT_TRUE(files.writeStringToFile(
            "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>" + body + "</dict></plist>",
            directory + "Languages.plist"));
        std::vector<std::string> paths = files.getSearchPaths();
        // The first path that holds a file wins, so this copy is found before the shipped one,
        // while other files are still found in the paths behind it.
        paths.insert(paths.begin(), directory);
        files.setSearchPaths(paths);
    }
};

TEST_F(LanguagesPopupTest, OffersEveryShippedLanguageFromTheEndOfTheList) {
    launchToMainScreen();
    Bolo::LanguagesPopup* popup = open();
    EXPECT_EQ(
        rowsOf(popup),
        (Rows{{"en", "ru", "fr", "it"}, {"de", "es", "pt", "pt-br"}, {"ja", "zh-Hans", "ko"}}));
    // The tags count the flags from 1 in reading order, so the last of the eleven has 11.
    EXPECT_EQ(popup->flagButton("en")->getTag(), 1);
    EXPECT_EQ(popup->flagButton("ko")->getTag(), 11);

    // Rows of flag-cell size, one below the other, centred on the frame.
    const std::vector<LL::GridNode*> grids = harness().findAll<LL::GridNode>(popup);
    const eng::Size& frame = popup->getPopupNode()->getContentSize();
    // A cell is 0.2 of the frame wide. The last row has three flags and is 0.6 wide, against 0.8
    // for a full row.
    EXPECT_FLOAT_EQ(grids[2]->getContentSize().width, 3 * 0.2f * frame.width);
    EXPECT_FLOAT_EQ(grids[0]->getPositionY() - grids[1]->getPositionY(), 0.2f * frame.height);
    EXPECT_FLOAT_EQ(grids[0]->getPositionX(), 0.5f * frame.width);
    // With the step of 0.2 checked above, the rows lie at 0.6, 0.4 and so on down the frame.
    EXPECT_FLOAT_EQ(grids[0]->getPositionY(), 0.6f * frame.height);
}

TEST_F(LanguagesPopupTest, WithoutOneTableTheRowsHoldTheOthers) {
    launchToMainScreen();
    // Without "pt-br" the flags behind it move up by one place: "ja" ends the second row and the
    // third keeps two flags.
    shipOnly({"ko", "zh-Hans", "ja", "pt", "es", "de", "it", "fr", "ru", "en"});
    EXPECT_EQ(rowsOf(open()),
              (Rows{{"en", "ru", "fr", "it"}, {"de", "es", "pt", "ja"}, {"zh-Hans", "ko"}}));
}

TEST_F(LanguagesPopupTest, ExactlyFullRowsLeaveNoEmptyRow) {
    launchToMainScreen();
    // The tables stand in another order than in the test above, yet the flags keep their sequence,
    // so the order in the file does not decide it.
    shipOnly({"de", "it", "fr", "ru", "en", "es", "pt", "ja"});
    // Eight flags fill two rows of four. A third row without flags would show up here as an empty
    // list.
    EXPECT_EQ(rowsOf(open()), (Rows{{"en", "ru", "fr", "it"}, {"de", "es", "pt", "ja"}}));
}

TEST_F(LanguagesPopupTest, MarksTheCurrentLanguageAndTakesTheTappedOne) {
    launchToMainScreen();
    Bolo::LanguagesPopup* popup = open();
    advance(0.4);
    // The mark is a child of the flag's own picture, so its parent tells which language is marked.
    EXPECT_EQ(popup->getCheckMark()->getParent(), popup->flagButton("en")->getClickedNode());

    harness().tap(popup->flagButton("fr"));
    eng::Node* frenchFlag = popup->flagButton("fr")->getClickedNode();
    EXPECT_EQ(popup->getCheckMark()->getParent(), frenchFlag);
    EXPECT_EQ(popup->getCheckMark()->getPosition(),
              eng::Vec2(0.8f * frenchFlag->getContentSize().width,
                        0.2f * frenchFlag->getContentSize().height));
    EXPECT_EQ(LL::LanguageManager::shared()->getCurrentLanguage(), "fr");
    // A profile manager made after the tap has to find the choice, which shows that it was stored
    // and not merely kept in memory.
    LL::ProfileManager stored(false, nullptr);
    EXPECT_EQ(stored.getStringValue("SelectedLanguage"), "fr");
}

TEST_F(LanguagesPopupTest, PlaysItsSoundOnEnteringAndClosesOnTheBackKey) {
    launchToMainScreen();
    clearSounds();
    // Holds the popup beyond its closing, so that its parent can still be read at the end.
    eng::RefPtr<Bolo::LanguagesPopup> popup = open();
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"popup_in.ogg"});
    int closed = 0;
    popup->didHideCallback = [&closed](LL::Popup*) { ++closed; };
    advance(0.4);
    harness().pressBack();
    step(2);
    // The callback must come exactly once for one press of the key.
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(popup->getParent(), nullptr);
}

TEST_F(LanguagesPopupTest, AStoredLanguageWithoutAFlagMarksNone) {
    LaunchSettings settings;
    settings.profile.selectedLanguage = "xx";
    launchToMainScreen(settings);
    Bolo::LanguagesPopup* popup = open();
    // Without a matching flag the mark is attached to nothing.
    EXPECT_EQ(popup->getCheckMark()->getParent(), nullptr);
    // The unknown language stays stored; opening the popup does not replace it.
    EXPECT_EQ(Bolo::GameContext::shared()->getSelectedLanguage(), "xx");
}

}  // namespace
}  // namespace scenario
