#pragma once

#include "host/Host.h"

namespace LL {

// A host without any method: every service answers as it does on a device whose host
// offers nothing (queries false, calls without effect).
class NullHost : public Host {
public:
    bool hasStaticMethod(const HostMethod& method) const override;
    std::optional<HostResult> callStaticMethod(const HostMethod& method,
                                               const std::vector<HostArgument>& arguments) override;
};

}  // namespace LL
