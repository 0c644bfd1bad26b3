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

}  // namespace Bolo::BuildSettings
