/*
 * Holds the one installed host without owning it, and falls back to a static `NullHost` while none
 * is installed.
 */
#include "services/Host.h"

#include "services/hosts/NullHost.h"

namespace LL {

namespace {

Host* installedHost = nullptr;

}  // namespace

Host::~Host() = default;

Host& Host::current() {
    static NullHost nullHost;
    return installedHost != nullptr ? *installedHost : nullHost;
}

Host* Host::setCurrent(Host* host) {
    Host* previous = installedHost;
    installedHost = host;
    return previous;
}

}  // namespace LL
