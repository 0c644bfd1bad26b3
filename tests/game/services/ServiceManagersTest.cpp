/*
 * Calls the game's service singletons with only the do-nothing host behind them and checks that
 * requests end with a plain "not available" and do not hang or crash. Each test obtains its
 * services through shared(), which creates them on first use, and the fixture destroys them
 * afterwards because they would otherwise carry state into the next test. The last two tests turn
 * to ownership and follow reference counts through adding, replacing and releasing.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/nodes/Sprite.h"
#include "host/Host.h"
#include "host/NullHost.h"
#include "services/CrossPromoManager.h"
#include "services/CrossPromoManagerAndroid.h"
#include "services/FacebookFriend.h"
#include "services/FlurryManager.h"
#include "services/FyberManager.h"
#include "services/GameCenterManager.h"
#include "services/GameCenterManagerAndroid.h"
#include "services/LocalNotificationsManager.h"
#include "services/ParseManager.h"
#include "services/ParseManagerAndroid.h"
#include "services/PlayhavenManager.h"
#include "services/SuperSonicManager.h"
#include "services/iCloudManager.h"

namespace game_test {
namespace {

class ServiceManagersTest : public ::testing::Test {
protected:
    // Destroying has to work for services that a test never created or has already destroyed,
    // since this list is the same for all tests.
    void TearDown() override {
        LL::GameCenterManager::destroy();
        LL::ParseManager::destroy();
        LL::SuperSonicManager::destroy();
        LL::CrossPromoManager::destroy();
        LL::FlurryManager::destroy();
        LL::LocalNotificationsManager::destroy();
        LL::FyberManager::destroy();
        eng::Director::destroyInstance();
    }
};

TEST_F(ServiceManagersTest, TheNullHostHasNoMethod) {
    // "()Z" is the JNI signature of a method without arguments that returns a boolean.
    const LL::HostMethod method{"com/quillory/bolo3/VindletActivity", "isAuthenticated", "()Z"};
    EXPECT_FALSE(LL::Host::current().hasStaticMethod(method));
    EXPECT_FALSE(LL::Host::current().callStaticMethod(method, {}).has_value());

    LL::NullHost other;
    // The return value is the host set before, and null stands for the built-in default. Passing
    // null below brings the default back, which must happen before the local host goes out of
    // scope or the current host would dangle.
    EXPECT_EQ(LL::Host::setCurrent(&other), nullptr);
    EXPECT_EQ(&LL::Host::current(), &other);
    EXPECT_EQ(LL::Host::setCurrent(nullptr), &other);
}

TEST_F(ServiceManagersTest, SharedCreatesThePlatformClassesOnce) {
    LL::GameCenterManager* services = LL::GameCenterManager::shared();
    EXPECT_NE(dynamic_cast<LL::GameCenterManagerAndroid*>(services), nullptr);
    EXPECT_EQ(LL::GameCenterManager::shared(), services);
    EXPECT_NE(dynamic_cast<LL::ParseManagerAndroid*>(LL::ParseManager::shared()), nullptr);
    EXPECT_NE(dynamic_cast<LL::CrossPromoManagerAndroid*>(LL::CrossPromoManager::shared()),
              nullptr);
    // Services this platform does not have.
    EXPECT_EQ(LL::PlayhavenManager::shared(), nullptr);
    EXPECT_EQ(LL::iCloudManager::shared(), nullptr);
    // There is no instance to destroy here, and the call has to accept that.
    LL::PlayhavenManager::destroy();
    LL::iCloudManager::destroy();
}

TEST_F(ServiceManagersTest, WithoutAHostTheGameServicesAnswerNotAvailable) {
    LL::GameCenterManager* services = LL::GameCenterManager::shared();
    EXPECT_FALSE(services->isAuthenticated());

    // A counter and not a flag, so an answer given twice would show. The answer comes during the
    // call itself, with no host to wait for.
    int signInAnswers = 0;
    services->authenticate([&signInAnswers](LL::GameCenterManager*, bool failed) {
        ++signInAnswers;
        EXPECT_TRUE(failed);
    });
    EXPECT_EQ(signInAnswers, 1);

    // Unlike signing in, loading scores without a host gives no answer at all, so callers cannot
    // count on the callback.
    bool scoresHeard = false;
    services->loadScores(
        "board", [&scoresHeard](LL::GameCenterManager*, const std::vector<LL::GameCenterScore>&,
                                bool) { scoresHeard = true; });
    EXPECT_FALSE(scoresHeard);

    bool selectedHeard = false;
    services->showSaves([&selectedHeard](bool) { selectedHeard = true; }, nullptr);
    EXPECT_FALSE(selectedHeard) << "signed out: the sign-in fails and nothing is shown";

    // The first request must not leave the manager in a running state, or later requests would be
    // held back for good.
    services->synchronize();
    services->synchronize();
    EXPECT_EQ(static_cast<LL::GameCenterManagerAndroid*>(services)->getSyncState(),
              LL::GameCenterManagerAndroid::SyncState::Idle);
}

TEST_F(ServiceManagersTest, SharingWithoutAHostStillCompletes) {
    int completed = 0;
    auto* dispatcher = eng::Director::getInstance()->getEventDispatcher();
    eng::EventListenerCustom* listener = dispatcher->addCustomEventListener(
        "ShareControllerCompleted", [&completed](eng::EventCustom*) { ++completed; });
    // The completion event is sent within the call even though nothing was shared, so code waiting
    // for it can go on.
    LL::GameCenterManager::shared()->share("I scored!", nullptr);
    EXPECT_EQ(completed, 1);
    // The listener's closure refers to a local counter, so it must be gone before the function
    // returns.
    dispatcher->removeEventListener(listener);
}

TEST_F(ServiceManagersTest, OtherServicesAnswerFalseWithoutAHost) {
    EXPECT_FALSE(LL::SuperSonicManager::shared()->hasVideo());
    EXPECT_FALSE(LL::SuperSonicManager::shared()->hasOfferwall());
    EXPECT_EQ(LL::SuperSonicManager::shared()->lastOfferwallReward(), 0);
    EXPECT_FALSE(LL::CrossPromoManager::shared()->isAvailable());
    EXPECT_FALSE(LL::LocalNotificationsManager::shared()->notificationsIsRegistered());
    EXPECT_FALSE(LL::FyberManager::shared()->hasVideo());

    auto* promo = static_cast<LL::CrossPromoManagerAndroid*>(LL::CrossPromoManager::shared());
    promo->show([](LL::CrossPromoManager*, bool) {});
    // With no host the dialog can never be dismissed, so a stored callback would stay there
    // unused.
    EXPECT_TRUE(promo->getDismissCallbacks().empty());

    LL::ParseManager* backend = LL::ParseManager::shared();
    EXPECT_FALSE(backend->isUserLoggedIn());
    EXPECT_TRUE(backend->getFriendsData().empty());
    EXPECT_EQ(backend->getSelfData(), nullptr);
}

class Delegate : public eng::Ref {
public:
    Delegate() = default;
};

TEST_F(ServiceManagersTest, BackendDelegatesAreHeldOnce) {
    auto* delegate = new Delegate();
    LL::ParseManager* backend = LL::ParseManager::shared();
    backend->addParseDelegate(delegate);
    backend->addParseDelegate(delegate);
    // One reference belongs to the test and one to the backend. Adding the delegate a second time
    // takes no further reference, so a single removal is enough to let go of it.
    EXPECT_EQ(delegate->getReferenceCount(), 2u);
    EXPECT_EQ(backend->getParseDelegates().size(), 1u);

    backend->removeParseDelegate(delegate);
    EXPECT_EQ(delegate->getReferenceCount(), 1u);

    backend->addParseDelegate(delegate);
    LL::ParseManager::destroy();
    EXPECT_EQ(delegate->getReferenceCount(), 1u) << "the backend releases its delegates";
    // The test's own reference is the last one, and releasing it deletes the delegate.
    delegate->release();
}

TEST_F(ServiceManagersTest, AFriendHoldsItsIconOnce) {
    auto* person = new LL::FacebookFriend();
    eng::Sprite* icon = eng::Sprite::create();
    // The sprite comes from create() with its one reference owned by the autorelease pool. This
    // adds the test's own, so the icon's count can still be read after the friend has let go.
    icon->retain();
    person->setIcon(icon);
    person->setIcon(icon);
    // Pool, test and friend make 3. Setting the same icon again must leave the count alone.
    EXPECT_EQ(icon->getReferenceCount(), 3u);
    person->setIcon(nullptr);
    EXPECT_EQ(icon->getReferenceCount(), 2u);
    person->setIcon(icon);
    // Deleting the friend gives back its reference, taking the count from 3 to 2.
    person->release();
    EXPECT_EQ(icon->getReferenceCount(), 2u);
    icon->release();
    // After the test's release only the pool's reference is left, and draining the pool frees the
    // sprite within this test.
    eng::AutoreleasePool::shared().drain();
}

}  // namespace
}  // namespace game_test
