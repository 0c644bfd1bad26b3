#pragma once

namespace Bolo {

// What the menu screens hear from the game context. An engine object that also implements
// this interface can be registered with `GameContext::addGameContextDelegate`.
class GameContextDelegate {
public:
    virtual void changeEnergyCountValue(int /*count*/) {}
    virtual void changeRestoreEnergyTimerValue(long /*seconds*/) {}
    virtual void changeGemsCount(int /*count*/) {}
    virtual void changeCoinsCount(int /*count*/) {}

protected:
    ~GameContextDelegate() = default;
};

}  // namespace Bolo
