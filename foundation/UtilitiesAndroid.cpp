#include "foundation/UtilitiesAndroid.h"

namespace LL {

bool UtilitiesAndroid::isInternetAvailable() {
    return false;
}

}  // namespace LL
