#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "shell/UIScreenLayer.h"
#include "state/Card.h"

namespace eng {
class EventCustom;
class EventListenerCustom;
class GafAnimation;
class Sprite;
}  // namespace eng

namespace Bolo {

class CardEnhancerPopup;
class CardsTimer;
class LabelNode;
class NumbersSlideBar;
class PushButton;
class TimeProgressBar;

// The run screen that stands before every level of a run: the level ribbon, the run's time,
// the next level's help animation and description, its card bonus, and the buttons home and
// to the cards. After a won level it announces the level done and credits the run's time
// pool; after a won boss it records the boss and offers prize boxes: a free one, then extra
// ones for gems or once for a rewarded video. The first boss a new player beats turns the
// screen into the cards' tutorial. Tapping the help animation (or the next button once it has
// slid in) spends one energy unit and loads the level. The run itself lives in the game
// context, so leaving for the main screen or closing the game keeps it.
class SelectLevelScreen : public UIScreenLayer {
public:
    static constexpr const char* kLevelRibbonSheet = "level_ribbon.plist";
    static constexpr int kPlayPointerTag = 345234;
    static constexpr int kClaimPointerTag = 88;
    static constexpr int kFreeBoxPrice = 0;
    static constexpr int kExtraBoxPrice = 10;
    // The tutorial's steps on this screen and the tutorial state stored when it is over.
    static constexpr int kFirstTutorialStep = 2;
    static constexpr int kTutorialDone = 14;
    static constexpr const char* kCentreHand = "cards_tutorial_hand_centre.gaf";
    static constexpr const char* kLeftHand = "cards_tutorial_hand_left.gaf";
    static constexpr const char* kDropHand = "cards_tutorial_hand_drop.gaf";
    using Deck = std::vector<Card>;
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

    // A prize box: the free one after a boss (price 0), or an extra one offered for gems
    // (price 10 per box already offered on this screen) or once for a rewarded video.
    void createBox(int price);
    // The tapped box opens and its prize is drawn: gems, energy or a card.
    void openPrize();
    // The "tap to claim" pointer beside the prize.
    void showTapToClaim(eng::Sprite* sprite);
    // The collected level cards grouped by kind (in view order) and level, single cards last.
    void makeDecks();
    bool isPairedCards() override;
    // A copy of the first lone level-1 card, or a card of type 0.
    Card getUnpairedCard();
    // The tutorial's hand shows dragging the cards of the first deck onto the enhancer's slots.
    void dragCardsActions();
    // A tutorial hand on `node` (on the UI layer), or inside `innerNode` at its centre; taps
    // are refused while it appears.
    void showHandToTouchForNode(eng::Node* node, eng::Node* innerNode,
                                const std::string& animationFileName,
                                std::function<void()> onFinished);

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
    eng::Sprite* getCardFrame() const { return cardFrame.get(); }
    eng::Sprite* getSpriteCardValueHolder() const { return spriteCardValueHolder.get(); }
    float getCardTimeBonus() const { return cardTimeBonus; }
    const Card& getLevelCard() const { return levelCard; }
    eng::Sprite* getPrizeBox() const { return prizeBox; }
    PushButton* getGemsButton() const { return gemsButton; }
    PushButton* getVideoButton() const { return videoButton; }
    int getExtraBoxPrice() const { return extraBoxPrice; }
    int getExtraBoxCount() const { return extraBoxCount; }
    // The prize shown and not yet claimed: gems, energy or a card; null while there is none.
    eng::Sprite* getPrize() const;
    int getPrizeAmount() const { return prizeAmount; }
    bool getIsPrizeTaken() const { return isPrizeTaken; }
    bool getIsBoxShown() const { return isBoxShown; }
    const std::vector<Deck>& getDecks() const { return decks; }
    int getTutorialStep() const { return tutorialStep; }
    bool getIsTutorial() const { return isTutorial; }
    bool getIsInputLocked() const { return isInputLocked; }
    eng::GafAnimation* getHandAnimation() const { return handAnimation.get(); }
    CardEnhancerPopup* getEnhancerPopup() const { return enhancerPopup; }

