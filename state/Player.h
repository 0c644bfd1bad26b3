/*
 * Describes one leaderboard player and leaves the way its photo is fetched to subclasses through
 * requestPhoto. A subclass keeps the caller's callback in the base class and stores the photo with
 * setPlayerPhoto, from where getPlayerPhoto hands it out. Objects need to be owned by a
 * shared_ptr, or weak_from_this gives an empty pointer and a late answer cannot find its player.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"

namespace eng {
class SpriteFrame;
}  // namespace eng

namespace Bolo {

// A leaderboard player shown among the friends. Players are shared between the game
// context's list and its `me`.
class Player : public std::enable_shared_from_this<Player> {
public:
    using PhotoCallback = std::function<void(Player*, bool)>;

    Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    virtual const std::string& getFaceBookID() const;
    virtual void setFaceBookID(std::string id);
    virtual const std::string& getGameCenterID() const;
    virtual void setGameCenterID(std::string id);
    virtual const std::string& getName() const;
    virtual void setName(std::string name);
    virtual long long getScore() const;
    virtual void setScore(long long score);
    virtual bool getIsMe() const;
    virtual void setIsMe(bool isMe);
    // Null as long as no photo has been set.
    virtual eng::SpriteFrame* getPlayerPhoto() const;
    // Holds the photo retained.
    virtual void setPlayerPhoto(eng::SpriteFrame* photo);
    virtual ~Player();
    virtual void requestPhoto(eng::Size size, PhotoCallback callback) = 0;

protected:
    // There is one slot per player, so a new request replaces the callback of the one before.
    PhotoCallback photoCallback_;

private:
    std::string gameCenterID_;
    std::string faceBookID_;
    std::string name_;
    long long score_ = 0;
    bool isMe_ = false;
    eng::RefPtr<eng::SpriteFrame> playerPhoto_;
};

}  // namespace Bolo
