#pragma once

#include <memory>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Value.h"

namespace LL {

class FacebookFriend;

// The friends' score backend: publishes the player's standing and cards, and loads the
// friends' records. Results reach the registered delegates (`LL::ParseManagerDelegate`).
class ParseManager {
public:
    static ParseManager* shared();
    static void destroy();
    // Replaces the shared instance, which is then owned here; null leaves the next
    // `shared()` to create the platform class.
    static void setShared(std::unique_ptr<ParseManager> manager);

    ParseManager() = default;
    ParseManager(const ParseManager&) = delete;
    ParseManager& operator=(const ParseManager&) = delete;
    // Releases every delegate.
    virtual ~ParseManager();

    virtual void initParse(const char* applicationId, const char* clientKey) = 0;
    virtual void initFacebook() = 0;
    virtual void facebookLogin() = 0;
    virtual void facebookLogout() = 0;
    virtual bool isUserLoggedIn() = 0;
    virtual void sendScoreAndRankToParse(unsigned bestScore, unsigned rank,
                                         unsigned currentRankProgress) = 0;
    // A list of [card type, card level] lists of integers.
    virtual void sendCardsToParse(const eng::Value& cards) = 0;
    virtual void updateAllScores() = 0;
    virtual void updateSelfScore(unsigned bestScore) = 0;
    virtual void sortFriendsArray() = 0;
    virtual std::vector<FacebookFriend*> getFriendsData() = 0;
    // The player's own record, or null.
    virtual FacebookFriend* getSelfData() = 0;
    virtual void getGameProgressWithParse() = 0;
    virtual void getFriendPositionOnMap(const char* facebookId) = 0;
    virtual void removeGameProgress() = 0;
    virtual bool parseHasUser() = 0;

    // Delegates are engine objects that implement `LL::ParseManagerDelegate`; each is held
    // retained, once, in the order of registration.
    void addParseDelegate(eng::Ref* delegate);
    void removeParseDelegate(eng::Ref* delegate);
    const eng::RefVector<eng::Ref>& getParseDelegates() const { return delegates_; }

private:
    eng::RefVector<eng::Ref> delegates_;
};

}  // namespace LL
