#pragma once

#include "services/FlurryManager.h"

namespace LL {

// Analytics on the phone: each operation hands its strings to the host method of the same
// name on the activity class (the debug log switch is the host's "setLogEnabled").
class FlurryManagerAndroid : public FlurryManager {
public:
    void setAppVersion(const std::string& version) override;
    void startSession(const std::string& apiKey) override;
    void endSession() override;
    void logEvent(const std::string& name) override;
    // Without parameters, the same as the one-argument form.
    void logEvent(const std::string& name,
                  const std::map<std::string, std::string>& parameters) override;
    void setDebugLogEnable(bool enabled) override;
};

}  // namespace LL
