#include "TestLevel.h"

namespace game_test {

TestLevel* TestLevel::create(const std::string& name) {
    return eng::createObjectWith(&TestLevel::initWithName, name);
}

bool TestLevel::initWithName(const std::string& name) {
    // The game-state tests run without the art the level's HUD is made of.
    if (!Bolo::ScreenLayer::initWithBackgroundFileName("")) {
        return false;
    }
    levelName_ = name;
    return true;
}

}  // namespace game_test
