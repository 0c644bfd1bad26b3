/*
 * Fills the `ParseManager` interface with empty bodies and fixed answers, so callers need no
 * platform check. Arguments are ignored and nothing is stored, so the calls may come in any order.
 */
#include "services/ParseManagerAndroid.h"

namespace LL {

void ParseManagerAndroid::initParse(const char* /*applicationId*/, const char* /*clientKey*/) {}

void ParseManagerAndroid::initFacebook() {}

void ParseManagerAndroid::facebookLogin() {}

void ParseManagerAndroid::facebookLogout() {}

bool ParseManagerAndroid::isUserLoggedIn() {
    return false;
}

void ParseManagerAndroid::sendScoreAndRankToParse(unsigned /*bestScore*/, unsigned /*rank*/,
                                                  unsigned /*currentRankProgress*/) {}

void ParseManagerAndroid::sendCardsToParse(const eng::Value& /*cards*/) {}

void ParseManagerAndroid::updateAllScores() {}

void ParseManagerAndroid::updateSelfScore(unsigned /*bestScore*/) {}

void ParseManagerAndroid::sortFriendsArray() {}

// An empty list, so a loop over the friends simply runs zero times.
std::vector<FacebookFriend*> ParseManagerAndroid::getFriendsData() {
    return {};
}

// Callers must test for null before reading the record.
FacebookFriend* ParseManagerAndroid::getSelfData() {
    return nullptr;
}

void ParseManagerAndroid::getGameProgressWithParse() {}

void ParseManagerAndroid::getFriendPositionOnMap(const char* /*facebookId*/) {}

void ParseManagerAndroid::removeGameProgress() {}

bool ParseManagerAndroid::parseHasUser() {
    return false;
}

}  // namespace LL
