#include "services/FlurryManagerAndroid.h"

namespace LL {

void FlurryManagerAndroid::setAppVersion(const std::string& /*version*/) {}

void FlurryManagerAndroid::startSession(const std::string& /*apiKey*/) {}

void FlurryManagerAndroid::endSession() {}

void FlurryManagerAndroid::logEvent(const std::string& /*name*/) {}

void FlurryManagerAndroid::logEvent(const std::string& name,
                                    const std::map<std::string, std::string>& parameters) {
    if (parameters.empty()) {
        logEvent(name);
    }
}

void FlurryManagerAndroid::setDebugLogEnable(bool /*enabled*/) {}

}  // namespace LL
