#pragma once

#include <functional>
#include <memory>

namespace LL {

// Cross-promotion and interstitials.
class CrossPromoManager {
public:
    using DismissCallback = std::function<void(CrossPromoManager*, bool)>;

    static CrossPromoManager* shared();
    static void destroy();
    // Replaces the shared instance, which is then owned here; null leaves the next
    // `shared()` to create the platform class.
    static void setShared(std::unique_ptr<CrossPromoManager> manager);

    CrossPromoManager() = default;
    CrossPromoManager(const CrossPromoManager&) = delete;
    CrossPromoManager& operator=(const CrossPromoManager&) = delete;
    virtual ~CrossPromoManager();

    virtual void init() = 0;
    virtual void cache() = 0;
    virtual bool isAvailable();
    virtual void show() = 0;
    virtual void showOgury();
    virtual void show(DismissCallback callback) = 0;
};

}  // namespace LL
