#pragma once

#include "services/ParseManager.h"

namespace LL {

// The phone has no friends' score backend: every call returns at once, the player is never
// signed in, no friend is ever loaded and no delegate is ever called.
class ParseManagerAndroid : public ParseManager {
public:
    void initParse(const char* applicationId, const char* clientKey) override;
    void initFacebook() override;
    void facebookLogin() override;
    void facebookLogout() override;
    bool isUserLoggedIn() override;
    void sendScoreAndRankToParse(unsigned bestScore, unsigned rank,
                                 unsigned currentRankProgress) override;
    void sendCardsToParse(const eng::Value& cards) override;
    void updateAllScores() override;
    void updateSelfScore(unsigned bestScore) override;
    void sortFriendsArray() override;
    std::vector<FacebookFriend*> getFriendsData() override;
    FacebookFriend* getSelfData() override;
    void getGameProgressWithParse() override;
    void getFriendPositionOnMap(const char* facebookId) override;
    void removeGameProgress() override;
    bool parseHasUser() override;
};

}  // namespace LL
