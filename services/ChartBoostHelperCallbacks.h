#pragma once

namespace LL {

// The native callbacks of the host's cross-promotion class. A host calls them from any of its
// threads; each queues its report for the main thread. The director must exist.
struct ChartBoostHelperCallbacks {
    static void clickCallback();
    static void closeCallback();
};

}  // namespace LL
