/*
 * Asks the host for connectivity, reading an absent or non-integer answer as offline.
 */
#include "foundation/UtilitiesAndroid.h"

#include "host/Host.h"
#include "host/HostMethods.h"

namespace LL {

bool UtilitiesAndroid::isInternetAvailable() {
    return Host::callInteger(HostMethods::getInternetConnection).value_or(0) != 0;
}

}  // namespace LL
