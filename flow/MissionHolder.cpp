/*
 * Creates a row in two steps, so that a failed allocation or a missing frame gives null and a
 * half-built row is deleted, and keeps the row's own copy of its mission.
 */
#include "flow/MissionHolder.h"

#include <new>

namespace Bolo {

MissionHolder* MissionHolder::createWithSpriteFrameName(const std::string& frameName) {
    auto* holder = new (std::nothrow) MissionHolder();
    if (holder == nullptr) {
        return nullptr;
    }
    if (!holder->initWithSpriteFrameName(frameName)) {
        delete holder;
        return nullptr;
    }
    holder->autorelease();
    return holder;
}

const Mission& MissionHolder::getMission() const {
    return mission_;
}

void MissionHolder::setMission(const Mission& mission) {
    mission_ = mission;
}

}  // namespace Bolo
