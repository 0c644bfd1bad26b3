/*
 * Owns the shared score manager, created on the first `shared()` call, and keeps the list of
 * delegates that its platform classes inherit.
 */
#include "services/ParseManager.h"

#include <utility>

#include "services/ParseManagerAndroid.h"

namespace LL {

namespace {

std::unique_ptr<ParseManager> sharedManager;

}  // namespace

ParseManager* ParseManager::shared() {
    if (!sharedManager) {
        sharedManager = std::make_unique<ParseManagerAndroid>();
    }
    return sharedManager.get();
}

void ParseManager::destroy() {
    sharedManager.reset();
}

void ParseManager::setShared(std::unique_ptr<ParseManager> manager) {
    sharedManager = std::move(manager);
}

ParseManager::~ParseManager() = default;

void ParseManager::addParseDelegate(eng::Ref* delegate) {
    // Null and repeated registrations are ignored, so one removal is enough however often a
    // delegate was added.
    if (delegate != nullptr && !delegates_.contains(delegate)) {
        delegates_.pushBack(delegate);
    }
}

void ParseManager::removeParseDelegate(eng::Ref* delegate) {
    delegates_.eraseObject(delegate);
}

}  // namespace LL
