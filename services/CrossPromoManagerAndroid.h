#pragma once

#include <vector>

#include "services/CrossPromoManager.h"

namespace LL {

// Cross-promotion on the phone. Until the host bridge stands behind it, it answers as with
// a host that lacks the promotion methods: nothing is ever available or shown, and a dismiss
// callback is not kept because nothing could ever dismiss.
class CrossPromoManagerAndroid : public CrossPromoManager {
public:
    void init() override;
    void cache() override;
    bool isAvailable() override;
    void show() override;
    void showOgury() override;
    void show(DismissCallback callback) override;

    const std::vector<DismissCallback>& getDismissCallbacks() const { return dismissCallbacks_; }

private:
    std::vector<DismissCallback> dismissCallbacks_;
};

}  // namespace LL
