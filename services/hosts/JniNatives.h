#pragma once

#include <vector>

#include "host/Host.h"

namespace LL {

// One exported native callback: its class path and name, the JNI signature that its C function's
// parameter types make, and the function.
struct JniNative {
    HostMethod method;
    void* function;
};

// Every exported native callback, in the order of the host's native table, whose entries they
// must match.
const std::vector<JniNative>& jniNatives();

}  // namespace LL
