/*
 * Answers each method query with false and each call with an empty optional, ignoring the
 * arguments.
 */
#include "host/NullHost.h"

namespace LL {

bool NullHost::hasStaticMethod(const HostMethod& /*method*/) const {
    return false;
}

std::optional<HostResult> NullHost::callStaticMethod(
    const HostMethod& /*method*/, const std::vector<HostArgument>& /*arguments*/) {
    return std::nullopt;
}

}  // namespace LL
