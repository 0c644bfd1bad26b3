#pragma once

#include "services/SuperSonicManager.h"

namespace LL {

// Rewarded videos on the phone. Until the host bridge stands behind it, it answers as with
// a host that lacks the ad network: no video and no offerwall is ever available, and asking
// to watch one does nothing.
class SuperSonicManagerAndroid : public SuperSonicManager {
public:
    void startSuperSonic(const std::string& applicationKey) override;
    void requestVideo() override;
    void watchVideo() override;
    bool hasVideo() override;
    bool hasOfferwall() override;
    void watchOfferwall() override;
    int lastOfferwallReward() override;
    void consumeLastOfferwallReward() override;

private:
    int lastOfferwallReward_ = 0;
};

}  // namespace LL
