#include "TestLevel.h"

namespace game_test {

TestLevel* TestLevel::create(const std::string& name) {
    return eng::createObjectWith(&TestLevel::initWithName, name);
}

bool TestLevel::initWithName(const std::string& name) {
    if (!Bolo::LevelScreen::init()) {
        return false;
    }
    levelName_ = name;
    return true;
}

}  // namespace game_test
