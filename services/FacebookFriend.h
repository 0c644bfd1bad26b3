#pragma once

#include <map>
#include <string>

#include "engine/base/Ref.h"

namespace eng {
class Sprite;
}  // namespace eng

namespace LL {

// One friend of the friends' score backend, the player included.
class FacebookFriend : public eng::Ref {
public:
    // An autoreleased friend from a backend record: "facebookId", "first_name", "score",
    // "rank" and "current_rank_progress", the numbers as decimal text read as C's atoi
    // reads them. Null, with a warning, when a key is missing. The friend's picture is asked
    // for at once and becomes its icon when it arrives.
    static FacebookFriend* create(const std::map<std::string, std::string>& record);

    FacebookFriend();
    ~FacebookFriend() override;

    virtual eng::Sprite* getIcon() const;
    // Retains the new sprite and releases the old one.
    virtual void setIcon(eng::Sprite* icon);
    virtual const std::string& getFacebookId() const;
    virtual void setFacebookId(std::string facebookId);
    virtual const std::string& getName() const;
    virtual void setName(std::string name);
    virtual int getScore() const;
    virtual void setScore(int score);
    virtual int getRank() const;
    virtual void setRank(int rank);
    virtual int getCurrentRankProgress() const;
    virtual void setCurrentRankProgress(int progress);

private:
    std::string facebookId_;
    std::string name_;
    eng::RefPtr<eng::Sprite> icon_;
    int score_ = 0;
    int rank_ = 0;
    int currentRankProgress_ = 0;
};

}  // namespace LL
