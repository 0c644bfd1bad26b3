// Each of the eleven languages chosen through the languages popup: the screens that exist
// show no "<*key*>" placeholder, that is, every text they look up is in that language's table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/nodes/Label.h"
#include "flow/MainScreen.h"
#include "foundation/LanguageManager.h"
#include "shell/LanguagesPopup.h"
#include "shell/LoadingScreen.h"
#include "shell/PushButton.h"
#include "shell/SceneChange.h"
#include "shell/WaitingPopup.h"
#include "support/ShellScenario.h"

namespace scenario {
namespace {

class EveryLanguageTest : public ShellScenario, public ::testing::WithParamInterface<const char*> {
protected:
    // Every label of the running scene whose text holds a placeholder.
    std::vector<std::string> placeholders() {
        std::vector<std::string> found;
        for (eng::Label* label : harness().findAll<eng::Label>()) {
            if (label->getString().find("<*") != std::string::npos) {
                found.push_back(label->getString());
            }
        }
        return found;
    }
};

TEST_P(EveryLanguageTest, ScreensShowNoPlaceholderAfterTheChoice) {
    const std::string code = GetParam();
    launchToMainScreen();
    Bolo::LanguagesPopup* popup = Bolo::LanguagesPopup::create();
    popup->show(screen<Bolo::MainScreen>()->scene(), true);
    advance(0.4);
    ASSERT_NE(popup->flagButton(code), nullptr) << "no flag for " << code;
    EXPECT_TRUE(placeholders().empty());
    harness().tap(popup->flagButton(code));
    advance(1.0);
    EXPECT_EQ(LL::LanguageManager::shared()->getCurrentLanguage(), code);
    EXPECT_EQ(placeholders(), std::vector<std::string>{}) << "in " << code;

    // The screens and popups with texts of their own: the waiting popup, the loading screen.
    Bolo::WaitingPopup::create()->show(screen<Bolo::MainScreen>()->scene(), false);
    step(2);
    EXPECT_EQ(placeholders(), std::vector<std::string>{}) << "waiting popup in " << code;
    Bolo::replaceSceneWithFade(Bolo::LoadingScreen::createWithNextScreen("UnknownScreen"));
    advance(1.0);
    ASSERT_NE(harness().find<Bolo::LoadingScreen>(), nullptr);
    EXPECT_EQ(placeholders(), std::vector<std::string>{}) << "loading screen in " << code;
}

INSTANTIATE_TEST_SUITE_P(Languages, EveryLanguageTest, ::testing::ValuesIn(kEveryLanguage),
                         [](const ::testing::TestParamInfo<const char*>& language) {
                             return testNamePart(language.param);
                         });

}  // namespace
}  // namespace scenario
