#pragma once

#include <memory>
#include <string>

#include "engine/base/Ref.h"
#include "shell/UIScreenLayer.h"
#include "state/Card.h"

namespace eng {
class GafAnimation;
class Sprite;
}  // namespace eng

namespace Bolo {

class CardsTimer;
class LabelNode;
class NumbersSlideBar;
class PushButton;
class TimeProgressBar;

// The run screen that stands before every level of a run: the level ribbon, the run's time,
// the next level's help animation and description, and the buttons home and to the cards.
// After a won level it announces the level done and credits the run's time pool; after a won
// boss it records the boss. Tapping the help animation (or the next button once it has slid
// in) spends one energy unit and loads the level. The run itself lives in the game context,
// so leaving for the main screen or closing the game keeps it.
class SelectLevelScreen : public UIScreenLayer {
public:
    static constexpr const char* kLevelRibbonSheet = "level_ribbon.plist";
    static constexpr int kPlayPointerTag = 345234;
    // A level start moves the next button this share of the height below the screen's edge.
    static constexpr float kButtonSlideShare = 0.35f;

    // A fresh entry: from the main screen or a new run.
    static SelectLevelScreen* create();
    // After a won normal level.
    static SelectLevelScreen* createWithDone();
    // After a won boss: the boss is recorded before the screen is built.
    static SelectLevelScreen* createWithDoneBoss();

    bool init() override;
    void update(float dt) override;
    void backKeyHandler() override;
    void onKeyReleased(eng::EventKeyboard::KeyCode keyCode, eng::Event* event) override;
    bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void onTouchEnded(eng::Touch* touch, eng::Event* event) override;

    // Spends one energy unit and loads the level; without energy, the energy popup.
    void startLevel();
    // The "level done, two seconds won" pictures; only after a won normal level.
    void startDoneAnim();
    // The done pictures fly into the time bar, which then shows the credited time.
    void playHideAnim();
    // The next level's help animation, description and "tap to play" pointer.
    void showHeplInfo();
    void goToMainScreen();

    // The card bonus display of the next level; the unknown card while the player has no card
    // for it.
    void showCard();
    // Shows the card bonus again when the best card for the next level has changed.
    void updateCard();

    bool getIsDone() const { return isDone; }
    bool getIsBossDone() const { return isBossDone; }
    bool getIsStartingLevel() const { return isStartingLevel; }
    int getLevelIndex() const { return levelIndex; }
    const std::string& getLevelName() const { return levelName; }
    PushButton* getNextButton() const { return nextButton; }
    PushButton* getHomeButton() const { return homeButton; }
    PushButton* getCardsButton() const { return cardsButton; }
    TimeProgressBar* getTimeBar() const { return timeBar; }
    NumbersSlideBar* getSlideBar() const { return slideBar; }
    eng::GafAnimation* getHelpAnimation() const { return helpAnimation; }
    LabelNode* getDescriptionLabel() const { return descriptionLabel; }
    LabelNode* getSecondsLabel() const { return secondsLabel.get(); }
    void setSecondsLabel(LabelNode* label);
    LabelNode* getDoneLabel() const { return doneLabel; }
    LabelNode* getMessageLabel() const { return messageLabel; }
    eng::Sprite* getDoneBg() const { return doneBg.get(); }
    eng::Sprite* getCardSprite() const { return cardSprite; }
    CardsTimer* getCardsTimer() const { return cardsTimer.get(); }

    SelectLevelScreen();
    ~SelectLevelScreen() override;

private:
    void recordBossDone();
    void buildBackground();
    void buildSlideBar();
    void buildHelp();
    void buildButtons();
    void buildTimeBar();
    void buildDoneOrMessage();
    void buildCardForLevel();
    void entered();
    void enterTransitionFinished();
    void showDescription();
    void showPlayPointer();
    // What follows a boss until prize boxes are offered here: the credited time on the bar,
    // the next level's info and the next button sliding in.
    void continueAfterBoss();
    void nextPressed();
    void cardsPressed();
    void showMinusOneEnergy();
    // A tap or key that asks to play the level shown.
    bool canStartFromHelp() const;

    bool isDone = false;
    bool isBossDone = false;
    int levelIndex = 0;
    std::string levelName;
    PushButton* nextButton = nullptr;
    PushButton* homeButton = nullptr;
    PushButton* cardsButton = nullptr;
    TimeProgressBar* timeBar = nullptr;
    NumbersSlideBar* slideBar = nullptr;
    eng::GafAnimation* helpAnimation = nullptr;
    LabelNode* descriptionLabel = nullptr;
    eng::RefPtr<LabelNode> secondsLabel;
    LabelNode* doneLabel = nullptr;
    LabelNode* messageLabel = nullptr;
    eng::RefPtr<eng::Sprite> doneBg;
    eng::RefPtr<eng::Sprite> doneCheck;
    eng::RefPtr<eng::Sprite> donePlus;
    bool isTouchOnHelp = false;
    bool isStartingLevel = false;
    eng::Sprite* cardSprite = nullptr;
    eng::RefPtr<eng::Sprite> cardFrame;
    eng::RefPtr<eng::Sprite> spriteCardValueHolder;
    Card levelCard = Card::createWithType(0);
    std::unique_ptr<CardsTimer> cardsTimer;
    bool isNextPressed = false;
    // The cards' tutorial runs on this screen once its issue starts it; until then these stay
    // at rest and only guard what the tutorial disables.
    int tutorialStep = 0;
    bool isTutorial = false;
    bool isInputLocked = false;
};

}  // namespace Bolo
