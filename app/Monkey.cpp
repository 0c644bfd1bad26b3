/*
 * Plays the game with random input until a number of frames has run or something is wrong. run()
 * repeats one round: relaunch if the game has ended, act() once, check() that the game still
 * answers and its profile reads back, and note the screen. Choices are drawn from one seeded
 * generator, so adding, removing or reordering a draw changes everything that follows for a given
 * seed. The session is replaced at each launch, while the frame count, the clock and the recent
 * actions carry over.
 */
#include "app/Monkey.h"

#include "app/MonkeyProfileSetup.h"
#include "app/ScriptRunner.h"
#include "autoplay/AutoplayScreens.h"
#include "autoplay/LevelEntry.h"
#include "autoplay/LevelSolver.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "foundation/FileReader.h"
#include "foundation/Object.h"
#include "foundation/ProfileBinaryCodec.h"
#include "foundation/ProfileManager.h"
#include "services/SuperSonicManager.h"
#include "services/hosts/DesktopHost.h"
#include "shell/ll/Popup.h"
#include "state/GameContext.h"
#include "state/ProfileKeys.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <sstream>

namespace {

using eng::testing::Harness;

// Rounds to whole units: 12.6 and 300.2 give "13 300". It also prints other pairs of numbers, such
// as the two distances of a pinch.
std::string pointText(const eng::Vec2& at) {
    char text[48];
    std::snprintf(text, sizeof text, "%.0f %.0f", at.x, at.y);
    return text;
}

std::string secondsText(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", seconds);
    return text;
}

// The nearest whole number of frames, but at least one, so that a very short gesture still moves.
// With frames of a 60th of a second, 0.2 s would give 12 moves.
int movesOver(double seconds) {
    return std::max(1, static_cast<int>(std::llround(seconds / Harness::kFrameSeconds)));
}

// One listener of either touch kind is enough, but it must be enabled and not paused: a button
// switched off for now is no target.
bool takesTouches(const eng::EventDispatcher& dispatcher, const eng::Node& node) {
    for (const eng::EventListener* listener : dispatcher.getEventListenersForTarget(&node)) {
        const bool touch = listener->getType() == eng::EventListener::Type::TOUCH_ONE_BY_ONE ||
                           listener->getType() == eng::EventListener::Type::TOUCH_ALL_AT_ONCE;
        if (touch && listener->isEnabled() && !listener->isPaused()) {
            return true;
        }
    }
    return false;
}

// The popup that the back key and fresh touches reach first, when one shows.
LL::Popup* topPopup(const Harness& harness) {
    for (LL::Popup* popup : harness.findAll<LL::Popup>()) {
        if (!popup->isHiding() && popup->isCurrentPopupOnTop()) {
            return popup;
        }
    }
    return nullptr;
}

// What the player has of each can run out, never go below nothing. Read through a store of
// its own on the same files, as the next launch would read them.
bool holdsNoNegativeCount(const LL::ProfileManager& profiles, std::string& problem) {
    LL::ProfileManager reader(profiles.getSaveToBinary(), profiles.getProfilesPath().c_str());
    for (const char* key : {Bolo::ProfileKeys::kEnergyCount, Bolo::ProfileKeys::kGemsCount,
                            Bolo::ProfileKeys::kCoinsCount}) {
        // A count that the profile does not hold yet is no problem; only one that is there and
        // below zero is.
        bool missing = false;
        const int count = reader.getIntValue(key, &missing);
        if (!missing && count < 0) {
            problem = std::string("it holds ") + key + " " + std::to_string(count);
            return false;
        }
    }
    return true;
}

// Reads the file by the codec that fits its format, apart from the game's own store. On false,
// `problem` says what stopped the reading: for a binary profile the reason and the byte, for text
// the reader's reason.
bool readsWhole(const std::string& path, bool binary, std::string& problem) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return true;  // not written yet: an empty profile
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (binary) {
        eng::ValueMap root;
        LL::ProfileBinaryCodec::Fault fault;
        if (LL::ProfileBinaryCodec::decode(bytes.str(), root, &fault)) {
            return true;
        }
        problem = std::string(fault.reason) + " at byte " + std::to_string(fault.offset);
        return false;
    }
    LL::FileReader reader(path);
    LL::Object root;
    // A successful read is not enough for text: one cut off with objects or arrays still open is
    // refused as well.
    if (reader.Read(root) && !reader.EndedOpen()) {
        return true;
    }
    problem = reader.EndedOpen() ? "the text ends with objects or arrays still open"
                                 : reader.GetErrorReason();
    return false;
}

}  // namespace

