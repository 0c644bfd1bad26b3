/*
 * Takes the game through its life in the application: launch, background, foreground and teardown.
 * Launch prepares the view first, then resources, the game context and the language, then starts
 * the services and shows the splash scene. Analytics and ads wait for a timer that calls
 * lateLoad(). The destructor closes the platform callbacks first, then withdraws what launch
 * registered with the director, and destroys the game context before the service managers.
 */
#include "shell/AppDelegate.h"

#include <cstdlib>

#include "engine/base/Clock.h"
#include "engine/base/Director.h"
#include "engine/base/GLView.h"
#include "engine/base/Scheduler.h"
#include "engine/base/Value.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/media/AudioEngine.h"
#include "foundation/LanguageManager.h"
#include "foundation/ProfileManager.h"
#include "foundation/Utilities.h"
#include "services/CrossPromoManager.h"
#include "services/FlurryManager.h"
#include "services/GameCenterManager.h"
#include "services/LocalNotificationsManager.h"
#include "services/ParseManager.h"
#include "services/PlayhavenManager.h"
#include "services/SuperSonicManager.h"
#include "services/hosts/JniCallbacks.h"
#include "services/iCloudManager.h"
#include "shell/BuildSettings.h"
#include "shell/RefreshLocalNotifications.h"
#include "shell/SplashScreen.h"
#include "shell/ll/ResourceManager.h"
#include "state/GameContext.h"

namespace Bolo {

namespace {

// The lists differ only in the texture directory; the other four directories are shared by every
// resolution.
std::vector<std::string> directoriesWith(const char* textures) {
    return {"data", "fonts", "share", "media_android", textures};
}

}  // namespace

AppDelegate::AppDelegate() = default;

AppDelegate::~AppDelegate() {
    // The platform's callbacks stop reaching the game before any of it goes.
    LL::JniCallbacks::close();
    eng::Director* director = eng::Director::getInstance();
    // A launch torn down within three seconds leaves the late load pending.
    director->getScheduler()->unschedule(kLateLoadKey, this);
    // The pointer stays null if launch never got as far as adding the listener.
    if (memoryWarningListener_ != nullptr) {
        director->getEventDispatcher()->removeEventListener(memoryWarningListener_);
        memoryWarningListener_ = nullptr;
    }
    // Launch registered the context as a delegate. It is withdrawn before the context is
    // destroyed, because the parse manager is destroyed later and must not be left with a dangling
    // delegate.
    if (GameContext::hasShared()) {
        LL::ParseManager::shared()->removeParseDelegate(GameContext::shared());
    }
    GameContext::destroy();
    LL::ProfileManager::destroy();
    LL::ResourceManager::destroy();
    LL::LanguageManager::destroy();
    LL::Utilities::destroy();
    LL::GameCenterManager::destroy();
    LL::FlurryManager::destroy();
    LL::LocalNotificationsManager::destroy();
    LL::ParseManager::destroy();
    LL::SuperSonicManager::destroy();
    LL::PlayhavenManager::destroy();
    LL::iCloudManager::destroy();
}

void AppDelegate::initGLContextAttrs() {
    eng::GLContextAttrs attributes;
    attributes.redBits = 8;
    attributes.greenBits = 8;
    attributes.blueBits = 8;
    attributes.alphaBits = 8;
    attributes.depthBits = 24;
    attributes.stencilBits = 8;
    eng::Application::setGLContextAttrs(attributes);
}

// The comparison is exact: a 1024 by 768 frame gets that one size, while 1025 by 768 gets the four
// general ones. Launch calls fixLandscape() first, so a 768 by 1024 window has been turned by the
// time its size is read here.
std::vector<eng::Size> AppDelegate::candidateDesignSizes(const eng::Size& frameSize) {
    if (frameSize.width == 1024.0f && frameSize.height == 768.0f) {
        return {eng::Size(1024.0f, 768.0f)};
    }
    return {eng::Size(960.0f, 640.0f), eng::Size(1136.0f, 640.0f), eng::Size(2048.0f, 1536.0f),
            eng::Size(2208.0f, 1242.0f)};
}

// Four lists, in the order of the four general design sizes: the two 640-high sizes use the
// high-definition textures, the two larger ones the ultra-high set.
std::vector<std::vector<std::string>> AppDelegate::resourceDirectories() {
    return {directoriesWith("textures_high_definition"),
            directoriesWith("textures_high_definition"),
            directoriesWith("textures_ultra_high_definition"),
            directoriesWith("textures_ultra_high_definition")};
}

// Matches whole codes only: "ko" stays "ko", "zh" becomes "zh-Hans", and any other code, such as
// "sv" or "zh-TW", falls back to "en".
std::string AppDelegate::languageForSystemCode(const std::string& systemCode) {
    static const std::vector<std::string> kKept = {"ru", "en", "ko", "ja", "pt",
                                                   "es", "de", "it", "fr"};
    for (const std::string& code : kKept) {
        if (code == systemCode) {
            return code;
        }
    }
    return systemCode == "zh" ? "zh-Hans" : "en";
}

bool AppDelegate::applicationDidFinishLaunching() {
    seedRandomGenerator();
    // Must come before the frame size is read below: it creates the view if there is none, and
    // turns a portrait frame.
    fixLandscape();

    eng::Director* director = eng::Director::getInstance();
    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 60.0);
    // The director exists: the platform's callbacks may now reach the main-thread queue.
    LL::JniCallbacks::open();

    const eng::Size frame = director->getOpenGLView()->getFrameSize();
    LL::ResourceManager::shared()->settingResourcePaths(candidateDesignSizes(frame),
                                                        resourceDirectories());

