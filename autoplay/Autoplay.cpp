/*
 * Steers the game through whole runs by polling it: each pass of the play loop looks at the
 * running scene, takes the popup in front or else the screen, and looks up the way on for its
 * class. A new level goes to its solver, a screen whose settle time is over gets a tap, and
 * otherwise simulated time moves on. The time a node has shown and the time of the last tap decide
 * when to tap again and when to give up. A run counts as done only after a score screen and then
 * the home screen have shown. A failure leaves its text in problem_ and ends the loop.
 */
#include "autoplay/Autoplay.h"

#include <charconv>
#include <cstdio>
#include <random>

#include "autoplay/AutoplayCards.h"
#include "autoplay/AutoplayScreens.h"
#include "autoplay/LevelEntry.h"
#include "autoplay/LevelSolver.h"
#include "engine/base/Director.h"
#include "engine/nodes/GafAnimation.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/testing/Harness.h"
#include "flow/SelectLevelScreen.h"
#include "levels/LevelScreen.h"
#include "levels/TimeProgressBar.h"
#include "shell/ll/Popup.h"
#include "state/CardEnhancerPopup.h"
#include "state/GameContext.h"

namespace Bolo {

namespace {

// Highest slot a draw can give; the lowest is 1.
constexpr int kLastEndSlot = 12;
// The driver looks at the screen ten times a simulated second.
constexpr int kPollFrames = 6;

// The whole text must be used up: "120" passes, "12a" stops at the a and fails, and a number too
// large for int fails too. A leading minus is accepted, a plus or a space is not.
bool isWholeNumber(const std::string& text) {
    int value = 0;
    const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && status == std::errc() && end == text.data() + text.size();
}

// The popup in front on the running scene, or null.
eng::Node* topPopup(const eng::Scene& scene) {
    // With equal z-orders the later child wins, hence >= and not >: of two popups at order 10, the
    // one added last is returned.
    eng::Node* top = nullptr;
    for (const auto& child : scene.getChildren()) {
        if (dynamic_cast<LL::Popup*>(child.get()) != nullptr &&
            (top == nullptr || child->getLocalZOrder() >= top->getLocalZOrder())) {
            top = child.get();
        }
    }
    return top;
}

// The screen: the scene's first layer, else the scene itself.
eng::Node* screenOf(eng::Scene& scene) {
    for (const auto& child : scene.getChildren()) {
        if (dynamic_cast<eng::Layer*>(child.get()) != nullptr) {
            return child.get();
        }
    }
    return &scene;
}

std::string seconds(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f s", value);
    return text;
}

}  // namespace

// A draw of 25 gives 25 % 12 = 1 and so slot 2. The draws are made in run order, so asking for
// more runs with the same seed keeps the earlier slots as they were.
std::vector<int> endSlotsForRuns(long seed, int runs) {
    // A fixed generator and a plain modulo: the same slots on every platform.
    std::mt19937 draws(static_cast<std::mt19937::result_type>(seed));
    std::vector<int> slots;
    for (int run = 0; run < runs; ++run) {
        slots.push_back(1 + static_cast<int>(draws() % kLastEndSlot));
    }
    return slots;
}

// The harness and the stream are held by reference and must outlive this object. endSlots_ gets
// one entry per run, which keeps runsDone_ a valid index while runs remain.
Autoplay::Autoplay(eng::testing::Harness& harness, std::ostream& out,
                   const AutoplayOptions& options)
    : harness_(harness),
      out_(out),
      options_(options),
      endSlots_(endSlotsForRuns(options.seed, options.runs)) {}

// Defined here because the header only forward-declares the classes its RefPtr members hold.
Autoplay::~Autoplay() = default;

double Autoplay::now() const {
    return static_cast<double>(harness_.clock().nowMicroseconds()) / 1e6;
}

bool Autoplay::play() {
    const double start = now();
    // Every way out of play goes through this, so the simulated time is recorded on failure as
    // well as on success.
    const auto finish = [this, start](bool done) {
        simulatedSeconds_ = now() - start;
        return done;
    };
    // With no runs asked for, this returns true at once. runsDone_ is not reset, so a second call
    // after a full success does the same.
    while (runsDone_ < options_.runs) {
        eng::Scene* scene = harness_.runningScene();
        if (scene == nullptr || harness_.director().isInTransition()) {
            harness_.step();
            continue;
        }
        eng::Node* popup = topPopup(*scene);
        LevelScreen* level = levelOnStage(harness_);
        // A popup over a new level is dealt with first and the level is taken on a later pass. A
        // level already played falls through to the code below, which lets time pass until
        // something else shows.
        if (level != nullptr && level != playedLevel_.get() && popup == nullptr) {
            playedLevel_ = level;
            if (!playLevel(*level)) {
                return finish(false);
            }
            continue;
        }
        eng::Node* shown = popup != nullptr ? popup : screenOf(*scene);
        const std::string className = shown->getClassName();
        const ScreenWay* way = wayOnFrom(className);
        // Any change of node restarts the settle and stuck times, also when a closing popup
        // uncovers the same screen again.
        if (shown != shown_.get()) {
            shown_ = shown;
            shownSince_ = now();
            tapped_ = false;
            if (way != nullptr) {
                noteScreen(*way);
            }
            // noteScreen may just have counted the last run; leaving here keeps the driver from
            // tapping the home screen and starting another.
            if (runsDone_ == options_.runs) {
                break;
            }
        }
        const double shownFor = now() - shownSince_;
        // The score screen, for example, settles for 6 s and retries after 1 s: the first tap
        // comes at about 6 s and the next at about 7 s if it still shows. Passes between retries
        // reach the stuck check below.
        if (way != nullptr && way->tap != ScreenWay::Tap::NOTHING &&
            shownFor >= way->settleSeconds && (!tapped_ || now() - lastTap_ >= way->retrySeconds)) {
            tapped_ = true;
            lastTap_ = now();
            if (!takeWay(*way, *shown)) {
                return finish(false);
            }
            continue;
        }
        if (shownFor >= options_.stuckSeconds) {
            problem_ = className + " showed for " + seconds(shownFor) + " (simulated) with " +
                       (way != nullptr ? std::string("no way on")
                                       : std::string("no way on that the autoplay knows"));
            return finish(false);
        }
        harness_.step(kPollFrames);
    }
    return finish(true);
}

// Plays the level on stage, to a win or, from the run's drawn slot on, for a single action. False
// only when no solver exists or the solver reports a problem.
bool Autoplay::playLevel(LevelScreen& level) {
    GameContext* context = GameContext::shared();
    const int slot = context->getCurrentLevelNumber() + 1;
    const std::string name = currentSlotLevelName();
    const std::string where =
        "run " + std::to_string(runsDone_ + 1) + " slot " + std::to_string(slot) + " " + name;
    const std::unique_ptr<LevelSolver> solver = solverForLevel(name);
    if (!solver) {
        problem_ = where + ": no solver knows the level";
        return false;
    }
    // At or past the drawn slot, not just equal to it: a run resumed at slot 7 with 5 drawn still
    // ends. If the single action happens to win slot 5, slot 6 is again played for one action.
    const bool lastSlot = slot >= endSlots_[static_cast<std::size_t>(runsDone_)];
    const SolveResult result =
        lastSlot ? solver->playActions(harness_, 1) : solver->solve(harness_);
    if (!result) {
        problem_ = where + ": the solver did not win it: " + result.problem;
        return false;
    }
    if (result.won) {
        out_ << where << ": won, " << seconds(context->getProgressTime()) << " left\n";
    } else {
        out_ << where << ": stopped after " << result.actions << " action, "
             << seconds(level.getTimerBar()->getTime()) << " run out\n";
    }
    out_.flush();
    return true;
}

// Tries the merge step, the tutorial hand, the frame's sprite and the fallback point in that
// order. It answers true even when nothing could be tapped, and the caller then tries again after
// retrySeconds; only a failed energy wait gives false.
bool Autoplay::takeWay(const ScreenWay& way, eng::Node& shown) {
    // Read before the tap, which takes the score screen away.
    if (way.showsScore) {
        score_ = readScore();
    }
    const eng::Size size = harness_.director().getWinSize();
    const eng::Rect screen(0.0f, 0.0f, size.width, size.height);
    // A screen's buttons are on its UI layer beside it, a popup's inside it.
    const eng::Node* root = dynamic_cast<LL::Popup*>(&shown) != nullptr
                                ? &shown
                                : static_cast<const eng::Node*>(harness_.runningScene());
    if (way.tap == ScreenWay::Tap::MERGE) {
        if (auto* enhancer = dynamic_cast<CardEnhancerPopup*>(&shown)) {
            mergeCards(harness_, *enhancer);
        }
        return true;
    }
    if (way.followsTutorialHand) {
        if (const std::optional<eng::Vec2> hand = tutorialHandPoint(shown)) {
            harness_.tap(*hand);
            return true;
        }
    }
    // Several popups share a frame such as the close button's, so the sprite must lie inside the
    // node being handled. The centre must be on screen, which skips a button that has not slid in
    // yet.
    for (eng::Sprite* sprite : harness_.findBySpriteFrame(way.frame)) {
        if (isInside(sprite, root) && sprite->isVisibleInTree() &&
            screen.containsPoint(eng::testing::Harness::worldCentre(sprite))) {
            harness_.tap(sprite);
            return !way.waitsForEnergy || waitForEnergy();
        }
    }
    // Only the x share is tested for "nowhere". Shares of 0.5 on a 960 by 640 window tap (480,
    // 320).
    if (way.fallbackX >= 0.0f) {
        harness_.tap(eng::Vec2(way.fallbackX * size.width, way.fallbackY * size.height));
    }
    return true;
}

// Empty for anything but the run screen, and while the hand is hidden or in its "out" sequence;
// the caller then looks for the button instead.
std::optional<eng::Vec2> Autoplay::tutorialHandPoint(eng::Node& shown) const {
    auto* run = dynamic_cast<SelectLevelScreen*>(&shown);
    eng::GafAnimation* hand = run != nullptr ? run->getHandAnimation() : nullptr;
    if (hand == nullptr || !hand->isVisibleInTree() || hand->getSequenceName() == "out") {
        return std::nullopt;
    }
    // The hand's anchor is on the middle of what it points at.
    return hand->convertToWorldSpaceAR(eng::Vec2());
}

// Called after the popup's close button was tapped. It steps the game until the count is above
// zero or the wait limit is reached.
bool Autoplay::waitForEnergy() {
    GameContext* context = GameContext::shared();
    const double from = now();
    const bool refilled = stepUntil(
        harness_, [context] { return context->getEnergyCount() > 0; }, options_.energyWaitSeconds);
    if (!refilled) {
        problem_ =
            "no energy came back within " + seconds(options_.energyWaitSeconds) + " (simulated)";
        return false;
    }
    out_ << "run " << runsDone_ + 1 << ": waited " << seconds(now() - from)
         << " for an energy unit\n";
    // The wait was the way on: whatever shows next has its own full time.
    shown_ = nullptr;
    return true;
}

// Called when the shown node changes, not on each poll. Home counts a run only if a score screen
// came before it, so the first home screen counts nothing, and popups in between leave the flag
// alone.
void Autoplay::noteScreen(const ScreenWay& way) {
    if (way.showsScore) {
        scoreShown_ = true;
        return;
    }
    if (!way.isHome || !scoreShown_) {
        return;
    }
    GameContext* context = GameContext::shared();
    out_ << "run " << runsDone_ + 1 << ": score " << (score_.empty() ? "?" : score_) << ", best "
         << context->getBestScore() << ", rank " << context->getRank() << " ("
         << context->getCurrentRankName() << ")\n";
    out_.flush();
    // Raised after the line is written, since that line numbers the run as runsDone_ + 1.
    ++runsDone_;
    scoreShown_ = false;
    score_.clear();
}

// The first label under a cup that is wholly a number. An empty answer is printed as "?" in the
// run's line.
std::string Autoplay::readScore() const {
    for (eng::Sprite* cup : harness_.findBySpriteFrame(kScoreCupFrame)) {
        for (eng::Label* label : harness_.findAll<eng::Label>(cup)) {
            if (isWholeNumber(label->getString())) {
                return label->getString();
            }
        }
    }
    return "";
}

}  // namespace Bolo
