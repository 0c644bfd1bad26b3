#pragma once

#include <vector>

#include "services/CrossPromoManager.h"

namespace LL {

// Cross-promotion on the phone, through the host's cross-promotion class; the interstitial is
// the activity's. The host reports a click on or the close of the promotion through
// `LL::ChartBoostHelperCallbacks`, which run `dismissed()` on the main thread.
class CrossPromoManagerAndroid : public CrossPromoManager {
public:
    void init() override;
    void cache() override;
    bool isAvailable() override;
    void show() override;
    void showOgury() override;
    // Kept only when the host can show the promotion.
    void show(DismissCallback callback) override;

    // A click or a close: every callback kept so far is told, in the order they came, and
    // let go — each belongs to the showing that kept it.
    void dismissed();

    const std::vector<DismissCallback>& getDismissCallbacks() const { return dismissCallbacks_; }

private:
    std::vector<DismissCallback> dismissCallbacks_;
};

}  // namespace LL
