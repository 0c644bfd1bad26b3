#pragma once

#include <map>
#include <memory>
#include <string>

namespace LL {

// The analytics service: sessions and named events with optional string parameters.
class FlurryManager {
public:
    static FlurryManager* shared();
    static void destroy();
    // Replaces the shared instance, which is then owned here; null leaves the next
    // `shared()` to create the platform class.
    static void setShared(std::unique_ptr<FlurryManager> manager);

    FlurryManager() = default;
    FlurryManager(const FlurryManager&) = delete;
    FlurryManager& operator=(const FlurryManager&) = delete;
    virtual ~FlurryManager();

    virtual void setAppVersion(const std::string& version) = 0;
    virtual void startSession(const std::string& apiKey) = 0;
    virtual void endSession() = 0;
    virtual void logEvent(const std::string& name) = 0;
    virtual void logEvent(const std::string& name,
                          const std::map<std::string, std::string>& parameters) = 0;
    virtual void setDebugLogEnable(bool enabled) = 0;
};

}  // namespace LL
