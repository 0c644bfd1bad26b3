/*
 * Stands between two screens and turns a screen's name into the screen itself. init puts up the
 * picture and text, the end of the fade-in starts a short timer, and the timer builds the named
 * screen and requests the fade to it. Level screens need more steps: buildLevel finds the current
 * slot, creates its level by name and loads it before handing it over.
 */
#include "shell/LoadingScreen.h"

#include <functional>
#include <map>
#include <new>

#include "engine/base/Log.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/nodes/Sprite.h"
#include "flow/MainScreen.h"
#include "flow/ScoreScreen.h"
#include "flow/SelectLevelScreen.h"
#include "foundation/LanguageManager.h"
#include "levels/LevelScreen.h"
#include "flow/KidsModeLevelsScreen.h"
#include "shell/LabelNode.h"
#include "flow/MissionsScreen.h"
#include "shell/PushButton.h"
#include "shell/SceneChange.h"
#include "state/GameContext.h"

namespace Bolo {

namespace {

constexpr eng::Color3B kLoadingTextColour{230, 199, 143};

}  // namespace

LoadingScreen* LoadingScreen::createWithNextScreen(std::string name) {
    auto* screen = new (std::nothrow) LoadingScreen();
    if (screen == nullptr) {
        return nullptr;
    }
    // The name is only looked up when the timer fires, so a wrong one does not show here.
    screen->nextScreenName_ = std::move(name);
    if (!screen->init()) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

bool LoadingScreen::init() {
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kBackgroundSheet);
    if (!initWithBackgroundFileName("interface_bg.png")) {
        return false;
    }
    getButtonEnergy()->setVisible(false);
    getGemsHolder()->setVisible(false);

    const eng::Size& size = getContentSize();
    eng::Sprite* frog = eng::Sprite::create("frog_loading.png");
    if (frog == nullptr) {
        // The text is placed relative to the frog, so without the picture both are left out; the
        // screen still counts as initialised and goes on to the next one.
        return true;
    }
    frog->setPosition(size.width * 0.5f, size.height * 0.5f);
    addChild(frog, 10);

    LabelNode* text = LabelNode::create(LL::LanguageManager::shared()->localizedString("loading"));
    if (text != nullptr) {
        // The text sits below the frog in proportion to its height: for a frog 200 high, 160 below
        // the frog's position.
        text->setPosition(frog->getPositionX(),
                          frog->getPositionY() - 0.8f * frog->getContentSize().height);
        text->setScale(0.45f);
        text->setColor(kLoadingTextColour);
        addChild(text, 10);
    }
    return true;
}

void LoadingScreen::onEnterTransitionDidFinish() {
    UIScreenLayer::onEnterTransitionDidFinish();
    // The next screen is built in one go inside this callback, so the build starts only after the
    // fade-in has ended and the frog has had a moment on show.
    scheduleOnce([this](float) { switchToNextScreen(); }, kDelaySeconds, kScheduleKey);
}

void LoadingScreen::switchToNextScreen() {
    // A failed build is not filtered out here: its null goes on to replaceSceneWithFade, which
    // therefore has to accept it.
    replaceSceneWithFade(buildNextScreen());
}

LL::ScreenLayer* LoadingScreen::buildNextScreen() {
    using Builder = std::function<LL::ScreenLayer*(LoadingScreen&)>;
    // The table is built once and shared by all loading screens, so the builders capture nothing
    // and get the current screen as an argument. The keys are the names callers pass to
    // createWithNextScreen and must match them exactly, including case. A new destination needs an
    // entry here.
    static const std::map<std::string, Builder> kScreens = {
        {"SelectLevelScreen", [](LoadingScreen&) { return SelectLevelScreen::create(); }},
        {"SelectLevelScreenWithDone",
         [](LoadingScreen&) { return SelectLevelScreen::createWithDone(); }},
        {"SelectLevelScreenWithDoneBoss",
         [](LoadingScreen&) { return SelectLevelScreen::createWithDoneBoss(); }},
        {"KidsModeLevelsScreen", [](LoadingScreen&) { return KidsModeLevelsScreen::create(); }},
        {"LevelScreen", [](LoadingScreen& self) { return self.buildLevel(false); }},
        {"LevelScreenKids", [](LoadingScreen& self) { return self.buildLevel(true); }},
        {"MainScreen", [](LoadingScreen&) { return MainScreen::create(); }},
        {"MissionsScreen", [](LoadingScreen&) { return MissionsScreen::create(); }},
        {"ScoreScreen", [](LoadingScreen&) { return ScoreScreen::create(); }},
    };
    const auto entry = kScreens.find(nextScreenName_);
    if (entry == kScreens.end()) {
        eng::logWarning("LoadingScreen: no screen is called \"%s\"; staying on the loading screen",
                        nextScreenName_.c_str());
        return nullptr;
    }
    return entry->second(*this);
}

LL::ScreenLayer* LoadingScreen::buildLevel(bool kidsMode) {
    GameContext* context = GameContext::shared();
    // Kids mode keeps its own current level number, so the two modes advance separately.
    const int number =
        kidsMode ? context->getCurrentLevelNumberKidsMode() : context->getCurrentLevelNumber();
    // The number picks an item of the level sequence, and the item gives the name that the level
    // is created by.
    const std::string name =
        GameContext::sequenceItemLevelName(context->levelSequenceItemAtNumber(number));
    LevelScreen* level = context->createLevelScreenAtName(name);
    if (level == nullptr) {
        eng::logWarning(
            "LoadingScreen: level \"%s\" of slot %i cannot be created; staying on the loading "
            "screen",
            name.c_str(), number);
        return nullptr;
    }
    // Loading takes the slot number, not the name, and happens before the return so that the fade
    // starts with a loaded level.
    level->load(number);
    return level;
}

}  // namespace Bolo
