// The card enhancer with fifteen decks in its strip: one frame while a card is dragged over
// the board, on the game's generated resources with the null renderer (the game launched
// headless through the test driver, the enhancer opened over the main screen).
#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"
#include "bench/support/LaunchGame.h"
#include "bench/support/Screens.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/testing/Harness.h"
#include "shell/PushButton.h"
#include "state/Card.h"
#include "state/CardEnhancerPopup.h"
#include "state/GameContext.h"

namespace {

using eng::testing::Harness;

// Two cards of each of the fifteen level-card types, so fifteen decks; one of them is held
// under the finger and moved a little in every measured frame, to and fro.
void BM_CardEnhancerFrameDraggingACard(benchmark::State& state) {
    auto harness = bench::launchGame();
    if (harness == nullptr) {
        state.SkipWithError("the game cannot launch");
        return;
    }
    Bolo::GameContext* context = Bolo::GameContext::shared();
    context->clearCollectedCards();
    for (int type = 1; type <= 15; ++type) {
        context->addCard(Bolo::Card::createWithType(type));
        context->addCard(Bolo::Card::createWithType(type));
    }
    eng::RefPtr<Bolo::CardEnhancerPopup> popup(Bolo::CardEnhancerPopup::create());
    if (popup == nullptr) {
        state.SkipWithError("the enhancer cannot open");
        return;
    }
    popup->show(harness->runningScene(), true);
    harness->advance(1.0);
    eng::Node* deck = popup->deckNode(1, 1, true);
    if (deck == nullptr || deck->getChildrenCount() == 0) {
        state.SkipWithError("the strip has no deck of type 1");
        return;
    }
    // Up out of the strip, so that the card leaves it and follows the finger.
    const eng::Vec2 start = Harness::worldCentre(deck->getChildren().back());
    const eng::Vec2 board = Harness::worldCentre(popup->getEnhanceButton());
    harness->touchDown(0, start);
    for (int i = 1; i <= 10; ++i) {
        harness->touchMove(0, start + (board - start) * (static_cast<float>(i) / 10.0f));
        harness->step();
    }
    // One of the deck's two cards is under the finger now.
    if (deck->getChildrenCount() != 1) {
        state.SkipWithError("the card did not leave the strip");
        return;
    }
    float offset = 0.0f;
    {
        const bench::FrameAllocations allocations(state);
        for (auto _ : state) {
            offset = offset > 0.0f ? -4.0f : 4.0f;
            harness->touchMove(0, board + eng::Vec2(offset, offset));
            harness->step();
        }
    }
    harness->touchUp(0);
    state.counters["nodes"] = static_cast<double>(bench::nodesUnder(*harness->runningScene()));
    state.counters["decks"] = static_cast<double>(popup->getDecks().size());
}
BENCHMARK(BM_CardEnhancerFrameDraggingACard)->Unit(benchmark::kMicrosecond);

}  // namespace
