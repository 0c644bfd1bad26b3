#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "shell/ScreenLayer.h"

namespace eng {
class DelayTime;
class EventListenerCustom;
class Node;
class Sprite;
class SpriteFrame;
class TmxLayerInfo;
class TmxMapInfo;
}  // namespace eng

namespace LL {
class GridNode;
}  // namespace LL

namespace Bolo {

class GoOnPopup;
class LabelNode;
class PushButton;
class RerunSequence;
class TimeProgressBar;

// The base of every mini-game level: the pause and help buttons, the time bar, the boss
// counter and title, and the row of grid boxes that counts finished grids. It loads the
// level's grids from a tile map, starts the bar at the first valid action, pauses the whole
// level for the pause and tip popups, offers extra time when the time runs out, and when the
// level is won writes the remaining time back to the game context and leaves for the run
// screen.
//
// A level supplies its background in `init`, builds its play field in `load`, handles its
// own touches, calls `startLevel()` on every valid action and `finishLevel(true, delay)`
// when won.
class LevelScreen : public ScreenLayer {
public:
    static constexpr const char* kButtonsSheet = "universal_buttons.plist";
    static constexpr const char* kTimerSheet = "timer_bar.plist";
    static constexpr const char* kResignActiveEvent = "ApplicationWillResignActive";
    static constexpr const char* kNextLevelKey = "nextLevelDelay";
    static constexpr const char* kEndTimerKey = "endTimer";
    static constexpr const char* kPlayerIdleKey = "playerIdle timer";
    static constexpr int kBossTitleZ = 100;
    // Seconds the bar gets after the player accepts extra time.
    static constexpr float kExtraTimeSeconds = 5.0f;

    LevelScreen();
    ~LevelScreen() override;

    bool init() override;
    void onEnterTransitionDidFinish() override;
    void backKeyHandler() override;
    bool initWithBackgroundFileName(const std::string& name) override;

    virtual LabelNode* getCounterLabel() const;
    virtual eng::Sprite* getCounterSprite() const;
    virtual eng::Sprite* getBossTitleSprite() const;
    virtual PushButton* getPauseButton() const;
    virtual PushButton* getHelpButton() const;
    virtual TimeProgressBar* getTimerBar() const;
    virtual bool getIsStrated() const;
    virtual bool getIsPaused() const;
    virtual eng::TmxMapInfo* getGridsTMXInfo() const;
    virtual void setGridsTMXInfo(eng::TmxMapInfo* info);
    virtual int getActionsCount() const;
    virtual void setActionsCount(int count);

    // Reads the map and groups its layers by their "groupId" property, each group shuffled
    // once. A layer without the property throws std::out_of_range. A layer larger than
    // kMaxGridColumns x kMaxGridRows is left out with a warning naming the file and layer, so
    // its group draws no grid from it.
    virtual void initGrids(const std::string& tmxFileName);
    // The group's layers in turn, wrapping after the last; null for a group without layers.
    virtual eng::TmxLayerInfo* layerInfoAtGroupId(int groupId);
    // Reads the slot's sequence item; levels call this first from their own `load`.
    virtual void load(int levelNumber);
    // The first call starts the bar (outside kids mode); later ones change nothing.
    virtual void startLevel();
    // Opens the pause popup unless a popup is open or the level is paused already.
    virtual void pauseLevel();
    // Opens the tip popup unless the level is paused.
    virtual void showTip();
    // Writes the result once (only after the first valid action) and, on success, leaves for
    // the next screen after `delay` seconds.
    virtual void finishLevel(bool success, float delay);

    // One row of `count` grid boxes under the bar; replaces an earlier row.
    void createGridsCounterBar(int count);
    // Ticks box `index` (from 0); in kids mode also moves the bar to index + 1 boxes done.
    void checkGridsCounterBar(int index);
    void removeGridsCounterBar();
    // Grid `index` (from 0) of the slot's `count` is done: ticks its box, then shows the next
    // grid (`showNext`) or, after the last one, wins the level `delay` seconds later.
    void gridFinished(int index, int count, float delay, const std::function<void()>& showNext);
    // Pauses (resumes) the node's schedules and actions and those of every descendant.
    static void recursivePauseAllTargetsForNode(eng::Node* node);
    static void recursiveResumeAllTargetsForNode(eng::Node* node);

    bool getIsBoss() const { return isBoss; }
    bool getIsFinished() const { return isFinished; }
    GoOnPopup* getGoOnPopup() const { return goOnPopup; }
    LL::GridNode* getGridsCounterBar() const { return gridsCounterBar; }

protected:
    // The slot this level plays is a boss fight.
    bool isBoss = false;

private:
    void buildButtons();
    void buildTimerBar();
    void buildBossCounter();
    void buildBossTitle();
    void applyCardBonus();
    void dropInHud();
    // One wobble of the help button, then a pause; the next follows until the level starts.
    struct HelpWobble {
        eng::RefPtr<eng::DelayTime> pause;
        std::unique_ptr<RerunSequence> sequence;
    };

    void wobbleHelpButton();
    // A wobble not running now, made when there is none.
    HelpWobble* idleHelpWobble();
    void stopHelpButton();
    void resumeAfterPopup();
    void timeIsOut();
    void offerExtraTime();
    void extraTimeOfferHidden();
    void setTouchEnabled(bool enabled);

    LabelNode* counterLabel = nullptr;
    eng::Sprite* counterSprite = nullptr;
    eng::Sprite* bossTitleSprite = nullptr;
    PushButton* pauseButton = nullptr;
    PushButton* helpButton = nullptr;
    eng::RefPtr<TimeProgressBar> timerBar;
    bool isStrated = false;
    bool isPaused = false;
    eng::RefPtr<eng::TmxMapInfo> gridsTMXInfo;
    int actionsCount = 0;
    GoOnPopup* goOnPopup = nullptr;
    std::map<int, std::vector<eng::RefPtr<eng::TmxLayerInfo>>> layersByGroup;
    std::map<int, int> nextLayerIndexByGroup;
    bool isFinished = false;
    LL::GridNode* gridsCounterBar = nullptr;
    eng::RefPtr<eng::SpriteFrame> checkMarkFrame;
    std::vector<HelpWobble> helpWobbles;
};

}  // namespace Bolo
