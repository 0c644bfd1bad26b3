// The settings screen and the credits: language through the languages popup, sound and music
// kept across launches, the intro video again, and the credits with the game's version.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include <string>
#include <vector>

#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/files/FileUtils.h"
#include "engine/media/SpriteFrame.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/ScrollView.h"
#include "flow/CreditsScreen.h"
#include "flow/MainScreen.h"
#include "flow/SettingsScreen.h"
#include "foundation/LanguageManager.h"
#include "shell/LabelNode.h"
#include "shell/LanguagesPopup.h"
#include "shell/PushButton.h"
#include "shell/ll/ResourceManager.h"
#include "state/GameContext.h"
#include "support/ShellScenario.h"

namespace scenario {
namespace {

using Bolo::SettingsScreen;

// Base for the settings and the credits tests. Tests reach the screen through openSettings, tap
// its real buttons, and compare captions with the language table and switches with the context and
// the audio. A language change or a relaunch replaces the screen, so settings() looks it up anew,
// and a pointer held from before must not be followed.
class SettingsScreenTest : public ShellScenario {
protected:
    Bolo::GameContext& context() { return *Bolo::GameContext::shared(); }
    SettingsScreen* settings() const { return screen<SettingsScreen>(); }

    // From the main screen through its settings button, past the fade.
    SettingsScreen* openSettings() {
        Bolo::MainScreen* main = screen<Bolo::MainScreen>();
        if (main == nullptr) {
            // The helper returns a pointer, so it cannot use a fatal assertion; it notes the
            // failure and answers null for the caller's ASSERT_NE.
            ADD_FAILURE() << "not on the main screen";
            return nullptr;
        }
        harness().tap(main->getSettingsButton());
        // A fixed second covers the fade. If another screen is on stage afterwards, settings()
        // answers null.
        advance(1.0);
        return settings();
    }

    // Looks the key up in the language selected at the moment of the call, so an expectation has
    // to be computed after a language change, not before.
    static std::string text(const char* key) {
        return LL::LanguageManager::shared()->localizedString(key);
    }

    // A sprite without a frame gives an empty name, so a missing flag fails as a plain comparison
    // instead of a crash.
    static std::string frameOf(const eng::Sprite* sprite) {
        return sprite->getSpriteFrame() != nullptr ? sprite->getSpriteFrame()->getName() : "";
    }

    // Counts the custom events of that name from now on.
    int* countEvents(const char* name) {
        // The count is owned jointly by the listener and by counters_. The raw pointer handed to
        // the test therefore stays valid for the life of the fixture, whichever of the two lets go
        // first.
        auto counter = std::make_shared<int>(0);
        counters_.push_back(counter);
        harness().director().getEventDispatcher()->addCustomEventListener(
            name, [counter](eng::EventCustom*) { ++*counter; });
        return counter.get();
    }

    // Visible with every parent up to the scene.
    static bool shown(const eng::Node* node) {
        // A node's own flag is not enough, since a hidden parent hides its children too. The climb
        // ends at the node without a parent; a null node counts as shown.
        for (; node != nullptr; node = node->getParent()) {
            if (!node->isVisible()) {
                return false;
            }
        }
        return true;
    }

    // Keeps the counts behind countEvents' raw pointers alive until the fixture ends.
    std::vector<std::shared_ptr<int>> counters_;
};

// Checks the screen of a fresh profile: English, sound and music on, and the energy button and
// gems holder hidden here.
TEST_F(SettingsScreenTest, OpensFromTheMainScreenWithTheCaptionsOfTheSettings) {
    launchToMainScreen();
    SettingsScreen* screen = openSettings();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->getButtonEnergy()->isVisible());
    EXPECT_FALSE(screen->getGemsHolder()->isVisible());
    EXPECT_EQ(screen->getLanguageLabel()->getString(), text("language"));
    EXPECT_EQ(frameOf(screen->getLanguageFlag()), "language_popup_flag_en.png");
    EXPECT_EQ(screen->getSoundLabel()->getString(), text("sound on"));
    EXPECT_EQ(screen->getMusicLabel()->getString(), text("music on"));
    EXPECT_EQ(screen->getCreditsLabel()->getString(), text("credits"));