Monkey::Monkey(std::uint64_t frames, long seed, SessionMaker makeSession, std::ostream& out)
    : frames_(frames),
      seed_(seed),
      makeSession_(std::move(makeSession)),
      out_(out),
      random_(static_cast<std::uint64_t>(seed)) {}

Monkey::~Monkey() = default;

// Frames of the present session only, 0 when there is none; those of earlier sessions are in
// framesBefore_.
std::uint64_t Monkey::currentFrames() const {
    return session_ ? session_->harness->getFramesStepped() : 0;
}

// From 0 to count - 1: a draw of 7 below 3 gives 1. A count of 0 answers 0 without a draw, which
// keeps the remainder from dividing by zero.
std::uint64_t Monkey::below(std::uint64_t count) {
    return count == 0 ? 0 : random_() % count;
}

double Monkey::between(double low, double high) {
    // 53 random bits: every double in [0, 1) that the generator can reach, evenly.
    const double unit = static_cast<double>(random_() >> 11) * 0x1.0p-53;
    // Between 2 and 15, a unit of 0.5 gives 8.5.
    return low + (high - low) * unit;
}

// Serves the first launch and each later one. It answers nothing when the game is up, or the
// finished report when the session cannot be made or the application does not launch.
std::optional<std::string> Monkey::launch() {
    // Both belong to the old session: its fingers are gone, and a block it was in says nothing
    // about the next one.
    blockedSince_.reset();
    heldFinger_.reset();
    // Added before the session goes, because currentFrames() answers 0 without one and the old
    // game's frames would drop out of the total.
    framesBefore_ += currentFrames();
    // The device's clock runs on while the game is not running.
    std::optional<std::int64_t> clock;
    if (session_) {
        clock = session_->harness->clock().nowMicroseconds();
    }
    // The old game is torn down before the next is built, so that two never stand on the same
    // profile at once.
    session_.reset();
    std::string error;
    session_ = makeSession_(error);
    if (!session_) {
        return failure("the game cannot be set up again: " + error);
    }
    if (clock) {
        session_->harness->clock().setMicroseconds(*clock);
    }
    std::string prepared;
    // The first launch is left on the profile as it was given. Preparing needs the new session's
    // writable path and clock, and must be done before the launch for the game to find the values.
    if (launches_ > 0 && chance(kPreparedLaunchPercent)) {
        prepareNearMilestones();
        prepared = ", on a profile near its milestones";
    }
    ++launches_;
    if (const std::string problem = launchHeadlessSession(*session_); !problem.empty()) {
        return failure("the game did not launch: " + problem);
    }
    note("(launch " + std::to_string(launches_) + prepared + ")");
    return std::nullopt;
}

// Draws a profile that stands just short of several events, so that a few actions can set them
// off. The draws only fill `values`; the last line writes them.
void Monkey::prepareNearMilestones() {
    NearMilestones values;
    // Mostly none: a launch grants one at once.
    values.energy = chance(70) ? 0 : 1;
    values.gems = static_cast<int>(below(200));
    // From 1 to the number of ranks. Taking at least 1 before the cast keeps a negative count from
    // becoming a huge unsigned one.
    values.rank = 1 + static_cast<int>(below(static_cast<std::uint64_t>(std::max(1, rankCount()))));
    values.rankProgressShort = 1 + static_cast<int>(below(3));
    values.levelsWon = 1 + static_cast<int>(below(8));
    values.runSecondsLeft = static_cast<float>(between(2.0, 15.0));
    // Due a moment ago to three days ago.
    values.rewardDueSecondsAgo = 1 + static_cast<std::int64_t>(below(3 * 24 * 3600));
    // None to five cards, each given a full 64-bit draw as its place.
    values.cards.resize(below(6));
    for (std::uint64_t& place : values.cards) {
        place = random_();
    }
    // The clock counts microseconds and the setup takes whole seconds: 5,500,000 becomes 5.
    writeNearMilestones(values, session_->harness->clock().nowMicroseconds() / 1'000'000);
}

