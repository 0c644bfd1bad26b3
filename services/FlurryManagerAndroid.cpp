/*
 * Passes analytics calls straight to the host, keeping no state and ignoring whether the host took
 * them.
 */
#include "services/FlurryManagerAndroid.h"

#include "host/Host.h"
#include "host/HostMethods.h"

namespace LL {

void FlurryManagerAndroid::setAppVersion(const std::string& version) {
    Host::call(HostMethods::setAppVersion, {version});
}

void FlurryManagerAndroid::startSession(const std::string& apiKey) {
    Host::call(HostMethods::startSession, {apiKey});
}

void FlurryManagerAndroid::endSession() {
    Host::call(HostMethods::endSession);
}

void FlurryManagerAndroid::logEvent(const std::string& name) {
    Host::call(HostMethods::logEvent, {name});
}

void FlurryManagerAndroid::logEvent(const std::string& name,
                                    const std::map<std::string, std::string>& parameters) {
    // An empty map takes the plain event, so the host's parameter method is called only with at
    // least one entry.
    if (parameters.empty()) {
        logEvent(name);
        return;
    }
    Host::call(HostMethods::logEventWithParameters, {name, parameters});
}

void FlurryManagerAndroid::setDebugLogEnable(bool enabled) {
    Host::call(HostMethods::setLogEnabled, {enabled});
}

}  // namespace LL
