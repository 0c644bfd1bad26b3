#pragma once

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

}  // namespace Bolo::BuildSettings
