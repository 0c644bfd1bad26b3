/*
 * Turns a backend record of text fields into a friend object and asks for its picture. The friend
 * starts without an icon; FriendPicture sets one later, looking the friend up by facebook id.
 */
#include "services/FacebookFriend.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <utility>

#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"
#include "services/FriendPicture.h"

namespace LL {

namespace {

// Leading blanks, a sign and digits, 0 when there are none, as atoi reads; a number beyond
// the range of int is held at its end instead of being undefined.
int decimalOf(const std::string& text) {
    // strtol sets errno on overflow but never clears it: with a stale ERANGE, "5" would come back
    // as INT_MAX.
    errno = 0;
    const long value = std::strtol(text.c_str(), nullptr, 10);
    // With a 64-bit long, "3000000000" parses and fails the comparison; with a 32-bit long, strtol
    // stops at LONG_MAX and only ERANGE tells.
    if (value > INT_MAX || (errno == ERANGE && value > 0)) {
        return INT_MAX;
    }
    if (value < INT_MIN || (errno == ERANGE && value < 0)) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

}  // namespace

FacebookFriend* FacebookFriend::create(const std::map<std::string, std::string>& record) {
    // All keys are checked before anything is allocated, so the at() calls below cannot throw.
    for (const char* key : {"facebookId", "first_name", "score", "rank", "current_rank_progress"}) {
        if (record.count(key) == 0) {
            eng::logWarning("a friend's record without \"%s\" is dropped", key);
            return nullptr;
        }
    }
    auto* person = new FacebookFriend();
    person->autorelease();
    person->setFacebookId(record.at("facebookId"));
    person->setName(record.at("first_name"));
    person->setScore(decimalOf(record.at("score")));
    person->setRank(decimalOf(record.at("rank")));
    person->setCurrentRankProgress(decimalOf(record.at("current_rank_progress")));
    // Only the id is handed over, not the pointer, so the request does not depend on this friend
    // living until the answer.
    FriendPicture::request(person->getFacebookId());
    return person;
}

FacebookFriend::FacebookFriend() = default;
FacebookFriend::~FacebookFriend() = default;

eng::Sprite* FacebookFriend::getIcon() const {
    return icon_.get();
}

void FacebookFriend::setIcon(eng::Sprite* icon) {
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
