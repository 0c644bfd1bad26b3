#include "flow/GameCenterPopup.h"

#include "engine/base/Director.h"
#include "flow/MenuPopupParts.h"
#include "services/FlurryManager.h"
#include "services/GameCenterManager.h"
#include "shell/PushButton.h"
#include "shell/WaitingPopup.h"
#include "state/GameContext.h"

namespace Bolo {

namespace {

constexpr float kButtonsHeight = 0.22f;

eng::Scene* runningScene() {
    return eng::Director::getInstance()->getRunningScene();
}

}  // namespace

GameCenterPopup* GameCenterPopup::create() {
    return eng::createObject<GameCenterPopup>();
}

void GameCenterPopup::showOnRunningScene() {
    if (eng::Scene* scene = runningScene()) {
        if (GameCenterPopup* popup = create()) {
            popup->show(scene, true);
        }
    }
}

bool GameCenterPopup::init() {
    if (!initWithPictureFile(kBackgroundPicture)) {
        return false;
    }
    eng::Node* background = getPopupNode();
    addBoardPicture(background, "rate_popup_frog.png", eng::Vec2(0.5f, 0.5f),
                    eng::Vec2(0.5f, 0.9f));
    closeButton_ = addBoardCloseButton(background, [this] { close(); });

    achievementsButton_ = addButton("achievements_android.png", eng::Vec2(0.0f, 0.0f), 0.15f);
    achievementsButton_->addClickEventListener([](eng::Ref*) {
        LL::FlurryManager::shared()->logEvent("PGS go to achievements");
        LL::GameCenterManager::shared()->showAchievements();
    });
    leaderboardsButton_ = addButton("leaderboards_android.png", eng::Vec2(0.0f, 0.0f), 0.4f);
    leaderboardsButton_->addClickEventListener([](eng::Ref*) {
        LL::FlurryManager::shared()->logEvent("PGS go to leaderboards");
        LL::GameCenterManager::shared()->showLeaderboards();
    });
    savedGamesButton_ = addButton("cloud_button_android.png", eng::Vec2(1.0f, 0.0f), 0.85f);
    savedGamesButton_->addClickEventListener([this](eng::Ref*) {
        LL::FlurryManager::shared()->logEvent("PGS go to saved games");
        showSavedGames();
    });
    return true;
}

PushButton* GameCenterPopup::addButton(const char* frame, const eng::Vec2& anchor, float x) {
    eng::Node* content = getPopupNode();
    const eng::Size& size = content->getContentSize();
    PushButton* button = PushButton::create(frame);
    button->setAnchorPoint(anchor);
    button->setPosition(size.width * x, size.height * kButtonsHeight);
    content->addChild(button, 1);
    return button;
}

// The waiting popup is held from the request on, shown once a saved game is picked and
// hidden when the synchronisation it started has finished. This popup may have closed by then:
// the callbacks hold it and the waiting popup.
void GameCenterPopup::showSavedGames() {
    // The bridge ignores a visit while one is pending, and a sign-in that fails never answers:
    // each press has its own waiting popup, so the button never stays dead.
    eng::RefPtr<WaitingPopup> waiting(WaitingPopup::create());
    if (waiting == nullptr) {
        return;
    }
    waitingPopup_ = waiting;
    eng::RefPtr<GameCenterPopup> self(this);
    auto drop = [self, waiting] {
        if (self->waitingPopup_ == waiting) {
            self->waitingPopup_.reset();
        }
    };
    auto picked = [waiting, drop](bool chosen) {
        if (!chosen) {
            drop();
            return;
        }
        if (eng::Scene* scene = runningScene()) {
            waiting->show(scene, true);
        }
    };
    auto synchronised = [waiting, drop](bool) {
        if (waiting->getParent() != nullptr) {
            waiting->hide(true);
        }
        drop();
    };
    LL::GameCenterManager::shared()->showSaves(picked, synchronised);
}

void GameCenterPopup::close() {
    if (isHiding()) {
        return;
    }
    hide(true);
}

void GameCenterPopup::backKeyHandler() {
    close();
}

void GameCenterPopup::onEnterTransitionDidFinish() {
    Popup::onEnterTransitionDidFinish();
    GameContext::shared()->playSound("popup_in", false);
}

}  // namespace Bolo
