#include "foundation/UtilitiesAndroid.h"

#include "services/Host.h"
#include "services/HostMethods.h"

namespace LL {

bool UtilitiesAndroid::isInternetAvailable() {
    return Host::callInteger(HostMethods::getInternetConnection).value_or(0) != 0;
}

}  // namespace LL
