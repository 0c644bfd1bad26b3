#pragma once

#include <string>

namespace Bolo::BuildSettings {

// The deployment's service accounts, fixed when the game is built (CMake cache variables of
// the same names; the configure step checks their forms).

// BOLO_ANALYTICS_KEY: 20 upper-case letters and digits.
const char* analyticsKey();
// BOLO_AD_APPLICATION_KEY: 8 hexadecimal digits.
const char* adApplicationKey();
// BOLO_BACKEND_APPLICATION_ID and BOLO_BACKEND_CLIENT_KEY: 40 letters and digits each.
const char* backendApplicationId();
const char* backendClientKey();

// BOLO_PACKAGE_ID: the application's package identifier, in reverse-domain form.
const char* packageId();
// The game services' achievement for beating `bossNumber` bosses in one run: the package
// identifier followed by ".boss_" and the number.
std::string bossAchievementId(int bossNumber);

}  // namespace Bolo::BuildSettings
