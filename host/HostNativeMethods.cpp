/*
 * Lists the callbacks that run the other way from HostMethods, from Java into native code, as one
 * table grouped by Java class. Each row has to agree with the Java declaration in class path, name
 * and signature, or the two sides no longer meet.
 */
#include "host/HostNativeMethods.h"

#include "host/HostMethods.h"

namespace LL {

const std::vector<HostMethod>& HostNativeMethods::all() {
    // Short names for the class paths. The saved-games path comes from this struct because
    // HostMethods calls nothing on that class.
    static const char* const activity = HostMethods::kActivity;
    static const char* const saves = kSavedGamesHelper;
    static const char* const ads = HostMethods::kAdSupersonic;
    static const char* const promo = HostMethods::kChartBoostHelper;
    // Built once, on the first call. In the signatures, [B is a byte array and [Ljava/lang/Object;
    // an array of objects.
    static const std::vector<HostMethod> table{
        {activity, "authenticateCallback", "(Z)V"},
        {activity, "loadImageCallback", "(Ljava/lang/String;[B)V"},
        {activity, "loadPlayerImageCallback", "(Ljava/lang/String;Z)V"},
        {activity, "shareCallback", "(Z)V"},
        {activity, "loadScoresCallback", "([Ljava/lang/Object;Z)V"},
        {saves, "showSavesCallback", "(Z)V"},
        {saves, "saveCallback", "(Ljava/lang/String;)V"},
        {saves, "syncFinishedCallback", "(Z)V"},
        {saves, "loadCallback", "(Ljava/lang/String;[B)V"},
        {saves, "mergeCallback", "(Ljava/lang/String;Ljava/lang/String;[B[B)V"},
        {ads, "startedCallback", "()V"},
        {ads, "openedCallback", "()V"},
        {ads, "rewardedCallback", "()V"},
        {ads, "failedCallback", "()V"},
        {ads, "closedCallback", "()V"},
        {ads, "offerwallAvailableCallback", "()V"},
        {ads, "offerwallOpenedCallback", "()V"},
        {ads, "offerwallFailedCallback", "()V"},
        {ads, "offerwallClosedCallback", "()V"},
        {ads, "offerwallRewardedCallback", "(I)V"},
        {promo, "clickCallback", "()V"},
        {promo, "closeCallback", "()V"},
    };
    return table;
}

}  // namespace LL