    // Top to bottom: language, sound, music, credits; the word and the flag side by side.
    EXPECT_GT(screen->getLanguageButton()->getPositionY(),
              screen->getSoundButton()->getPositionY());
    EXPECT_GT(screen->getSoundButton()->getPositionY(), screen->getMusicButton()->getPositionY());
    EXPECT_GT(screen->getMusicButton()->getPositionY(), screen->getCreditsButton()->getPositionY());
    EXPECT_GT(screen->getLanguageFlag()->getPositionX(), 0.0f);
    // The word may take at most 60 percent of the button's width, which leaves room for the flag:
    // 240 on a button 400 wide. The 0.01 absorbs float rounding.
    EXPECT_LE(screen->getLanguageLabel()->getBoundingBox().size.width,
              0.6f * screen->getLanguageButton()->getClickedNode()->getContentSize().width + 0.01f);

    harness().tap(screen->getHomeButton());
    advance(1.0);
    // The local variable screen hides the fixture's function template of that name, so the call
    // needs this-> here and in the other tests that use such a variable.
    EXPECT_NE(this->screen<Bolo::MainScreen>(), nullptr);
}

TEST_F(SettingsScreenTest, SoundOffStopsThePlayingEffectAtOnceAndTellsTheGame) {
    launchToMainScreen();
    SettingsScreen* screen = openSettings();
    ASSERT_NE(screen, nullptr);
    // The listeners must be in place before the first tap, as they count from their registration
    // on.
    int* offs = countEvents(SettingsScreen::kSoundOffEvent);
    int* ons = countEvents(SettingsScreen::kSoundOnEvent);

    context().playSound("best_score_fall", true);
    // Makes sure that something is sounding; otherwise the empty list after the switch would prove
    // nothing.
    ASSERT_FALSE(audio().getSoundingEffectIds().empty());
    harness().tap(screen->getSoundButton());
    // A single step, not a longer wait: the effect has to stop with the switch and may not simply
    // run out.
    step();
    EXPECT_TRUE(audio().getSoundingEffectIds().empty());
    EXPECT_FALSE(context().getSoundEnabled());
    EXPECT_EQ(screen->getSoundLabel()->getString(), text("sound off"));
    EXPECT_EQ(*offs, 1);
    EXPECT_EQ(*ons, 0);

    // Back on, nothing sounds until the next effect.
    clearSounds();
    harness().tap(screen->getSoundButton());
    step();
    EXPECT_TRUE(context().getSoundEnabled());
    EXPECT_EQ(screen->getSoundLabel()->getString(), text("sound on"));
    EXPECT_EQ(*ons, 1);
    EXPECT_TRUE(audio().getSoundingEffectIds().empty());
    context().playSound("best_score_fall", false);
    // The record was cleared before the switch back on, so exactly one entry shows that the
    // stopped effect was not started again.
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"best_score_fall.ogg"});
}

// The name of the current music file tells whether a track plays: it is empty while music is off
// and filled again by the switch itself, with no other call from the test.
TEST_F(SettingsScreenTest, MusicSwitchesTheMenuTrack) {
    launchToMainScreen();
    SettingsScreen* screen = openSettings();
    ASSERT_NE(screen, nullptr);
    ASSERT_FALSE(audio().getMusicFile().empty());
    harness().tap(screen->getMusicButton());
    step();
    EXPECT_FALSE(context().getMusicEnabled());
    EXPECT_TRUE(audio().getMusicFile().empty());
    EXPECT_EQ(screen->getMusicLabel()->getString(), text("music off"));

    harness().tap(screen->getMusicButton());
    step();
    EXPECT_TRUE(context().getMusicEnabled());
    EXPECT_FALSE(audio().getMusicFile().empty());
    EXPECT_EQ(screen->getMusicLabel()->getString(), text("music on"));
}