// Answers nothing when the frames have run out without a problem, else the report of the first
// one, after which no more is played.
std::optional<std::string> Monkey::run() {
    if (std::optional<std::string> problem = launch()) {
        return problem;
    }
    // Looked at only between rounds, so the last action may carry the count past `frames_`.
    while (framesRun() < frames_) {
        // The player quit: a player starts the game again.
        if (session_->harness->director().isEndRequested()) {
            if (std::optional<std::string> problem = launch()) {
                return problem;
            }
        }
        // Two draws make a chance finer than one percent: 1 in 100, then 1 in 2, is once in 200
        // rounds.
        if (chance(1) && chance(50)) {
            // The platform ends a game left in the background, whatever it was doing.
            note("background, (the platform ends the game)");
            // The game is told that it goes to the background, but never that it comes back:
            // launch() drops the session.
            session_->harness->enterBackground();
            if (std::optional<std::string> problem = launch()) {
                return problem;
            }
        }
        act();
        ++actions_;
        if (std::optional<std::string> problem = check()) {
            return problem;
        }
        noteScreen();
    }
    // Keeps the total whole once the session is gone; the caller still asks for it to print the
    // summary.
    framesBefore_ += currentFrames();
    session_.reset();
    return std::nullopt;
}

// Keeps the latest kRecentActions entries and drops the oldest, so that a long run's report stays
// short.
void Monkey::note(const std::string& action) {
    recent_.push_back("frame " + std::to_string(framesRun()) + ": " + action);
    if (recent_.size() > kRecentActions) {
        recent_.pop_front();
    }
}

// Notes the running screen and also the popup over it, as either may be what the monkey is working
// on.
void Monkey::noteScreen() {
    Harness& harness = *session_->harness;
    screensSeen_.insert(ScriptRunner::screenClassName(harness.runningScene()));
    if (const LL::Popup* popup = topPopup(harness)) {
        screensSeen_.insert(popup->getClassName());
    }
}

// Begins like "frame 120 (seed 1): no screen is running", followed by the recent actions from
// oldest to newest. It works without a session too, which launch() relies on when none could be
// made.
std::string Monkey::failure(const std::string& what) const {
    std::string text = "frame " + std::to_string(framesRun()) + " (seed " + std::to_string(seed_) +
                       "): " + what + "\nthe last actions:";
    for (const std::string& action : recent_) {
        text += "\n  " + action;
    }
    return text;
}

// --- what the monkey does ---------------------------------------------------------------------

void Monkey::act() {
    // No host in the demo, so there the video branches are passed over.
    LL::DesktopHost* host = session_->game ? session_->game->getDesktopHost() : nullptr;
    if (host != nullptr && host->getScreen().getVideo() && chance(70)) {
        actOnVideo();
        return;
    }
    // Drawn only while a finger is held: about one action in four then lifts it, which leaves time
    // for other actions under it.
    if (heldFinger_ && chance(25)) {
        liftHeldFinger();
        return;
    }
    // Each bound is the end of a share, and its width the percentage: tapWayOn() runs for 28 to
    // 32, so 5 in 100. A new action has to take its share from a neighbour, or all the bounds
    // after it move. 95 to 99 ask for a video, and without a host only let frames pass.
    const std::uint64_t roll = below(100);
    if (roll < 26) {
        tapSomething();
    } else if (roll < 28) {
        holdFinger();
    } else if (roll < 33) {
        tapWayOn();
    } else if (roll < 36) {
        playLevel();
    } else if (roll < 44) {
        const eng::Vec2 at = randomPoint();
        note("tap " + pointText(at));
        session_->harness->tap(at);
    } else if (roll < 50) {
        drag(false);
    } else if (roll < 56) {
        drag(true);
    } else if (roll < 60) {
        longPress();
    } else if (roll < 63) {
        twoFingers();
    } else if (roll < 65) {
        rawFingers();
    } else if (roll < 69) {
        note("back");
        session_->harness->pressBack();
    } else if (roll < 73) {
        burst();
    } else if (roll < 85) {
        // A player who waits and watches.
        const int frames = 1 + static_cast<int>(below(chance(20) ? 600 : 120));
        note("step " + std::to_string(frames));
        step(frames);
        // Waiting has already run its frames, so settle() is skipped.
        return;
    } else if (roll < 89) {
        visitBackground();
    } else if (roll < 93) {
        moveClock(true);
    } else if (roll < 95) {
        moveClock(false);
    } else if (host != nullptr) {
        // As a screen offering a reward asks for one.
        note("video watch");
        LL::SuperSonicManager::shared()->watchVideo();
    }
    settle();
}

