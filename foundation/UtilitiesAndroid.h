#pragma once

#include "foundation/Utilities.h"

namespace LL {

// The phone's utilities: the network state is the host's "getInternetConnection" on the
// activity class — connected for a non-zero answer; no network when it answers zero or the host
// lacks the method.
class UtilitiesAndroid : public Utilities {
public:
    bool isInternetAvailable() override;
};

}  // namespace LL
