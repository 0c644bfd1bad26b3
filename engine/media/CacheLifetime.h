#pragma once

#include <functional>

namespace eng {

// Ties a cache to the director that exists now: `onPurge` runs with the director's purge
// hooks (`Director::purgeCachedData`), and `onDirectorGone` runs when that director is
// destroyed, so that every director starts with empty caches.
void bindCacheToDirector(std::function<void()> onPurge, std::function<void()> onDirectorGone);

}  // namespace eng
