#include "services/FacebookFriend.h"

#include <utility>

#include "engine/nodes/Sprite.h"

namespace LL {

FacebookFriend::~FacebookFriend() {
    if (icon_ != nullptr) {
        icon_->release();
    }
}

eng::Sprite* FacebookFriend::getIcon() const {
    return icon_;
}

void FacebookFriend::setIcon(eng::Sprite* icon) {
    if (icon == icon_) {
        return;
    }
    if (icon != nullptr) {
        icon->retain();
    }
    if (icon_ != nullptr) {
        icon_->release();
    }
    icon_ = icon;
}

const std::string& FacebookFriend::getFacebookId() const {
    return facebookId_;
}

void FacebookFriend::setFacebookId(std::string facebookId) {
    facebookId_ = std::move(facebookId);
}

const std::string& FacebookFriend::getName() const {
    return name_;
}

void FacebookFriend::setName(std::string name) {
    name_ = std::move(name);
}

int FacebookFriend::getScore() const {
    return score_;
}

void FacebookFriend::setScore(int score) {
    score_ = score;
}

int FacebookFriend::getRank() const {
    return rank_;
}

void FacebookFriend::setRank(int rank) {
    rank_ = rank;
}

int FacebookFriend::getCurrentRankProgress() const {
    return currentRankProgress_;
}

void FacebookFriend::setCurrentRankProgress(int progress) {
    currentRankProgress_ = progress;
}

}  // namespace LL
