#pragma once

#include <functional>
#include <utility>

#include "engine/base/Director.h"
#include "engine/base/Scheduler.h"

namespace LL {

// What every native callback does with a host answer: queue the work for the main thread and
// run it there on the manager's platform class, if that is the installed manager (a test or
// another platform may have installed its own, which host answers do not reach).
template <class PlatformClass, class Manager>
void postToPlatformClass(std::function<void(PlatformClass&)> work) {
    eng::Director::getInstance()->getScheduler()->performFunctionInMainThread(
        [work = std::move(work)] {
            if (auto* platform = dynamic_cast<PlatformClass*>(Manager::shared())) {
                work(*platform);
            }
        });
}

}  // namespace LL
