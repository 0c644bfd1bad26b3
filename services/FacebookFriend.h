#pragma once

#include <string>

#include "engine/base/Ref.h"

namespace eng {
class Sprite;
}  // namespace eng

namespace LL {

// One friend of the friends' score backend, the player included.
class FacebookFriend : public eng::Ref {
public:
    FacebookFriend() = default;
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
    eng::Sprite* icon_ = nullptr;
    int score_ = 0;
    int rank_ = 0;
    int currentRankProgress_ = 0;
};

}  // namespace LL
