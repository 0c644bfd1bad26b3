#include "levels/LevelScreen.h"

#include "engine/events/EventDispatcher.h"
#include "engine/media/SpriteFrame.h"
#include "engine/media/TmxLayerInfo.h"
#include "engine/media/TmxMapInfo.h"
#include "levels/TimeProgressBar.h"
#include "shell/LabelNode.h"
#include "shell/PushButton.h"
#include "shell/ll/GridNode.h"
#include "state/GameContext.h"

namespace Bolo {

// Interim body while the level framework is written: it compiles and loads, nothing more.
LevelScreen::LevelScreen() = default;
LevelScreen::~LevelScreen() = default;
bool LevelScreen::init() { return initWithBackgroundFileName(""); }
void LevelScreen::onEnterTransitionDidFinish() { ScreenLayer::onEnterTransitionDidFinish(); }
void LevelScreen::backKeyHandler() {}
bool LevelScreen::initWithBackgroundFileName(const std::string& name) {
    return ScreenLayer::initWithBackgroundFileName(name);
}
LabelNode* LevelScreen::getCounterLabel() const { return counterLabel; }
eng::Sprite* LevelScreen::getCounterSprite() const { return counterSprite; }
eng::Sprite* LevelScreen::getBossTitleSprite() const { return bossTitleSprite; }
PushButton* LevelScreen::getPauseButton() const { return pauseButton; }
PushButton* LevelScreen::getHelpButton() const { return helpButton; }
TimeProgressBar* LevelScreen::getTimerBar() const { return timerBar.get(); }
bool LevelScreen::getIsStrated() const { return isStrated; }
bool LevelScreen::getIsPaused() const { return isPaused; }
eng::TmxMapInfo* LevelScreen::getGridsTMXInfo() const { return gridsTMXInfo.get(); }
void LevelScreen::setGridsTMXInfo(eng::TmxMapInfo* info) { gridsTMXInfo = info; }
int LevelScreen::getActionsCount() const { return actionsCount; }
void LevelScreen::setActionsCount(int count) { actionsCount = count; }
void LevelScreen::initGrids(const std::string&) {}
eng::TmxLayerInfo* LevelScreen::layerInfoAtGroupId(int) { return nullptr; }
void LevelScreen::load(int levelNumber) {
    GameContext* context = GameContext::shared();
    isBoss = context->sequenceItemIsBoss(context->levelSequenceItemAtNumber(levelNumber));
}
void LevelScreen::startLevel() { isStrated = true; }
void LevelScreen::pauseLevel() {}
void LevelScreen::showTip() {}
void LevelScreen::finishLevel(bool, float) { isFinished = true; }
void LevelScreen::createGridsCounterBar(int) {}
void LevelScreen::checkGridsCounterBar(int) {}
void LevelScreen::removeGridsCounterBar() {}
void LevelScreen::recursivePauseAllTargetsForNode(eng::Node*) {}
void LevelScreen::recursiveResumeAllTargetsForNode(eng::Node*) {}

}  // namespace Bolo