// Needs the game and its host, which act() has checked. The five ways out of a video are equally
// likely.
void Monkey::actOnVideo() {
    LL::DesktopHost& host = *session_->game->getDesktopHost();
    Harness& harness = *session_->harness;
    switch (below(5)) {
        case 0:
            note("video finish");
            host.finishVideo();
            break;
        case 1:
            note("video skip");
            host.skipVideo();
            break;
        case 2:
            // The overlay takes the back key and skips the video.
            note("back");
            harness.pressBack();
            break;
        case 3: {
            // A tap on the video: on its Skip button, or anywhere.
            const eng::Vec2 at = randomPoint();
            note("tap " + pointText(at));
            harness.tap(at);
            break;
        }
        // The video's length in frames plus 0 to 29 more, so that the steps reach its end and
        // sometimes go on a little past it.
        default: {
            // It plays to its end by itself.
            const int frames = static_cast<int>(std::llround(LL::DesktopHost::kVideoSeconds /
                                                             Harness::kFrameSeconds)) +
                               static_cast<int>(below(30));
            note("step " + std::to_string(frames));
            step(frames);
            return;
        }
    }
    settle();
}

void Monkey::tapSomething() {
    Harness& harness = *session_->harness;
    // Mostly what the top popup offers; otherwise the search is not limited to the popup, so a tap
    // may also aim at something beneath it.
    const std::vector<eng::Node*> targets = touchTargets(chance(85));
    if (targets.empty()) {
        const eng::Vec2 at = randomPoint();
        note("tap " + pointText(at) + " (nothing touchable)");
        harness.tap(at);
        return;
    }
    const eng::Node* target = targets[below(targets.size())];
    const eng::Vec2 at = Harness::worldCentre(target);
    note("tap " + pointText(at) + " (" + target->describe() + ")");
    harness.tap(at);
}

// A finger that stays down while other fingers play and screens come and go.
void Monkey::holdFinger() {
    Harness& harness = *session_->harness;
    // Only one finger is held at a time: a second request lifts the first. When the platform has
    // already let go of it, a new one is put down and its number replaces the old.
    if (heldFinger_ && harness.isFingerDown(*heldFinger_)) {
        liftHeldFinger();
        return;
    }
    const int finger = harness.freeFinger();
    const eng::Vec2 at = targetOrRandomPoint();
    note("down " + std::to_string(finger) + " " + pointText(at) + " (held)");
    harness.touchDown(finger, at);
    heldFinger_ = finger;
    settle();
}

// Call it only with heldFinger_ set, as both callers make sure.
void Monkey::liftHeldFinger() {
    Harness& harness = *session_->harness;
    const int finger = *heldFinger_;
    // Forgotten first, so that the early return below does not leave a finger that is no longer
    // down.
    heldFinger_.reset();
    if (!harness.isFingerDown(finger)) {
        return;  // the platform let go of it (a trip to the background)
    }
    // Some fingers slide elsewhere before they leave, so the release can land away from where the
    // press began.
    if (chance(30)) {
        const eng::Vec2 to = randomPoint();
        note("move " + std::to_string(finger) + " " + pointText(to));
        harness.touchMove(finger, to);
        step(1 + static_cast<int>(below(5)));
    }
    const bool cancel = chance(15);
    note((cancel ? "cancel " : "up ") + std::to_string(finger));
    if (cancel) {
        harness.touchCancel(finger);
    } else {
        harness.touchUp(finger);
    }
    settle();
}

// What the autoplay taps to get on from the screen or popup on top (the frog, the next
// button, a popup's close button): it takes the monkey deeper into the runs than chance would.
void Monkey::tapWayOn() {
    Harness& harness = *session_->harness;
    const LL::Popup* popup = topPopup(harness);
    const std::string shown = popup != nullptr
                                  ? popup->getClassName()
                                  : ScriptRunner::screenClassName(harness.runningScene());
    const Bolo::ScreenWay* way = Bolo::wayOnFrom(shown);
    // A screen with no known way on, or one that is not a tap on a sprite frame, falls through to
    // tapSomething().
    if (way != nullptr && way->tap == Bolo::ScreenWay::Tap::FRAME) {
        const eng::Director& director = harness.director();
        const eng::Rect visible(director.getVisibleOrigin(), director.getVisibleSize());
        for (const eng::Sprite* sprite : harness.findBySpriteFrame(way->frame)) {
            const eng::Vec2 at = Harness::worldCentre(sprite);
            // The same frame may be used in several places. The sprite has to be shown, have its
            // centre on the visible part, and lie inside the popup when one is up, or the tap
            // would go to the screen below it.
            if (sprite->isVisibleInTree() && visible.containsPoint(at) &&
                (popup == nullptr || Bolo::isInside(sprite, popup))) {
                note("tap " + pointText(at) + " (the way on from " + shown + ": " + way->frame +
                     ")");
                harness.tap(at);
                return;
            }
        }
    }
    tapSomething();
}

