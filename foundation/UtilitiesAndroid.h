#pragma once

#include "foundation/Utilities.h"

namespace LL {

// The phone's utilities: the network state comes from the host's "getInternetConnection"
// (signature "()I") on the activity class. No host bridge exists in this build, so the answer
// is the one for a host that lacks the method: no network.
class UtilitiesAndroid : public Utilities {
public:
    bool isInternetAvailable() override;
};

}  // namespace LL
