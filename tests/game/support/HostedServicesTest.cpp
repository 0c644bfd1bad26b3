/*
 * Runs the game against real service manager classes that talk to a scripted test host. SetUp
 * builds on the base fixture, drops three of its mocks, installs the host and registers listeners
 * that log service events as text in events_. Work queued by host threads reaches the game in a
 * later frame, which is why tests go through deliver(). TearDown joins the threads and removes the
 * listeners before the base class destroys the engine.
 */
#include "HostedServicesTest.h"

#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "host/HostMethods.h"
#include "services/CrossPromoManager.h"
#include "services/FlurryManager.h"
#include "services/GameCenterManager.h"
#include "services/LocalNotificationsManager.h"
#include "services/SuperSonicManager.h"
#include "services/SuperSonicManagerWatchOfferwallEvent.h"
#include "services/SuperSonicManagerWatchVideoEvent.h"

namespace game_test {

void HostedServicesTest::SetUp() {
    GameStateTest::SetUp();
    // The phone's classes in place of the mocks.
    LL::GameCenterManager::setShared(nullptr);
    LL::FlurryManager::setShared(nullptr);
    LL::LocalNotificationsManager::setShared(nullptr);
    // The mocks left with the shared managers, so these pointers are cleared rather than left
    // dangling. The Parse mock stays installed and backend_ remains usable.
    gameCenter_ = nullptr;
    analytics_ = nullptr;
    notifications_ = nullptr;
    previousHost_ = LL::Host::setCurrent(&host_);

    eng::EventDispatcher* dispatcher = eng::Director::getInstance()->getEventDispatcher();
    listeners_.push_back(dispatcher->addCustomEventListener(
        LL::SuperSonicManagerWatchVideoEvent::kEventName, [this](eng::EventCustom* event) {
            // The listener receives the base event type; the cast relies on this event name being
            // dispatched only with this class.
            auto* video = static_cast<LL::SuperSonicManagerWatchVideoEvent*>(event);
            events_.push_back(event->getEventName() + " " +
                              std::to_string(static_cast<int>(video->getVideoStatus())));
        }));
    listeners_.push_back(dispatcher->addCustomEventListener(
        LL::SuperSonicManagerWatchOfferwallEvent::kEventName, [this](eng::EventCustom* event) {
            auto* offerwall = static_cast<LL::SuperSonicManagerWatchOfferwallEvent*>(event);
            events_.push_back(event->getEventName() + " " +
                              std::to_string(static_cast<int>(offerwall->getOfferwallStatus())));
        }));
    for (const char* name : {"ShareControllerCompleted", "ShareControllerDone"}) {
        listeners_.push_back(dispatcher->addCustomEventListener(
            name, [this](eng::EventCustom* event) { events_.push_back(event->getEventName()); }));
    }
}

void HostedServicesTest::TearDown() {
    // Joined first, since a running thread may still use host_ or queue work for the engine.
    host_.joinHostThreads();
    eng::EventDispatcher* dispatcher = eng::Director::getInstance()->getEventDispatcher();
    for (eng::EventListenerCustom* listener : listeners_) {
        // The callbacks capture this fixture, and the dispatcher is reached through the director,
        // which the base tear-down destroys.
        dispatcher->removeEventListener(listener);
    }
    LL::Host::setCurrent(previousHost_);
    GameStateTest::TearDown();
}

void HostedServicesTest::frame() {
    eng::Director::getInstance()->mainLoop(1.0f / 60.0f);
}

void HostedServicesTest::deliver() {
    // In the opposite order, the frame could run before a thread had queued its result, and the
    // event would be missed.
    host_.joinHostThreads();
    frame();
}

void HostedServicesTest::runSeconds(double seconds) {
    // Adding 0.5 rounds to the nearest frame: 0.33 s is 19.8 frames and runs 20, where plain
    // truncation would run 19.
    for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) {
        frame();
    }
}

void HostedServicesTest::setSignedIn(bool signedIn) {
    host_.setAnswer(LL::HostMethods::isAuthenticated, LL::HostResult(signedIn));
}

}  // namespace game_test