// Changes all three settings away from their defaults, so that a value lost in the relaunch would
// be seen as the default coming back.
TEST_F(SettingsScreenTest, EverySettingSurvivesARestart) {
    launchToMainScreen();
    SettingsScreen* screen = openSettings();
    ASSERT_NE(screen, nullptr);
    harness().tap(screen->getSoundButton());
    step();
    harness().tap(screen->getMusicButton());
    step();
    harness().tap(screen->getLanguageButton());
    advance(0.5);
    auto* languages = this->screen<Bolo::LanguagesPopup>();
    ASSERT_NE(languages, nullptr);
    harness().tap(languages->flagButton("de"));
    // Closes the popup with the back key; the choice of the flag must hold without the close
    // button.
    harness().pressBack();
    advance(0.5);

    // The screen and popup pointers belong to the ended launch and are not used past this point;
    // screen is assigned again below.
    relaunchToMainScreen();
    EXPECT_FALSE(context().getSoundEnabled());
    EXPECT_FALSE(context().getMusicEnabled());
    EXPECT_EQ(context().getSelectedLanguage(), "de");
    // The stored choice and the language in use are checked apart, since the first could be kept
    // without being applied at the start.
    EXPECT_EQ(LL::LanguageManager::shared()->getCurrentLanguage(), "de");
    EXPECT_TRUE(audio().getMusicFile().empty());
    clearSounds();
    context().playSound("best_score_fall", false);
    // The stored switch must really silence effects, not just be reported as off.
    EXPECT_TRUE(effectsPlayed().empty());
    screen = openSettings();
    ASSERT_NE(screen, nullptr);
    // Both sides are in German by now, as text() reads the restored language.
    EXPECT_EQ(screen->getSoundLabel()->getString(), text("sound off"));
    EXPECT_EQ(screen->getMusicLabel()->getString(), text("music off"));
    EXPECT_EQ(frameOf(screen->getLanguageFlag()), "language_popup_flag_de.png");
}

TEST_F(SettingsScreenTest, TheChosenLanguageRebuildsEveryCaptionAndTheFlag) {
    launchToMainScreen();
    SettingsScreen* before = openSettings();
    ASSERT_NE(before, nullptr);
    // Copied as a string, because the label goes away with the old screen.
    const std::string englishSound = before->getSoundLabel()->getString();
    harness().tap(before->getLanguageButton());
    advance(0.5);
    auto* languages = screen<Bolo::LanguagesPopup>();
    ASSERT_NE(languages, nullptr);
    harness().tap(languages->flagButton("fr"));
    harness().tap(languages->getCloseButton());
    advance(0.5);

    SettingsScreen* after = settings();
    ASSERT_NE(after, nullptr);
    // Closing the popup has put a new screen in place of the old one. The old pointer is compared
    // as an address and no longer followed.
    EXPECT_NE(after, before);
    EXPECT_EQ(screen<Bolo::LanguagesPopup>(), nullptr);
    EXPECT_EQ(frameOf(after->getLanguageFlag()), "language_popup_flag_fr.png");
    const std::vector<std::pair<Bolo::LabelNode*, const char*>> captions = {
        {after->getLanguageLabel(), "language"},
        {after->getSoundLabel(), "sound on"},
        {after->getMusicLabel(), "music on"},
        {after->getCreditsLabel(), "credits"}};
    for (const auto& [label, key] : captions) {
        // The key is added to the message, so a failure in the loop names its caption.
        EXPECT_EQ(label->getString(), text(key)) << key;
    }
    // Without this, a language change that did nothing would pass, as label and table would both
    // still be English.
    EXPECT_NE(after->getSoundLabel()->getString(), englishSound);
    // Every text on the rebuilt screen is in French.
    std::vector<std::string> frenchTexts;
    for (const char* key : {"language", "sound on", "music on", "credits"}) {
        frenchTexts.push_back(text(key));
    }
    // Every visible label with text must be one of the four captions. A new caption on this screen
    // therefore has to be added to the list of keys above.
    for (Bolo::LabelNode* label : harness().findAll<Bolo::LabelNode>(runningScene())) {
        // Labels under a hidden parent are passed over by shown(), so text that the player cannot
        // see does not count.
        if (!label->getString().empty() && shown(label)) {
            EXPECT_NE(std::find(frenchTexts.begin(), frenchTexts.end(), label->getString()),
                      frenchTexts.end())
                << label->getString();
        }
    }
}

