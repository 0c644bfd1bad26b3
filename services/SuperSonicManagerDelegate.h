#pragma once

namespace LL {

// What the ad manager needs from the game: where the offerwall's gems go, and whether the
// player wants music back once a video or the offerwall closes.
class SuperSonicManagerDelegate {
public:
    virtual void offerwallGemsEarned(int gems) = 0;
    virtual bool backgroundMusicWanted() = 0;

protected:
    ~SuperSonicManagerDelegate() = default;
};

}  // namespace LL