// The level's solver makes a few moves, or plays it to its win, as a player who knows it.
void Monkey::playLevel() {
    // There is no solver when no level is on stage, when a scene change is under way, or when none
    // exists for the level of the current slot; a plain tap takes its place.
    Harness& harness = *session_->harness;
    const std::unique_ptr<Bolo::LevelSolver> solver =
        Bolo::levelOnStage(harness) != nullptr && !harness.director().isInTransition()
            ? Bolo::solverForLevel(Bolo::currentSlotLevelName())
            : nullptr;
    if (!solver) {
        tapSomething();
        return;
    }
    const bool win = chance(40);
    // From 1 to 8, drawn even when the solver is to win and the number goes unused.
    const int actions = 1 + static_cast<int>(below(8));
    note(win ? "solve" : "solve " + std::to_string(actions));
    // Short of the autoplay's patience: a level that the monkey has paused does not hold it long.
    Bolo::SolveLimits limits;
    limits.maxActions = 150;
    limits.maxWaitSeconds = 5.0;
    const Bolo::SolveResult result =
        win ? solver->solve(harness, limits) : solver->playActions(harness, actions, limits);
    if (!result) {
        // The monkey's own taps may have paused it or spent its time: no fault of the game.
        note("(the solver stopped: " + result.problem + ")");
    }
}

// Presses a frame or two apart, as an impatient player makes them: a button tapped twice, a
// tap and the back key together, the next tap while a popup still pops in or a screen leaves.
void Monkey::burst() {
    Harness& harness = *session_->harness;
    // Two to four presses. The loop also ends once the game asks to quit, since a back key may do
    // that.
    const int presses = 2 + static_cast<int>(below(3));
    std::string text = "burst:";
    for (int i = 0; i < presses && !harness.director().isEndRequested(); ++i) {
        if (chance(30)) {
            text += " back";
            harness.pressBack();
        } else {
            const std::vector<eng::Node*> targets = touchTargets(chance(85));
            const eng::Vec2 at = targets.empty()
                                     ? randomPoint()
                                     : Harness::worldCentre(targets[below(targets.size())]);
            text += " tap " + pointText(at);
            harness.tap(at);
        }
        const int frames = static_cast<int>(below(3));
        // With 0 frames the next press follows in the same frame as this one.
        if (frames > 0) {
            text += ", step " + std::to_string(frames);
            step(frames);
        }
    }
    // Noted at the end, when the text is whole, so its frame number is the one after the presses
    // and not before them.
    note(text);
}

// A flick goes a drawn length in any direction and is quick; a drag ends at a random visible point
// and takes up to 1.5 s.
void Monkey::drag(bool flick) {
    Harness& harness = *session_->harness;
    const eng::Vec2 from = targetOrRandomPoint();
    eng::Vec2 to;
    double seconds = 0.0;
    if (flick) {
        const double angle = between(0.0, 2.0 * std::numbers::pi);
        const double length = between(80.0, 500.0);
        // From (100, 100), an angle of 0 and a length of 200 give (300, 100). The end is not held
        // to the visible area, so a flick may run off the screen.
        to = eng::Vec2(from.x + static_cast<float>(length * std::cos(angle)),
                       from.y + static_cast<float>(length * std::sin(angle)));
        seconds = between(0.05, 0.2);
    } else {
        to = randomPoint();
        seconds = between(0.1, 1.5);
    }
    note(std::string(flick ? "swipe " : "drag ") + pointText(from) + " " + pointText(to) + " " +
         secondsText(seconds));
    harness.drag(harness.freeFinger(), from, to, movesOver(seconds), seconds);
}

void Monkey::longPress() {
    Harness& harness = *session_->harness;
    const eng::Vec2 at = targetOrRandomPoint();
    const double seconds = between(0.5, 2.5);
    note("longpress " + pointText(at) + " " + secondsText(seconds));
    harness.longPress(harness.freeFinger(), at, seconds);
}