// Covers the whole course of the video: music silent and buttons off while it plays, a second
// start ignored, and everything back after a touch.
TEST_F(SettingsScreenTest, TheIntroVideoPlaysOnceAndATouchStopsIt) {
    launchToMainScreen();
    SettingsScreen* screen = openSettings();
    ASSERT_NE(screen, nullptr);
    harness().tap(screen->getIntroVideoButton());
    step();
    eng::VideoPlayer* player = screen->getVideoPlayer();
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(screen->getIsVideoPlaying());
    EXPECT_EQ(player->getFileName(), SettingsScreen::kVideoFile);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_TRUE(audio().getMusicFile().empty());
    // All six buttons are off during the video, so a touch meant to stop it cannot also press one
    // of them.
    for (Bolo::PushButton* button :
         {screen->getLanguageButton(), screen->getSoundButton(), screen->getMusicButton(),
          screen->getCreditsButton(), screen->getHomeButton(), screen->getIntroVideoButton()}) {
        EXPECT_FALSE(button->isEnabled());
    }

    // A second start does nothing: the button is off and the screen ignores it.
    screen->getIntroVideoButton()->setEnabled(true);
    // The button was switched on by hand just before, so that this tap gets past it and meets the
    // screen's own refusal.
    harness().tap(screen->getIntroVideoButton());
    step();
    EXPECT_EQ(screen->getVideoPlayer(), player);
    // The getter alone could still name the first player while a second sat in the scene, so the
    // players in the scene are counted as well.
    EXPECT_EQ(harness().findAll<eng::VideoPlayer>(runningScene()).size(), 1u);

    harness().tap(eng::Vec2(100.0f, 300.0f));
    step();
    EXPECT_EQ(screen->getVideoPlayer(), nullptr);
    EXPECT_FALSE(screen->getIsVideoPlaying());
    // The player must have left the scene too, not only the screen's pointer.
    EXPECT_TRUE(harness().findAll<eng::VideoPlayer>(runningScene()).empty());
    EXPECT_FALSE(audio().getMusicFile().empty());
    EXPECT_TRUE(screen->getSoundButton()->isEnabled());
    EXPECT_TRUE(screen->getHomeButton()->isEnabled());
    EXPECT_EQ(settings(), screen);
}

// The loop ends the video through both player events, then the back key does it. Starting it again
// each time also shows that the intro button has come back to life.
TEST_F(SettingsScreenTest, TheVideoEndsByItselfOrByTheBackKeyAndASecondBackGoesHome) {
    launchToMainScreen();
    SettingsScreen* screen = openSettings();
    ASSERT_NE(screen, nullptr);
    for (const auto type :
         {eng::VideoPlayer::EventType::COMPLETED, eng::VideoPlayer::EventType::PAUSED}) {
        harness().tap(screen->getIntroVideoButton());
        step();
        ASSERT_NE(screen->getVideoPlayer(), nullptr);
        // The event is sent to the player directly, so the test does not depend on the length of
        // the video. The step after it lets the screen take the player away before the checks.
        screen->getVideoPlayer()->onPlayEvent(type);
        step();
        EXPECT_EQ(screen->getVideoPlayer(), nullptr);
        EXPECT_TRUE(screen->getCreditsButton()->isEnabled());
    }

    harness().tap(screen->getIntroVideoButton());
    step();
    ASSERT_NE(screen->getVideoPlayer(), nullptr);
    harness().pressBack();
    // A second is enough for a change of screen, so had this first back key also gone home, the
    // next check would see it.
    advance(1.0);
    EXPECT_EQ(settings(), screen);
    EXPECT_EQ(screen->getVideoPlayer(), nullptr);
    harness().pressBack();
    advance(1.0);
    EXPECT_NE(this->screen<Bolo::MainScreen>(), nullptr);
}

// ---- Credits --------------------------------------------------------------------------------

