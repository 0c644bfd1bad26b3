#pragma once

#include <vector>

#include "host/Host.h"

namespace LL {

// Every native method the host calls back, as the host declares it: class path, name and JNI
// signature. The JNI host exports one function per entry, and the JVM tests check the host's
// classes against this table.
struct HostNativeMethods {
    // The saved-games helper sits in the activity's package.
    static constexpr const char* kSavedGamesHelper = "com/quillory/bolo3/SavedGamesHelper";

    // The whole table: the activity, the saved-games helper, the rewarded-video network, the
    // cross-promotion.
    static const std::vector<HostMethod>& all();
};

}  // namespace LL