    SelectLevelScreen();
    ~SelectLevelScreen() override;

private:
    static SelectLevelScreen* createAfterLevel(bool boss);
    void recordBossDone();
    void buildBackground();
    void buildSlideBar();
    void buildHelp();
    void buildButtons();
    void buildTimeBar();
    void buildDoneOrMessage();
    void buildCardForLevel();
    void placeMessage();
    void entered();
    void enterTransitionFinished();
    void showDescription();
    void showPlayPointer();
    void nextPressed();
    // The ribbon slides to the holder of the level to play next.
    void slideToCurrentLevel();
    void cardsPressed();
    void showMinusOneEnergy();
    // A tap or key that asks to play the level shown.
    bool canStartFromHelp() const;

    // Prizes.
    void playBoxOpening(float finalScale);
    void offerExtraBox();
    void buildGemsButton(float x);
    void buildVideoButton();
    void gemsPressed();
    void videoPressed();
    void videoEvent(eng::EventCustom* event);
    void videoBoxWatched();
    // The extra box is taken: the offer buttons go and the box waits for its tap.
    void extraBoxTaken(bool opening);
    void slideNextButtonOut();
    void slideNextButtonIn();
    void drawPrize();
    Card drawPrizeCard();
    void showGemsPrize();
    void showEnergyPrize();
    void showCardPrize(const Card& card);
    void placePrize(eng::Sprite* prize);
    bool tapOnPrize(const eng::Vec2& location);
    void claimPrize();
    void flyCurrency(const std::string& frameName, float scale, const eng::Vec2& control,
                     const eng::Vec2& target, bool gems);
    void currencyArrived(bool gems, bool last);
    void flyCardPrize();
    void prizeClaimed();
    void setMessage(const std::string& key);

    // The tutorial.
    void startTutorialIfFirstBoss();
    void setTutorialStep(int step);
    // The hand leaves with its "out" sequence.
    void handOut();
    // A centre hand on `node` half a second from now, for the step current now.
    void showCentreHandLater(eng::Node* node, const char* key);
    // A hand for step `step`, looping "cycle" once "start" has ended while that step lasts.
    std::function<void()> loopHandWhileStep(int step);
    // The enhancer takes part in the hand's taps: locked while it appears, and at the end
    // the hand goes to its close button.
    void prepareEnhancerForHand(eng::Node*& innerNode);
    // A hand on the UI layer stays on its node while the node moves.
    void followHandTarget();
    void unlockEnhancer();
    void enhancerShown();
    // The top card of the enhancer's deck of level-1 cards of type 1; null once it is empty.
    eng::Node* topCardOfFirstDeck() const;
    void enhancerClosed();
    void speedUpPressed();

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
    bool isPrizeTaken = false;
    eng::Sprite* prizeBox = nullptr;
    PushButton* gemsButton = nullptr;
    PushButton* videoButton = nullptr;
    LabelNode* freeLabel = nullptr;
    int extraBoxPrice = 0;
    int extraBoxCount = 0;
    float cardTimeBonus = 0.0f;
    eng::Sprite* cardSprite = nullptr;
    eng::RefPtr<eng::Sprite> cardFrame;
    eng::RefPtr<eng::Sprite> spriteCardValueHolder;
    eng::Sprite* cardGlow = nullptr;
    eng::Sprite* gemsPrize = nullptr;
    eng::Sprite* energyPrize = nullptr;
    eng::Sprite* cardPrize = nullptr;
    int prizeAmount = 0;
    Card levelCard = Card::createWithType(0);
    bool isVideoRequested = false;
    std::vector<Deck> decks;
    std::unique_ptr<CardsTimer> cardsTimer;
    bool isNextPressed = false;
    int gemsToFly = 0;
    int cakesToFly = 0;
    // Kept alive: the enhancer that may hold it closes on its own.
    eng::RefPtr<eng::GafAnimation> handAnimation;
    eng::RefPtr<eng::Node> handTarget;
    int tutorialStep = 0;
    bool isTutorial = false;
    bool isInputLocked = false;
    CardEnhancerPopup* enhancerPopup = nullptr;
    bool isBoxShown = false;
};

}  // namespace Bolo
