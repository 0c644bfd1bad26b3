/*
 * Hands out the macros fixed at build time as C strings and derives achievement identifiers from
 * one of them: with the package com.example.game, boss 3 gives com.example.game.boss_3.
 */
#include "shell/BuildSettings.h"

namespace Bolo::BuildSettings {

const char* analyticsKey() {
    return BOLO_ANALYTICS_KEY;
}

const char* adApplicationKey() {
    return BOLO_AD_APPLICATION_KEY;
}

const char* backendApplicationId() {
    return BOLO_BACKEND_APPLICATION_ID;
}

const char* backendClientKey() {
    return BOLO_BACKEND_CLIENT_KEY;
}

const char* packageId() {
    return BOLO_PACKAGE_ID;
}

std::string bossAchievementId(int bossNumber) {
    return std::string(packageId()) + ".boss_" + std::to_string(bossNumber);
}

}  // namespace Bolo::BuildSettings
