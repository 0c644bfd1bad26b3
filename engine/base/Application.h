#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace eng {

struct GLContextAttrs {
    int redBits = 8;
    int greenBits = 8;
    int blueBits = 8;
    int alphaBits = 8;
    int depthBits = 24;
    int stencilBits = 8;
};

// The game's application delegate derives from this. The platform (a window, or the test
// harness) constructs exactly one, calls `initGLContextAttrs` and `applicationDidFinishLaunching`
// once, then the background and foreground entry points as the app moves; teardown is the
// destructor.
class Application {
public:
    Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    virtual ~Application();

    // The one application object, or null.
    static Application* getInstance();

    // What the engine calls the application's own places on the machine: its per-user
    // writable directory and its temporary directories.
    virtual std::string getApplicationName() const { return "application"; }

    virtual void initGLContextAttrs() {}
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static GLContextAttrs getGLContextAttrs();

    // Two-letter code of the device language, e.g. "fr"; set by the platform or the harness.
    std::string getCurrentLanguageCode() const { return languageCode_; }
    void setCurrentLanguageCode(const std::string& code) { languageCode_ = code; }

    // A seed that replaces the launch time when the game seeds its random generator, so that a
    // seed and a script replay a session exactly (a seed option, the test harness).
    void setLaunchSeed(std::optional<long> seed) { launchSeed_ = seed; }
    std::optional<long> getLaunchSeed() const { return launchSeed_; }

    // Hands an address to the platform. Every address is recorded; without a handler nothing
    // else happens and the call answers false.
    bool openURL(const std::string& url);
    void setOpenURLHandler(std::function<bool(const std::string&)> handler) {
        openURLHandler_ = std::move(handler);
    }
    const std::vector<std::string>& getOpenedURLs() const { return openedURLs_; }

private:
    std::string languageCode_ = "en";
    std::optional<long> launchSeed_;
    std::function<bool(const std::string&)> openURLHandler_;
    std::vector<std::string> openedURLs_;
};

}  // namespace eng