    // The listener is kept so that the destructor can remove it. The handler captures nothing and
    // looks up the director and resource manager when the event arrives.
    memoryWarningListener_ = director->getEventDispatcher()->addCustomEventListener(
        kMemoryWarningEvent, [](eng::EventCustom*) {
            eng::Director::getInstance()->purgeCachedData();
            LL::ResourceManager::shared()->cleanCache();
        });

    GameContext* context = GameContext::shared();
    // The context is registered before initParse() runs further down, so it is already a delegate
    // when the backend starts.
    LL::ParseManager::shared()->addParseDelegate(context);
    context->initCards();
    context->initMissions();

    chooseLanguage();

    // Restores only while the energy count is at most 24 above the extra energy: with 6 extra, a
    // count of 30 restores and 31 does not.
    if (context->getExtraEnergy() + 24 >= context->getEnergyCount()) {
        context->restoreEnergyAtLaunch();
    }

    // Scheduled to repeat forever, but lateLoad() unschedules it on its first run, so it fires
    // once. The key and `this` together identify the timer, and the same pair must be used to
    // cancel it.
    director->getScheduler()->schedule([this](float) { lateLoad(); }, this, kLateLoadSeconds,
                                       eng::Scheduler::kRepeatForever, 0.0f, kLateLoadKey);

    LL::ParseManager::shared()->initParse(BuildSettings::backendApplicationId(),
                                          BuildSettings::backendClientKey());
    LL::GameCenterManager::shared()->synchronize();
    LL::CrossPromoManager::shared()->init();

    if (SplashScreen* splash = SplashScreen::create()) {
        director->runWithScene(splash->scene());
    }
    return true;
}

void AppDelegate::seedRandomGenerator() {
    // A given launch seed makes the lrand48() sequence repeatable. Without one the clock's whole
    // seconds are used, so two launches within the same second draw the same numbers.
    const long seed =
        getLaunchSeed().value_or(static_cast<long>(eng::Clock::current().nowSeconds()));
    srand48(seed);
    // The first value is thrown away.
    static_cast<void>(lrand48());
}

void AppDelegate::fixLandscape() {
    eng::Director* director = eng::Director::getInstance();
    eng::GLView* view = director->getOpenGLView();
    // A view that the platform has already set is kept; a window is created only when there is
    // none.
    if (view == nullptr) {
        view = eng::GLView::createWithRect(
            kWindowTitle, eng::Rect(0.0f, 0.0f, kWindowWidth, kWindowHeight), 1.0f);
        director->setOpenGLView(view);
    }
    const eng::Size frame = view->getFrameSize();
    // Swaps the sides of a portrait frame, so 768 by 1024 becomes 1024 by 768. The design
    // resolution is swapped with it, and the view's current resolution policy is kept.
    if (frame.width < frame.height) {
        view->setFrameSize(frame.height, frame.width);
        view->setDesignResolutionSize(frame.height, frame.width, view->getResolutionPolicy());
    }
}

void AppDelegate::chooseLanguage() {
    GameContext* context = GameContext::shared();
    LL::LanguageManager* languages = LL::LanguageManager::shared();
    // A language already stored, chosen by the player or by an earlier launch, stays.
    if (context->getSelectedLanguage().empty()) {
        // Stores the language derived from the system, so later launches find it and no longer
        // follow a change of the system language.
        context->setSelectedLanguage(
            languageForSystemCode(LL::LanguageManager::systemLanguageCode()));
    }
    // Only the chosen language's table is read of the eleven.
    const std::string selected = context->getSelectedLanguage();
    eng::Value table;
    LL::LanguageManager::languageStorage(kLanguagesFile, selected, table);
    // Selection needs the table that languageStorage() has just filled for this same code, so the
    // two calls must keep their order and agree on the language.
    languages->selectLanguage(selected, table);
    languages->setCharacterLanguages({"zh-Hans", "ja", "ko", "ru"});
}

void AppDelegate::lateLoad() {
    // Cancels the repeating timer first, so that the sessions below are not started again at the
    // next interval.
    eng::Director::getInstance()->getScheduler()->unschedule(kLateLoadKey, this);
    LL::FlurryManager* analytics = LL::FlurryManager::shared();
    analytics->setAppVersion(LL::ResourceManager::shared()->appVersion());
    analytics->startSession(BuildSettings::analyticsKey());
    LL::SuperSonicManager::shared()->startSuperSonic(BuildSettings::adApplicationKey());
}

// Stops animation and music, and brings energy up to date before the local notifications are
// refreshed. The badge is reset here and again on return.
void AppDelegate::applicationDidEnterBackground() {
    eng::Director* director = eng::Director::getInstance();
    director->stopAnimation();
    GameContext::shared()->restoreEnergyInBackground();
    director->getEventDispatcher()->dispatchCustomEvent(kWillResignActiveEvent);
    eng::AudioEngine::shared().pauseBackgroundMusic();
    RefreshLocalNotifications();
    LL::LocalNotificationsManager::shared()->resetBadgeCount();
}

// Counterpart of applicationDidEnterBackground(): animation and music run again. Energy is
// restored without the threshold used at launch, and the game center is synchronized again as it
// was then.
void AppDelegate::applicationWillEnterForeground() {
    eng::Director::getInstance()->startAnimation();
    GameContext::shared()->restoreEnergyInRealTime();
    LL::LocalNotificationsManager::shared()->resetBadgeCount();
    eng::AudioEngine::shared().resumeBackgroundMusic();
    LL::GameCenterManager::shared()->synchronize();
}

}  // namespace Bolo
