// A host that lacks one method: the query answers false, the operation does what its service
// does without the host, and the other methods are still used.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "../support/HostedServicesTest.h"
#include "foundation/UtilitiesAndroid.h"
#include "host/HostMethods.h"
#include "services/CrossPromoManager.h"
#include "services/CrossPromoManagerAndroid.h"
#include "services/GameCenterManager.h"
#include "services/SuperSonicManager.h"

namespace game_test {
namespace {

using LL::HostMethods;

// Each case pairs one host method with a function that uses the service depending on it and tells
// whether the service coped. The test at the end offers every method, takes that one away and runs
// the function. No frame is run in between, so callbacks that a case counts must come during the
// call itself.
struct MissingCase {
    const char* what;
    LL::HostMethod missing;
    // Acts, and answers whether the service behaved as it must without the method; `events`
    // are the service events dispatched so far.
    std::function<bool(const std::vector<std::string>& events)> behavesWithout;
};

// GoogleTest finds this by argument lookup and prints the case's label instead of its raw bytes.
void PrintTo(const MissingCase& testCase, std::ostream* out) {
    *out << testCase.what;
}

class MissingHostMethodTest : public HostedServicesTest,
                              public ::testing::WithParamInterface<MissingCase> {};

LL::GameCenterManager& services() {
    return *LL::GameCenterManager::shared();
}

const std::vector<MissingCase>& missingCases() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<MissingCase> cases{
        {"signed in?", HostMethods::isAuthenticated,
         [](const std::vector<std::string>&) { return !services().isAuthenticated(); }},
        {"sign-in fails at once", HostMethods::authenticate,
         [](const std::vector<std::string>&) {
             std::vector<bool> answers;
             services().authenticate(
                 [&answers](LL::GameCenterManager*, bool failed) { answers.push_back(failed); });
             // Nothing stays pending: a second attempt is answered too.
             services().authenticate(
                 [&answers](LL::GameCenterManager*, bool failed) { answers.push_back(failed); });
             // Two entries, both true, mean that each attempt was answered exactly once and as a
             // failure.
             return answers == std::vector<bool>{true, true};
         }},
        {"scores fail at once", HostMethods::loadScores,
         [](const std::vector<std::string>&) {
             int answers = 0;
             // Both flags start false, so a callback that never comes fails the case too.
             bool empty = false;
             bool failedFlag = false;
             services().loadScores(
                 "board", [&](LL::GameCenterManager*,
                              const std::vector<LL::GameCenterScore>& scores, bool failed) {
                     ++answers;
                     empty = scores.empty();
                     failedFlag = failed;
                 });
             return answers == 1 && empty && failedFlag;
         }},
        {"saved games select nothing at once", HostMethods::showSaves,
         [](const std::vector<std::string>&) {
             std::vector<bool> selected;
             int finished = 0;
             // The second visit shows that the first left no request pending that would block or
             // double the answer.
             for (int visit = 0; visit < 2; ++visit) {
                 services().showSaves([&selected](bool chosen) { selected.push_back(chosen); },
                                      [&finished](bool) { ++finished; });
             }
             return selected == std::vector<bool>{false, false} && finished == 0;
         }},
        {"share still completes", HostMethods::share,
         [](const std::vector<std::string>& events) {
             services().share("I scored!", nullptr);
             // Relies on `events` referring to the live list, since the event is dispatched by the
             // call just above.
             return events == std::vector<std::string>{"ShareControllerCompleted"};
         }},
        {"no network", HostMethods::getInternetConnection,
         [](const std::vector<std::string>&) {
             return !LL::UtilitiesAndroid().isInternetAvailable();
         }},
        {"no video", HostMethods::hasVideo,
         [](const std::vector<std::string>&) {
             return !LL::SuperSonicManager::shared()->hasVideo();
         }},
        {"no offerwall", HostMethods::hasOfferwall,
         [](const std::vector<std::string>&) {
             return !LL::SuperSonicManager::shared()->hasOfferwall();
         }},
        {"no promotion", HostMethods::isCrossPromoAvailable,
         [](const std::vector<std::string>&) {
             return !LL::CrossPromoManager::shared()->isAvailable();
         }},
        {"a promotion that cannot show keeps no callback", HostMethods::showCrossPromo,
         [](const std::vector<std::string>&) {
             // The cast is unchecked and holds only while shared() gives the Android manager,
             // whose callback list is inspected below.
             auto* promo =
                 static_cast<LL::CrossPromoManagerAndroid*>(LL::CrossPromoManager::shared());
             // The callback does nothing; what counts is whether the manager still holds it
             // afterwards.
             promo->show([](LL::CrossPromoManager*, bool) {});
             return promo->getDismissCallbacks().empty();
         }},
    };
    return cases;
}

TEST_P(MissingHostMethodTest, TheServiceAnswersAsWithoutTheMethod) {
    host_.offerEveryMethod();
    // Signed in by default, so that a service refusing to act does so for the missing method and
    // not for want of a player.
    setSignedIn(true);
    // A sign-in needs a player who is not signed in yet.
    if (GetParam().missing == HostMethods::authenticate) {
        setSignedIn(false);
    }
    // Comes after offerEveryMethod(), so exactly one method is lacking.
    host_.setAbsent(GetParam().missing);
    EXPECT_TRUE(GetParam().behavesWithout(events()));
}

INSTANTIATE_TEST_SUITE_P(EachMethod, MissingHostMethodTest, ::testing::ValuesIn(missingCases()),
                         [](const ::testing::TestParamInfo<MissingCase>& param) {
                             std::string name;
                             // GoogleTest takes only letters, digits and underscores in these
                             // names, so "signed in?" becomes "signed_in_". Labels must still
                             // differ after the replacement. The cast is needed because isalnum()
                             // is undefined for negative char values.
                             for (const char c : std::string(param.param.what)) {
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             }
                             return name;
                         });

}  // namespace
}  // namespace game_test
