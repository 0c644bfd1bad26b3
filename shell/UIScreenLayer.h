#pragma once

#include <string>

#include "shell/ScreenLayer.h"
#include "state/GameContextDelegate.h"

namespace eng {
class Sprite;
}  // namespace eng

namespace Bolo {

class LabelNode;
class PushButton;

// A menu screen: the background and the header with the energy button (the count, the
// refill countdown while energy is out) and the gems holder. While on stage it listens to the
// game context, so the header follows every change of energy and gems.
class UIScreenLayer : public ScreenLayer, public GameContextDelegate {
public:
    static constexpr const char* kButtonsSheet = "universal_buttons.plist";

    // Frees the one-button hold, as entering a menu screen does.
    UIScreenLayer();

    virtual PushButton* getButtonEnergy() const;
    virtual PushButton* getGemsHolder() const;
    virtual eng::Sprite* getGemIconSprite() const;
    virtual LabelNode* getGemsLabel() const;
    virtual LabelNode* getEnergyCountLabel() const;
    void changeEnergyCountValue(int count) override;
    void changeRestoreEnergyTimerValue(long seconds) override;
    void changeGemsCount(int count) override;
    void changeCoinsCount(int count) override;
    // Whether the cards timer may pair cards this screen holds; menu screens hold none.
    virtual bool isPairedCards();

    // The background, then the header.
    bool initWithBackgroundFileName(const std::string& name) override;
    void onEnter() override;
    void onExit() override;

    // The run's level choice (through the loading screen), or the kids-mode levels.
    void gotoSelectLevelScreen();
    void gotoMissionsScreen();

    LabelNode* getRefillTimerLabel() const { return refillTimerLabel_; }
    eng::Sprite* getRefillTimerBackground() const { return refillTimerBackground_; }
    eng::Sprite* getPlusIcon() const { return plusIcon_; }

protected:
    // The energy popup over this screen, whatever the count: a level start without energy.
    void showRestoreEnergyPopup();

private:
    void buildEnergyButton(bool kidsMode);
    void buildGemsHolder(bool kidsMode);
    void openRestoreEnergyPopup();

    PushButton* energyButton_ = nullptr;
    PushButton* gemsHolder_ = nullptr;
    eng::Sprite* gemIconSprite_ = nullptr;
    LabelNode* gemsLabel_ = nullptr;
    LabelNode* energyCountLabel_ = nullptr;
    LabelNode* refillTimerLabel_ = nullptr;
    eng::Sprite* refillTimerBackground_ = nullptr;
    eng::Sprite* plusIcon_ = nullptr;
};

}  // namespace Bolo
