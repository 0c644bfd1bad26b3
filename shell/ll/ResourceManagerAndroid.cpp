/*
 * Asks the host for each version string and falls back to the base class's answer when it gives
 * none.
 */
#include "shell/ll/ResourceManagerAndroid.h"

#include <optional>

#include "host/Host.h"
#include "host/HostMethods.h"

namespace LL {

ResourceManagerAndroid::~ResourceManagerAndroid() = default;

std::string ResourceManagerAndroid::appVersion() {
    // The argument of value_or is evaluated on every call, even when the host answers.
    return Host::callString(HostMethods::appVersion).value_or(ResourceManager::appVersion());
}

std::string ResourceManagerAndroid::buildVersion() {
    return Host::callString(HostMethods::buildVersion).value_or(ResourceManager::buildVersion());
}

}  // namespace LL
