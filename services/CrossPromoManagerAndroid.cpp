#include "services/CrossPromoManagerAndroid.h"

namespace LL {

void CrossPromoManagerAndroid::init() {}

void CrossPromoManagerAndroid::cache() {}

bool CrossPromoManagerAndroid::isAvailable() {
    return false;
}

void CrossPromoManagerAndroid::show() {}

void CrossPromoManagerAndroid::showOgury() {}

void CrossPromoManagerAndroid::show(DismissCallback /*callback*/) {}

}  // namespace LL
