#pragma once

#include <string>

#include "levels/LevelScreen.h"

namespace game_test {

// A level without its HUD that only remembers what it was created as and what `load` found.
class TestLevel : public Bolo::LevelScreen {
public:
    static TestLevel* create(const std::string& name);

    using Bolo::LevelScreen::init;
    bool initWithName(const std::string& name);
    const std::string& getLevelName() const { return levelName_; }
    bool getLoadedAsBoss() const { return isBoss; }

private:
    std::string levelName_;
};

}  // namespace game_test
