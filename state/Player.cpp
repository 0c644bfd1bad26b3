/*
 * Stores a player's ids, name, score and photo behind plain accessors. Fetching the photo is left
 * to subclasses, which put the result here.
 */
#include "state/Player.h"

#include <utility>

#include "engine/media/SpriteFrame.h"

namespace Bolo {

Player::Player() = default;
// Defined here, where SpriteFrame is a complete type, because the header only declares it for the
// RefPtr member.
Player::~Player() = default;

const std::string& Player::getFaceBookID() const {
    return faceBookID_;
}

void Player::setFaceBookID(std::string id) {
    faceBookID_ = std::move(id);
}

const std::string& Player::getGameCenterID() const {
    return gameCenterID_;
}

void Player::setGameCenterID(std::string id) {
    gameCenterID_ = std::move(id);
}

const std::string& Player::getName() const {
    return name_;
}

void Player::setName(std::string name) {
    name_ = std::move(name);
}

long long Player::getScore() const {
    return score_;
}

void Player::setScore(long long score) {
    score_ = score;
}

bool Player::getIsMe() const {
    return isMe_;
}

void Player::setIsMe(bool isMe) {
    isMe_ = isMe;
}

// The pointer is borrowed: the player keeps its own reference, and a caller that outlives it must
// retain the frame.
eng::SpriteFrame* Player::getPlayerPhoto() const {
    return playerPhoto_.get();
}

void Player::setPlayerPhoto(eng::SpriteFrame* photo) {
    playerPhoto_ = photo;
}

}  // namespace Bolo
