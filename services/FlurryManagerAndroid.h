#pragma once

#include "services/FlurryManager.h"

namespace LL {

// Analytics on the phone. Until the host bridge stands behind it, every event goes nowhere,
// as with a host that lacks the analytics methods.
class FlurryManagerAndroid : public FlurryManager {
public:
    void setAppVersion(const std::string& version) override;
    void startSession(const std::string& apiKey) override;
    void endSession() override;
    void logEvent(const std::string& name) override;
    void logEvent(const std::string& name,
                  const std::map<std::string, std::string>& parameters) override;
    void setDebugLogEnable(bool enabled) override;
};

}  // namespace LL
