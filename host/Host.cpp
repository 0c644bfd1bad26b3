/*
 * Routes static host calls to the one installed host, or to a null host when none is set. The
 * typed shorthands go through call, which looks up the current host each time, then narrow the
 * variant answer to one type.
 */
#include "host/Host.h"

#include <utility>

#include "host/NullHost.h"

namespace LL {

namespace {

// Not owned: whoever installs a host must replace it before destroying it.
Host* installedHost = nullptr;

}  // namespace

Host::~Host() = default;

Host& Host::current() {
    // Built on first use, so even calls made during static initialisation find it ready.
    static NullHost nullHost;
    return installedHost != nullptr ? *installedHost : nullHost;
}

Host* Host::setCurrent(Host* host) {
    Host* previous = installedHost;
    installedHost = host;
    return previous;
}

bool Host::has(const HostMethod& method) {
    return current().hasStaticMethod(method);
}

std::optional<HostResult> Host::call(const HostMethod& method,
                                     const std::vector<HostArgument>& arguments) {
    return current().callStaticMethod(method, arguments);
}

bool Host::callBool(const HostMethod& method, const std::vector<HostArgument>& arguments) {
    const std::optional<HostResult> result = call(method, arguments);
    // get_if matches the exact alternative: an integer 1 is no bool and gives false.
    const bool* answer = result ? std::get_if<bool>(&*result) : nullptr;
    return answer != nullptr && *answer;
}

std::optional<std::int64_t> Host::callInteger(const HostMethod& method,
                                              const std::vector<HostArgument>& arguments) {
    const std::optional<HostResult> result = call(method, arguments);
    const std::int64_t* answer = result ? std::get_if<std::int64_t>(&*result) : nullptr;
    return answer != nullptr ? std::optional<std::int64_t>(*answer) : std::nullopt;
}

std::optional<std::string> Host::callString(const HostMethod& method,
                                            const std::vector<HostArgument>& arguments) {
    // Not const, so that the string inside can be moved out below.
    std::optional<HostResult> result = call(method, arguments);
    std::string* answer = result ? std::get_if<std::string>(&*result) : nullptr;
    return answer != nullptr ? std::optional<std::string>(std::move(*answer)) : std::nullopt;
}

}  // namespace LL
