// One synchronisation's work on the cloud save record: capture of a game context holding 200
// cards and 18 missions, its bytes, and the merge of another device's record of the same size
// (reading it, bounding it by the catalogues, merging).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/files/FileUtils.h"
#include "services/Save.h"
#include "state/GameContext.h"

namespace {

constexpr int kCards = 200;

// A player with 200 cards (every type, levels 1 to 3) and every mission under way, in a
// profile of its own.
class Player {
public:
    Player() {
        char pattern[] = "/tmp/cloud-save-bench-XXXXXX";
        if (mkdtemp(pattern) == nullptr) {
            throw std::runtime_error("no temporary directory");
        }
        directory_ = pattern;
        eng::FileUtils& files = eng::FileUtils::getInstance();
        files.setWritablePath(directory_ + "/");
        files.setResourceRoot(BOLO_DATA_DIR);
        Bolo::GameContext* context = Bolo::GameContext::shared();
        context->setInstantlyRecordInProfile(false);
        context->initCards();
        context->initMissions();
        context->setBestScore(123456);
        context->setRank(7);
        context->setCurrentRankProgress(300);
        for (int i = 0; i < kCards; ++i) {
            Bolo::Card card = Bolo::Card::createWithType(1 + i % 15);
            card.setCardLevel(1 + i % 3);
            context->pushBackCard(card);
        }
        for (int type = 1; type <= 18; ++type) {
            context->addProgressToMission(type, 3 * type, true);
        }
    }
    ~Player() {
        Bolo::GameContext::destroy();
        std::error_code ignored;
        std::filesystem::remove_all(directory_, ignored);
    }

    // Another device's record: the same cards a level higher, more progress on each mission.
    static std::vector<signed char> otherDevice() {
        LL::Save other;
        LL::Save::CardList cards = other.getCollectedCards();
        for (auto& card : cards) {
            card.second += 1;
        }
        other.setCollectedCards(cards);
        std::vector<LL::Save::MissionInfo> missions = other.getMissions();
        for (auto& mission : missions) {
            mission.progress += 5;
        }
        other.setMissions(missions);
        return other.data();
    }

private:
    std::string directory_;
};

// What a synchronisation does with the record; the bounds of the catalogues are gathered by
// each merge, as `Save::merge(bytes)` does.
void BM_CaptureSerialiseParseMerge(benchmark::State& state) {
    const Player player;
    const std::vector<signed char> cloud = Player::otherDevice();
    for (auto _ : state) {
        LL::Save local;
        std::vector<signed char> bytes = local.data();
        local.merge(cloud);
        benchmark::DoNotOptimize(bytes);
        benchmark::DoNotOptimize(local);
    }
    state.counters["bytes"] = static_cast<double>(cloud.size());
}
BENCHMARK(BM_CaptureSerialiseParseMerge)->Unit(benchmark::kMicrosecond);

// Reading the catalogues' bounds alone.
void BM_BoundsOfTheGameContext(benchmark::State& state) {
    const Player player;
    for (auto _ : state) {
        benchmark::DoNotOptimize(LL::Save::limitsOfGameContext());
    }
}
BENCHMARK(BM_BoundsOfTheGameContext)->Unit(benchmark::kMicrosecond);

}  // namespace
