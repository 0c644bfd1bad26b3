// Any bytes as a saved game from the cloud: reading must not crash; a record that reads is
// within the catalogues, is written as bytes that read back the same, and merged into local
// progress it never lowers a field that the merge's rules keep.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "services/Save.h"

namespace {

// Catalogues like the shipped ones.
const LL::SaveLimits& catalogues() {
    static const LL::SaveLimits limits = [] {
        LL::SaveLimits made;
        made.maxRankProgress = {100,  150,  250,  350,  500,  650,  850, 1100,
                                1400, 1800, 2100, 2500, 2900, 3400, 4000};
        made.levelCardTypes = 15;
        made.extraCardTypes = 4;
        for (int type = 1; type <= 18; ++type) {
            made.missions.push_back({type, 5, 1000});
        }
        return made;
    }();
    return limits;
}

// A player part-way through the game.
LL::Save localPlayer() {
    const char text[] =
        R"({"version":1,"score":900,"tutorial_state":14,"rank":4,"rank_progress":120,)"
        R"("upgrade_card_type":3,"upgrade_card_level":2,"upgrade_card_time":1700000600,)"
        R"("collected_cards":[{"type":1,"level":2},{"type":5,"level":1}],)"
        R"("collected_extra_cards":[{"type":100,"level":1}],)"
        R"("missions":[{"type":1,"state":1,"step":1,"progress":40},)"
        R"({"type":2,"state":0,"step":0,"progress":10}]})";
    return LL::Save(std::vector<signed char>(text, text + sizeof text - 1), catalogues());
}

void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<signed char> bytes(data, data + size);
    const LL::Save cloud(bytes, catalogues());
    const std::vector<signed char> written = cloud.data();
    check(written.empty() == !cloud.ok());
    if (cloud.ok()) {
        check(cloud.getScore() >= 0);
        check(cloud.getRank() >= 0 && cloud.getRank() <= catalogues().maxRank);
        check(cloud.getCollectedCards().size() <= 15u * 16u);
        check(cloud.getCollectedExtraCards().size() <= 4u);
        check(cloud.getMissions().size() <= 18u);
        // Bounded records are a fixed point: read again they write the same bytes.
        check(LL::Save(written, catalogues()).data() == written);
    }

    const LL::Save before = localPlayer();
    LL::Save merged = before;
    merged.merge(cloud);
    check(merged.ok());
    check(merged.getScore() >= before.getScore());
    check(merged.getTutorialState() >= before.getTutorialState());
    check(merged.getRank() >= before.getRank());
    const std::vector<LL::Save::MissionInfo> missions = merged.getMissions();
    check(missions.size() == before.getMissions().size());
    for (std::size_t i = 0; i < missions.size(); ++i) {
        check(missions[i].progress >= before.getMissions()[i].progress);
    }
    check(LL::Save(merged.data(), catalogues()).data() == merged.data());

    // The other way round: the cloud's record takes the local one in.
    LL::Save reverse = cloud;
    reverse.merge(before);
    check(reverse.data().empty() == !cloud.ok());
    return 0;
}
