#pragma once

#include <string>
#include <vector>

#include "engine/base/Application.h"
#include "engine/base/Math.h"

namespace eng {
class EventListenerCustom;
}  // namespace eng

namespace Bolo {

// The game's application: the engine calls it at launch, when the app goes to the
// background and comes back, and destroys it at the end.
//
// Launch fixes landscape and the frame rate, chooses the resource set, loads the cards and
// missions, picks the language, starts the energy clock when energy is missing, starts the
// platform services and runs the splash screen; analytics and the rewarded-video network
// start three seconds later ("late_load"). The background stops drawing, books the energy
// that refills while away and schedules the three reminders again; the foreground books the
// energy refilled meanwhile and synchronises the cloud save. Destruction tears the
// singletons down in a fixed order; the director must still exist then.
class AppDelegate : public eng::Application {
public:
    static constexpr const char* kLateLoadKey = "late_load";
    static constexpr float kLateLoadSeconds = 3.0f;
    static constexpr const char* kMemoryWarningEvent = "ApplicationDidReceiveMemoryWarning";
    static constexpr const char* kWillResignActiveEvent = "ApplicationWillResignActive";
    static constexpr const char* kLanguagesFile = "Languages.plist";
    static constexpr const char* kWindowTitle = "Bolo";
    // Names the player's directory on a desktop and the temporary directories.
    static constexpr const char* kApplicationName = "bolo";
    // The desktop window when the platform has made no view.
    static constexpr float kWindowWidth = 1136.0f;
    static constexpr float kWindowHeight = 640.0f;

    AppDelegate();
    ~AppDelegate() override;

    std::string getApplicationName() const override { return kApplicationName; }
    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // The design sizes offered for a frame, and the resource directories of each position.
    static std::vector<eng::Size> candidateDesignSizes(const eng::Size& frameSize);
    static std::vector<std::vector<std::string>> resourceDirectories();
    // The language stored on a first launch for a device language.
    static std::string languageForSystemCode(const std::string& systemCode);

private:
    void seedRandomGenerator();
    void fixLandscape();
    void chooseLanguage();
    void lateLoad();

    eng::EventListenerCustom* memoryWarningListener_ = nullptr;
};

}  // namespace Bolo
