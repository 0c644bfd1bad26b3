/*
 * Plays easing curves around a float action that runs from 0 to 1, and checks their duration,
 * range and end value, then checks which curve a reversal gives. A table pairs a factory for each
 * curve with the side of [0, 1] that the curve leaves. The first test steps every entry in a
 * running scene and records what the float callback receives. The second only builds and reverses
 * actions, so it needs no node or frames.
 */
#include "ActionTestSupport.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionFloat.h"

#include <functional>

namespace eng::testing_support {
namespace {

using ActionEaseTest = ActionTest;

struct EaseCase {
    const char* name;
    // Binds the curve's own arguments, such as a rate of 2 or a period of 0.3, so that factories
    // with different signatures can be called alike.
    std::function<ActionEase*(ActionInterval*)> wrap;
    // How the curve leaves [0, 1] on the way, if it does.
    bool dipsBelowZero;
    bool overshootsOne;
};

std::vector<EaseCase> easeCases() {
    return {
        {"in", [](ActionInterval* a) { return EaseIn::create(a, 2.0f); }, false, false},
        {"out", [](ActionInterval* a) { return EaseOut::create(a, 2.0f); }, false, false},
        {"in-out", [](ActionInterval* a) { return EaseInOut::create(a, 3.0f); }, false, false},
        {"back in", [](ActionInterval* a) { return EaseBackIn::create(a); }, true, false},
        {"back out", [](ActionInterval* a) { return EaseBackOut::create(a); }, false, true},
        {"elastic in", [](ActionInterval* a) { return EaseElasticIn::create(a, 0.3f); }, true,
         false},
        {"elastic out", [](ActionInterval* a) { return EaseElasticOut::create(a); }, false, true},
        {"elastic out, long period",
         [](ActionInterval* a) { return EaseElasticOut::create(a, 2.0f); }, false, true},
        {"cubic in", [](ActionInterval* a) { return EaseCubicIn::create(a); }, false, false},
        {"cubic out", [](ActionInterval* a) { return EaseCubicOut::create(a); }, false, false},
        {"quadratic in", [](ActionInterval* a) { return EaseQuadraticIn::create(a); }, false,
         false},
        {"quadratic out", [](ActionInterval* a) { return EaseQuadraticOut::create(a); }, false,
         false},
    };
}

TEST_F(ActionEaseTest, EasesKeepTheDurationAndEndExactlyOnOne) {
    for (const EaseCase& testCase : easeCases()) {
        SCOPED_TRACE(testCase.name);
        Node* node = addNode();
        std::vector<float> values;
        // The inner action maps progress straight to its value, so the recorded numbers are the
        // curve itself.
        ActionEase* eased = testCase.wrap(
            ActionFloat::create(0.5f, 0.0f, 1.0f, [&](float v) { values.push_back(v); }));
        EXPECT_EQ(eased->getDuration(), 0.5f);
        node->runAction(eased);
        // 0.5 s at 60 frames a second is 30 steps, with one value expected from each.
        step(30);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
        ASSERT_EQ(values.size(), 30u);
        // Compared exactly: a curve ending merely near 1 would leave a wrapped action short of its
        // end value.
        EXPECT_EQ(values.back(), 1.0f);
        const auto [low, high] = std::minmax_element(values.begin(), values.end());
        EXPECT_EQ(*low < 0.0f, testCase.dipsBelowZero);
        EXPECT_EQ(*high > 1.0f, testCase.overshootsOne);
        node->removeFromParent();
    }
}

TEST_F(ActionEaseTest, EasesReverseIntoTheirMirrorCurves) {
    auto inner = [] { return ActionFloat::create(1.0f, 0.0f, 1.0f, [](float) {}); };
    EXPECT_NE(dynamic_cast<EaseBackOut*>(EaseBackIn::create(inner())->reverse()), nullptr);
    EXPECT_NE(dynamic_cast<EaseBackIn*>(EaseBackOut::create(inner())->reverse()), nullptr);
    EXPECT_NE(dynamic_cast<EaseCubicIn*>(EaseCubicOut::create(inner())->reverse()), nullptr);
    EXPECT_NE(dynamic_cast<EaseQuadraticOut*>(EaseQuadraticIn::create(inner())->reverse()),
              nullptr);
    // The period has to survive the reversal, so a value passed in explicitly is used here.
    auto* elastic = dynamic_cast<EaseElasticIn*>(EaseElasticOut::create(inner(), 0.9f)->reverse());
    ASSERT_NE(elastic, nullptr);
    EXPECT_EQ(elastic->getPeriod(), 0.9f);
    // Reversing inverts the rate: 1 / 4 = 0.25, which a float holds exactly.
    EXPECT_EQ(EaseIn::create(inner(), 4.0f)->reverse()->getRate(), 0.25f);
    AutoreleasePool::shared().drain();
}

}  // namespace
}  // namespace eng::testing_support
