/*
 * Keeps one mission's type, step, progress and state as plain values, stored by the setters
 * unchecked, and orders missions for display with the help of the shared game context.
 */
#include "state/Mission.h"

#include "state/GameContext.h"

namespace Bolo {

// The other fields keep their defaults, so the mission starts in progress at step 0 with progress
// 0.
Mission Mission::createWithType(int type) {
    Mission mission;
    mission.setMissionType(type);
    return mission;
}

Mission::~Mission() = default;

int Mission::getMissionType() const {
    return type_;
}

void Mission::setMissionType(int type) {
    type_ = type;
}

int Mission::getMissionState() const {
    return state_;
}

void Mission::setMissionState(int state) {
    state_ = state;
}

int Mission::getMissionStep() const {
    return step_;
}

void Mission::setMissionStep(int step) {
    step_ = step;
}

int Mission::getMissionProgress() const {
    return progress_;
}

void Mission::setMissionProgress(int progress) {
    progress_ = progress;
}

bool Mission::operator<(const Mission& other) const {
    // The numbers of State are themselves the sort order, so renumbering them would reorder the
    // list.
    if (getMissionState() != other.getMissionState()) {
        return getMissionState() < other.getMissionState();
    }
    GameContext* context = GameContext::shared();
    return context->getMissionViewPriority(*this) < context->getMissionViewPriority(other);
}

}  // namespace Bolo