class CreditsScreenTest : public SettingsScreenTest {
protected:
    // A string table whose credits carry the version marker twice, ahead of the shipped one.
    void shipCreditsWithTwoMarkers() {
        eng::FileUtils& files = eng::FileUtils::getInstance();
        const std::string directory = harness().writablePath() + "override/";
        // A fatal assertion here leaves this helper only; the calling test goes on.
        ASSERT_TRUE(files.createDirectory(directory));
        // The escaped brackets become <*version*> when the table is parsed, once in each of the
        // two lines.
        ASSERT_TRUE(files.writeStringToFile(
            "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>en</key><dict>"
            "<key>credits text</key><string>Version &lt;*version*&gt;\nBuild "
            "&lt;*version*&gt;</string></dict></dict></plist>",
            directory + "Languages.plist"));
        std::vector<std::string> paths = files.getSearchPaths();
        // Search paths are tried in order, so the directory goes to the front for its
        // Languages.plist to be found before the shipped one.
        paths.insert(paths.begin(), directory);
        files.setSearchPaths(paths);
        eng::Value table;
        // The table loaded at launch is still in use, so the new one is read and selected
        // explicitly. The helper therefore has to run after the launch and before the credits are
        // opened.
        LL::LanguageManager::languagesStorage("Languages.plist", table);
        LL::LanguageManager::shared()->selectLanguage("en", table);
    }
};

TEST_F(CreditsScreenTest, ShowsTheVersionAtEveryMarkerAndRollsDownAfterASecond) {
    launchToMainScreen();
    shipCreditsWithTwoMarkers();
    SettingsScreen* screen = openSettings();
    ASSERT_NE(screen, nullptr);
    harness().tap(screen->getCreditsButton());
    // Kept short, with the fade finished by hand, because the checks below measure the pause
    // before the roll. The usual full second would use up much of that pause.
    advance(0.45);
    finishTransition();
    auto* credits = this->screen<Bolo::CreditsScreen>();
    ASSERT_NE(credits, nullptr);
    LL::ResourceManager* resources = LL::ResourceManager::shared();
    // The version and the build number are joined by a dot: version 1.2 with build 34 reads
    // 1.2.34, and it has to stand at both markers.
    const std::string version = resources->appVersion() + "." + resources->buildVersion();
    EXPECT_EQ(credits->getCreditsText()->getString(), "Version " + version + "\nBuild " + version);
    EXPECT_FALSE(credits->getButtonEnergy()->isVisible());

    eng::ScrollView* scroller = credits->getScrollView();
    const float start = scroller->getInnerContainerPosition().y;
    advance(0.8);
    // The start of the roll is caught between two moments: still at rest at 0.8 seconds, moving at
    // 0.8 + 0.4 = 1.2 seconds.
    EXPECT_FALSE(scroller->isAutoScrolling());
    EXPECT_FLOAT_EQ(scroller->getInnerContainerPosition().y, start);
    advance(0.4);
    EXPECT_TRUE(scroller->isAutoScrolling());
    advance(15.0);
    EXPECT_FALSE(scroller->isAutoScrolling());
    // The roll stops by itself at the far end of the scroll range, within the 15 seconds given.
    EXPECT_FLOAT_EQ(scroller->getInnerContainerPosition().y, scroller->getMaxOffset().y);

    harness().tap(credits->getBackButton());
    advance(1.0);
    EXPECT_NE(settings(), nullptr);
}

// Uses the shipped credits, so the text is searched for the app version instead of being compared
// as a whole.
TEST_F(CreditsScreenTest, TheBackKeyLeadsToTheSettings) {
    launchToMainScreen();
    SettingsScreen* screen = openSettings();
    ASSERT_NE(screen, nullptr);
    harness().tap(screen->getCreditsButton());
    advance(1.0);
    ASSERT_NE(this->screen<Bolo::CreditsScreen>(), nullptr);
    EXPECT_NE(this->screen<Bolo::CreditsScreen>()->getCreditsText()->getString().find(
                  LL::ResourceManager::shared()->appVersion()),
              std::string::npos);
    harness().pressBack();
    advance(1.0);
    EXPECT_NE(settings(), nullptr);
}

}  // namespace
}  // namespace scenario
