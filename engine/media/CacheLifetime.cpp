#include "engine/media/CacheLifetime.h"

#include "engine/base/Director.h"

#include <memory>
#include <utility>

namespace eng {

namespace {

// Lives as long as the purge hook that captures it, which is as long as the director: the
// director owns its hooks and nothing else copies them.
class DirectorLifetimeToken {
public:
    explicit DirectorLifetimeToken(std::function<void()> onGone) : onGone_(std::move(onGone)) {}
    DirectorLifetimeToken(const DirectorLifetimeToken&) = delete;
    DirectorLifetimeToken& operator=(const DirectorLifetimeToken&) = delete;
    ~DirectorLifetimeToken() {
        if (onGone_) {
            onGone_();
        }
    }

private:
    std::function<void()> onGone_;
};

}  // namespace

void bindCacheToDirector(std::function<void()> onPurge, std::function<void()> onDirectorGone) {
    auto token = std::make_shared<DirectorLifetimeToken>(std::move(onDirectorGone));
    Director::getInstance()->addPurgeHook(
        [token = std::move(token), onPurge = std::move(onPurge)] { onPurge(); });
}

}  // namespace eng
