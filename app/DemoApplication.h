#pragma once

#include "engine/base/Application.h"

#include <functional>
#include <string>

// A small headless scene that exercises the engine core: nodes running actions, keyed timers,
// a touch, and a fade to a second scene. It reports what happens through `report`, one line
// per event with the simulated time.
class DemoApplication : public eng::Application {
public:
    using Reporter = std::function<void(const std::string&)>;

    explicit DemoApplication(Reporter report);
    ~DemoApplication() override;

    // Shares the game's writable directory.
    std::string getApplicationName() const override { return "bolo"; }
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

private:
    void say(const std::string& line) const;
    Reporter sayer() const;

    Reporter report_;
};
