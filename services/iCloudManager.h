#pragma once

#include <memory>

namespace LL {

// A key-value cloud store of another platform. The game never calls it, and the phone has
// none: `shared()` answers null unless a platform installs an instance.
class iCloudManager {
public:
    static iCloudManager* shared();
    static void destroy();
    static void setShared(std::unique_ptr<iCloudManager> manager);

    iCloudManager() = default;
    iCloudManager(const iCloudManager&) = delete;
    iCloudManager& operator=(const iCloudManager&) = delete;
    virtual ~iCloudManager();

    virtual void refreshStorage() = 0;
    virtual void clearCloud() = 0;
    virtual void synchronizeStore() = 0;
};

}  // namespace LL
