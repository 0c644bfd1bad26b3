#include "services/SuperSonicManagerAndroid.h"

namespace LL {

void SuperSonicManagerAndroid::startSuperSonic(const std::string& /*applicationKey*/) {}

void SuperSonicManagerAndroid::requestVideo() {}

void SuperSonicManagerAndroid::watchVideo() {}

bool SuperSonicManagerAndroid::hasVideo() {
    return false;
}

bool SuperSonicManagerAndroid::hasOfferwall() {
    return false;
}

void SuperSonicManagerAndroid::watchOfferwall() {}

int SuperSonicManagerAndroid::lastOfferwallReward() {
    return lastOfferwallReward_;
}

void SuperSonicManagerAndroid::consumeLastOfferwallReward() {
    lastOfferwallReward_ = 0;
}

}  // namespace LL
