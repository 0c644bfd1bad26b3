#pragma once

#include <string>
#include <vector>

#include "GameStateTest.h"
#include "services/hosts/TestHost.h"

namespace eng {
class EventListenerCustom;
}  // namespace eng

namespace game_test {

// A fresh game whose platform services are the phone's own classes, talking to a test host
// that offers nothing until the test scripts it. `events()` lists, in order, every service
// event dispatched since the set-up: "SuperSonicWatchVideoEvent 1",
// "SuperSonicWatchOfferwallEvent 2", "ShareControllerCompleted", "ShareControllerDone".
class HostedServicesTest : public GameStateTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // One engine frame: the main-thread queue runs first.
    void frame();
    // Waits for the host's threads, then runs one frame so that what they queued arrives.
    void deliver();
    // Frames of 1/60 s for `seconds` of simulated time.
    void runSeconds(double seconds);

    // Offers `isAuthenticated`, answering `signedIn`.
    void setSignedIn(bool signedIn);

    const std::vector<std::string>& events() const { return events_; }

    LL::TestHost host_;

private:
    LL::Host* previousHost_ = nullptr;
    std::vector<std::string> events_;
    std::vector<eng::EventListenerCustom*> listeners_;
};

}  // namespace game_test