void Monkey::twoFingers() {
    Harness& harness = *session_->harness;
    const eng::Vec2 centre = targetOrRandomPoint();
    const double seconds = between(0.2, 1.0);
    if (chance(50)) {
        // The two distances are drawn apart from each other, so the fingers may spread or close.
        const float from = static_cast<float>(between(20.0, 400.0));
        const float to = static_cast<float>(between(20.0, 400.0));
        note("pinch " + pointText(centre) + " " + pointText({from, to}) + " " +
             secondsText(seconds));
        harness.pinch(centre, from, to, movesOver(seconds), seconds);
    } else {
        const float radius = static_cast<float>(between(20.0, 200.0));
        // The sign gives the direction of the turn, up to half a circle either way.
        const float degrees = static_cast<float>(between(-180.0, 180.0));
        note("rotate " + pointText(centre) + " " + pointText({radius, degrees}) + " " +
             secondsText(seconds));
        harness.rotate(centre, radius, degrees, movesOver(seconds), seconds);
    }
}

// Fingers that overlap in time, lifted in any order, some cancelled: what two hands on glass
// do to a screen that expects one finger.
void Monkey::rawFingers() {
    Harness& harness = *session_->harness;
    const int count = 2 + static_cast<int>(below(2));
    std::vector<int> fingers;
    std::string text = "fingers";
    for (int i = 0; i < count; ++i) {
        // Asked for after the earlier fingers are down, so it gets a number that they do not use.
        const int finger = harness.freeFinger();
        const eng::Vec2 at = targetOrRandomPoint();
        text += " down " + std::to_string(finger) + " " + pointText(at);
        harness.touchDown(finger, at);
        fingers.push_back(finger);
        step(1 + static_cast<int>(below(10)));
        if (chance(50)) {
            // Any finger put down so far may move, not just the newest.
            const int moved = fingers[below(fingers.size())];
            const eng::Vec2 to = randomPoint();
            text += " move " + std::to_string(moved) + " " + pointText(to);
            harness.touchMove(moved, to);
            step(1 + static_cast<int>(below(5)));
        }
    }
    while (!fingers.empty()) {
        // Picking at random makes the order of lifting independent of the order of touching down.
        const std::size_t at = below(fingers.size());
        const int finger = fingers[at];
        // Taken out before the check below, so that the loop comes to an end also when the finger
        // is already gone.
        fingers.erase(fingers.begin() + static_cast<std::ptrdiff_t>(at));
        if (!harness.isFingerDown(finger)) {
            continue;  // a screen change or the platform let go of it
        }
        if (chance(15)) {
            text += " cancel " + std::to_string(finger);
            harness.touchCancel(finger);
        } else {
            text += " up " + std::to_string(finger);
            harness.touchUp(finger);
        }
        step(1 + static_cast<int>(below(5)));
    }
    note(text);
}

