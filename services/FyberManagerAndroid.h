#pragma once

#include "services/FyberManager.h"

namespace LL {

// This network does not exist on the phone: nothing happens and no video is ever there.
class FyberManagerAndroid : public FyberManager {
public:
    void startFyber(const std::string& applicationId, const std::string& securityToken) override;
    void requestVideo() override;
    void watchVideo() override;
    bool hasVideo() override;
};

}  // namespace LL
