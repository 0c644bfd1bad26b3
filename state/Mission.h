#pragma once

namespace Bolo {

// The player's progress on one mission: its current step, the progress toward that step's
// target and its state.
class Mission {
public:
    enum State {
        kReadyToClaim = 0,
        kInProgress = 1,
        kFinished = 2,
    };

    static Mission createWithType(int type);

    Mission() = default;
    Mission(const Mission&) = default;
    Mission& operator=(const Mission&) = default;

    virtual int getMissionType() const;
    virtual void setMissionType(int type);
    virtual int getMissionState() const;
    virtual void setMissionState(int state);
    // Index into the catalogue's "Target" and "Reward" of the mission's type.
    virtual int getMissionStep() const;
    virtual void setMissionStep(int step);
    virtual int getMissionProgress() const;
    virtual void setMissionProgress(int progress);
    virtual ~Mission();

    // The order of the missions screen: ready first, then in progress, then finished; within a
    // state by the catalogue's "ViewPriority".
    bool operator<(const Mission& other) const;

private:
    int type_ = 1;
    int state_ = kInProgress;
    int step_ = 0;
    int progress_ = 0;
};

}  // namespace Bolo
