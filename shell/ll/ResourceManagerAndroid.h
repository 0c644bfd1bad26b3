#pragma once

#include "shell/ll/ResourceManager.h"

namespace LL {

// The phone's resource manager: the version strings come from the host activity's
// "appVersion" and "buildVersion"; a host without them, or one that answers no text, gives
// the base class's "1.0".
class ResourceManagerAndroid : public ResourceManager {
public:
    ~ResourceManagerAndroid() override;
    std::string appVersion() override;
    std::string buildVersion() override;
};

}  // namespace LL
