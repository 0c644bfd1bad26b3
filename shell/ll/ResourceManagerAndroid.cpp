#include "shell/ll/ResourceManagerAndroid.h"

#include <optional>
#include <variant>

#include "services/Host.h"

namespace LL {

namespace {

std::string versionFromHost(const char* methodName, const std::string& fallback) {
    const HostMethod method{ResourceManagerAndroid::kActivityClass, methodName,
                            "()Ljava/lang/String;"};
    const std::optional<HostResult> result = Host::current().callStaticMethod(method, {});
    if (!result) {
        return fallback;
    }
    if (const auto* text = std::get_if<std::string>(&*result)) {
        return *text;
    }
    return fallback;
}

}  // namespace

ResourceManagerAndroid::~ResourceManagerAndroid() = default;

std::string ResourceManagerAndroid::appVersion() {
    return versionFromHost("appVersion", ResourceManager::appVersion());
}

std::string ResourceManagerAndroid::buildVersion() {
    return versionFromHost("buildVersion", ResourceManager::buildVersion());
}

}  // namespace LL
