/*
 * Empty implementations, so that FyberManager::shared() has an object to return on Android; no
 * call reaches the host.
 */
#include "services/FyberManagerAndroid.h"

namespace LL {

void FyberManagerAndroid::startFyber(const std::string& /*applicationId*/,
                                     const std::string& /*securityToken*/) {}

void FyberManagerAndroid::requestVideo() {}

void FyberManagerAndroid::watchVideo() {}

bool FyberManagerAndroid::hasVideo() {
    return false;
}

}  // namespace LL
