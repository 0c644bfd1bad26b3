#pragma once

namespace LL {

// The native callbacks of the host's rewarded-video class. A host calls them from any of its
// threads; each queues its report, with its arguments copied, for the main thread, where the
// ad manager hears of it (when it is the platform's class). The director must exist.
struct AdSupersonicCallbacks {
    static void startedCallback();
    static void openedCallback();
    static void rewardedCallback();
    static void failedCallback();
    static void closedCallback();
    static void offerwallAvailableCallback();
    static void offerwallOpenedCallback();
    static void offerwallFailedCallback();
    static void offerwallClosedCallback();
    static void offerwallRewardedCallback(int gems);
};

}  // namespace LL
