#pragma once

#include <array>
#include <string>

namespace datacheck {

// The fifteen levels of the game by the names the catalogues use.
inline constexpr std::array<const char*, 15> kLevelNames = {
    "PaintTheFrog", "BossSumo",   "DoubleVindlet", "SlideTheFrog", "CandyShop",
    "BossNinja",    "BossHockey", "Port",          "BossBamboo",   "JumpsLily",
    "UnderWater",   "SpaceJelly", "BossMechanic",  "ToysShop",     "SurfTheFrog"};

// The bosses in the order a run meets them, and where: boss k closes levels 10k - 9 to 10k,
// which the score and the bosses-in-one-run mission count on.
inline constexpr std::array<const char*, 5> kBossOrder = {"BossSumo", "BossNinja", "BossHockey",
                                                          "BossMechanic", "BossBamboo"};
inline constexpr std::array<int, 5> kBossSlots = {9, 19, 29, 39, 49};

bool isLevelName(const std::string& name);
bool isBossName(const std::string& name);

}  // namespace datacheck
