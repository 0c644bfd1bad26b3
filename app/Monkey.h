#pragma once

#include "app/HeadlessSession.h"
#include "engine/base/Math.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <random>
#include <set>
#include <string>

namespace eng {
class Node;
}  // namespace eng
namespace LL {
class ProfileManager;
}  // namespace LL

// What the monkey finds wrong with the profile file of `profiles` after a step: a file that
// does not read back whole with the profile's own reader, a count of energy, gems or coins
// below nothing (read by a store of its own, as the next launch would read it), or the bytes of
// a damaged profile kept beside it. None when the file is sound or not written yet.
std::optional<std::string> profileProblem(const LL::ProfileManager& profiles);

// Plays the game at random for a number of frames: taps (mostly on what can be touched, on
// the top popup first, now and then on the autoplay's way on), the level solvers' moves, bursts of
// presses a frame or two apart, drags, swipes, long presses, pinches and rotations, raw fingers,
// the back key, trips to the background, clock jumps either way, rewarded videos watched, finished
// and skipped. After every step it checks that the game still answers: a screen runs, input has not
// been blocked for a minute, and the profile on disk reads back whole with the profile's own reader
// (and the game kept no damaged copy of it). The game quitting (the player said yes to leaving)
// launches it again on the same profile, and so does, now and then, the platform ending the
// game in the background; the clock runs on across launches. Some relaunches start on a profile
// the monkey prepares one step short of the game's milestones, which chance alone takes hours
// of play to reach.
//
// Everything is drawn from one generator seeded by the seed, which also seeds the game's,
// and time is the harness's simulated clock: one seed plays the same run every time.
class Monkey {
public:
    // Builds a session ready to launch; null with `error` set when it cannot.
    using SessionMaker = std::function<std::unique_ptr<HeadlessSession>(std::string& error)>;

    // How many of the last actions a failure lists.
    static constexpr std::size_t kRecentActions = 12;
    // Input blocked for longer than this (a minute of frames) is a game that stopped answering.
    static constexpr std::uint64_t kMostBlockedFrames = 60 * 60;
    // The share of relaunches that start on a profile near its milestones: the energy all but
    // spent, the daily reward due, the next rank one win away (see MonkeyProfileSetup.h).
    static constexpr int kPreparedLaunchPercent = 70;

    Monkey(std::uint64_t frames, long seed, SessionMaker makeSession, std::ostream& out);
    ~Monkey();
    Monkey(const Monkey&) = delete;
    Monkey& operator=(const Monkey&) = delete;

    // Nothing when every frame ran and the game answered after every step; else what went
    // wrong, with the frame and the last actions.
    std::optional<std::string> run();

    std::uint64_t framesRun() const { return framesBefore_ + currentFrames(); }
    std::uint64_t actionsRun() const { return actions_; }
    int launches() const { return launches_; }
    // The last actions, oldest first, each with the frame it started on.
    const std::deque<std::string>& recentActions() const { return recent_; }
    // The classes of the screens and popups seen on top, in name order.
    const std::set<std::string>& screensSeen() const { return screensSeen_; }

private:
    std::uint64_t currentFrames() const;
    std::optional<std::string> launch();
    void prepareNearMilestones();
    void act();
    void actOnVideo();
    void tapSomething();
    void burst();
    void tapWayOn();
    void holdFinger();
    void liftHeldFinger();
    void playLevel();
    void drag(bool flick);
    void longPress();
    void twoFingers();
    void rawFingers();
    void visitBackground();
    void moveClock(bool forward);
    // Frames for the game to answer an action.
    void settle();
    void step(int frames);
    std::optional<std::string> check();
    std::optional<std::string> checkProfile() const;
    std::string failure(const std::string& what) const;
    void note(const std::string& action);
    void noteScreen();

    // Touchable nodes on the stage: those of the top popup when `onTopPopup` and one shows.
    std::vector<eng::Node*> touchTargets(bool onTopPopup) const;
    eng::Vec2 randomPoint();
    eng::Vec2 targetOrRandomPoint();

    // Draws: a whole number in [0, count), a real one in [low, high), true `percent` % of
    // the time. Written out rather than std distributions, whose draws differ between
    // standard libraries.
    std::uint64_t below(std::uint64_t count);
    double between(double low, double high);
    bool chance(int percent) { return below(100) < static_cast<std::uint64_t>(percent); }

    std::uint64_t frames_;
    long seed_;
    SessionMaker makeSession_;
    std::ostream& out_;
    std::mt19937_64 random_;
    std::unique_ptr<HeadlessSession> session_;
    std::uint64_t framesBefore_ = 0;
    std::uint64_t actions_ = 0;
    int launches_ = 0;
    std::optional<std::uint64_t> blockedSince_;
    std::optional<int> heldFinger_;
    std::deque<std::string> recent_;
    std::set<std::string> screensSeen_;
};
