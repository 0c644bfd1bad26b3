// The run screen's decks: the collected cards grouped by kind and level, as the screen does
// for every prize box's draw and every badge on its cards button (`isPairedCards`), over 200
// collected cards, on the game's own catalogue (the game launched headless, past the splash).
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/support/LaunchGame.h"
#include "engine/testing/Harness.h"
#include "flow/SelectLevelScreen.h"
#include "state/Card.h"
#include "state/GameContext.h"

namespace {

constexpr int kCollected = 200;

void BM_MakeDecksOver200CollectedCards(benchmark::State& state) {
    auto harness = bench::launchGame();
    if (harness == nullptr) {
        state.SkipWithError("the game cannot launch");
        return;
    }
    Bolo::GameContext* context = Bolo::GameContext::shared();
    const int kinds = context->getLevelCardTypesCount();
    // Every kind at every level, in the order a player's boxes and merges leave them.
    for (int i = 0; i < kCollected; ++i) {
        Bolo::Card card = Bolo::Card::createWithType(1 + (i * 7) % kinds);
        card.setCardLevel(1 + (i / kinds) % 5);
        context->pushBackCard(card);
    }
    eng::RefPtr<Bolo::SelectLevelScreen> screen(Bolo::SelectLevelScreen::create());
    if (screen == nullptr) {
        state.SkipWithError("the run screen cannot be built");
        return;
    }
    for (auto _ : state) {
        screen->makeDecks();
        benchmark::DoNotOptimize(screen->getDecks().data());
    }
    state.counters["decks"] = static_cast<double>(screen->getDecks().size());
    state.counters["cards"] = static_cast<double>(context->getCollectedCards().size());
}
BENCHMARK(BM_MakeDecksOver200CollectedCards)->Unit(benchmark::kMicrosecond);

}  // namespace