void Monkey::visitBackground() {
    Harness& harness = *session_->harness;
    std::string text = "background";
    harness.enterBackground();
    // The time away is spread evenly on a log scale from 10 s to 130,000 s, so half of the trips
    // are shorter than about 1,140 s, or 19 minutes.
    if (chance(50)) {
        // Away for a while: minutes to a day and a half.
        const double away = std::exp(between(std::log(10.0), std::log(130'000.0)));
        text += ", clock +" + secondsText(away);
        harness.clock().advance(away);
    }
    if (chance(30)) {
        // Frames still run before the platform stops drawing.
        text += ", step 1";
        step(1);
    }
    text += ", foreground";
    // Always paired with the call above, so the action ends with the game in front again, whatever
    // happened in between.
    harness.enterForeground();
    note(text);
}

void Monkey::moveClock(bool forward) {
    // Seconds to days, evenly spread on a log scale.
    const double seconds = std::exp(between(0.0, std::log(forward ? 400'000.0 : 100'000.0)));
    note(std::string("clock ") + (forward ? "+" : "-") + secondsText(seconds));
    session_->harness->clock().advance(forward ? seconds : -seconds);
}

// Runs 1 to 40 frames, so that the game can respond before check() looks at it, yet often not long
// enough for animations to finish.
void Monkey::settle() {
    step(1 + static_cast<int>(below(40)));
}

void Monkey::step(int frames) {
    Harness& harness = *session_->harness;
    // Stops early once the game asks to end; run() sees the same request at its next round and
    // launches again.
    for (int i = 0; i < frames && !harness.director().isEndRequested(); ++i) {
        harness.step();
    }
}

// --- where to touch ---------------------------------------------------------------------------

std::vector<eng::Node*> Monkey::touchTargets(bool onTopPopup) const {
    // A target is shown, listens for touches, and has its centre in the visible area. The centre
    // counts because that is the point the callers touch.
    const Harness& harness = *session_->harness;
    const eng::EventDispatcher& dispatcher = harness.eventDispatcher();
    const eng::Director& director = harness.director();
    const eng::Rect visible(director.getVisibleOrigin(), director.getVisibleSize());
    // With no popup up the root is null, as when the caller did not ask for the popup.
    const eng::Node* root = onTopPopup ? topPopup(harness) : nullptr;
    return harness.findAllIf(
        [&](const eng::Node& node) {
            return node.isVisibleInTree() && takesTouches(dispatcher, node) &&
                   visible.containsPoint(Harness::worldCentre(&node));
        },
        root);
}

eng::Vec2 Monkey::randomPoint() {
    const eng::Director& director = session_->harness->director();
    const eng::Vec2 origin = director.getVisibleOrigin();
    const eng::Size size = director.getVisibleSize();
    // Inside braces the values are worked out from left to right, so x is drawn before y and a
    // seed gives the same points with any compiler.
    return {origin.x + static_cast<float>(between(0.0, size.width)),
            origin.y + static_cast<float>(between(0.0, size.height))};
}

// Half of the points aim at a target, mostly on the top popup; the rest, and those that find no
// target, are random.
eng::Vec2 Monkey::targetOrRandomPoint() {
    if (chance(50)) {
        const std::vector<eng::Node*> targets = touchTargets(chance(70));
        if (!targets.empty()) {
            return Harness::worldCentre(targets[below(targets.size())]);
        }
    }
    return randomPoint();
}

// --- whether the game still answers -------------------------------------------------------------

std::optional<std::string> Monkey::check() {
    Harness& harness = *session_->harness;
    if (harness.director().isEndRequested()) {
        return std::nullopt;  // it quits, as asked; the next step launches it again
    }
    if (harness.runningScene() == nullptr) {
        return failure("no screen is running");
    }
    // A screen change that never ends, or a dispatcher left off, leaves the player stuck.
    const bool blocked =
        harness.director().isInputBlocked() || !harness.eventDispatcher().isEnabled();
    if (!blocked) {
        blockedSince_.reset();
    } else if (!blockedSince_) {
        // The first check that finds the input blocked only records the frame. The failure comes
        // when later checks, with no unblocked one between them, pass that frame by more than
        // kMostBlockedFrames, so an ordinary transition is let through.
        blockedSince_ = framesRun();
    } else if (framesRun() - *blockedSince_ > kMostBlockedFrames) {
        return failure("the game has taken no input since frame " + std::to_string(*blockedSince_) +
                       " (the running screen is " +
                       ScriptRunner::screenClassName(harness.runningScene()) + ")");
    }
    if (std::optional<std::string> problem = checkProfile()) {
        return failure(*problem);
    }
    return std::nullopt;
}

// The context is asked for only after it is known to exist, because the profile manager is reached
// through it.
std::optional<std::string> Monkey::checkProfile() const {
    if (!Bolo::GameContext::hasShared()) {
        return "the game has no context (and so no profile)";
    }
    return profileProblem(*Bolo::GameContext::shared()->getProfileManager());
}

std::optional<std::string> profileProblem(const LL::ProfileManager& profiles) {
    const std::string path = profiles.profilePath();
    std::string problem;
    // The file has to read whole before its counts are looked at; the first check that fails fills
    // `problem` and the other is skipped.
    if (!readsWhole(path, profiles.getSaveToBinary(), problem) ||
        !holdsNoNegativeCount(profiles, problem)) {
        return "the profile " + path + " does not read back sound: " + problem;
    }
    // The game keeps the bytes of a profile that it could not read beside it.
    const std::string kept = path + ".unreadable";
    // With an error code a failed lookup counts as no such file instead of throwing.
    std::error_code ignored;
    if (std::filesystem::exists(kept, ignored)) {
        return "the game found its profile damaged and kept its bytes as " + kept;
    }
    return std::nullopt;
}
