/*
 * Plays parsed script commands one by one against a harness that drives the game, and turns the
 * first one that cannot be done or does not hold into a failure with its script line. The run loop
 * hands a command either straight to the dispatcher or, when a screenshot comes next, through a
 * variant that switches drawing on. The dispatcher acts on the harness itself or passes the
 * command to a handler for videos, solving, merging or expectations. Handlers answer nothing for
 * success and a sentence for failure. The screenshot taker, frame drawing, host and profile reader
 * are optional; commands that need a missing one fail, so they have to be set before the run.
 */
#include "app/ScriptRunner.h"

#include "autoplay/AutoplayCards.h"
#include "autoplay/LevelEntry.h"
#include "autoplay/LevelSolver.h"
#include "engine/base/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/testing/Harness.h"
#include "services/SuperSonicManager.h"
#include "services/hosts/DesktopHost.h"
#include "state/CardEnhancerPopup.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

using Kind = ScriptCommand::Kind;

// `first` is the index of x, with y right after it: a drag keeps its start at 0 and 1 and its end
// at 2 and 3, so it asks for points 0 and 2. The indexes are not checked here; the parser must
// have filled `numbers`.
eng::Vec2 point(const ScriptCommand& command, std::size_t first) {
    return {static_cast<float>(command.numbers[first]),
            static_cast<float>(command.numbers[first + 1])};
}

// One move a frame, as a finger on glass reports.
int movesOver(double seconds) {
    // At least one move, so that a gesture shorter than half a frame still gets from start to end.
    // Were a frame 1/60 s, 0.1 s would give 6 moves, while 0.005 s would round to 0 and be raised
    // to 1.
    return std::max(1,
                    static_cast<int>(std::llround(seconds / eng::testing::Harness::kFrameSeconds)));
}

// Kinds whose frames may be the ones a screenshot shows. A new kind falls to `default` and counts
// as playing none, so one that does play frames has to be listed here or its frames stay undrawn
// before a screenshot.
bool advancesFrames(Kind kind) {
    switch (kind) {
        case Kind::ADVANCE:
        case Kind::STEP:
        case Kind::DRAG:
        case Kind::SWIPE:
        case Kind::LONG_PRESS:
        case Kind::PINCH:
        case Kind::ROTATE:
        case Kind::SOLVE:
        case Kind::MERGE:
            return true;
        default:
            return false;
    }
}

// Whether the frames of `commands[at]` are the last ones before a screenshot.
bool screenshotFollows(const std::vector<ScriptCommand>& commands, std::size_t at) {
    if (!advancesFrames(commands[at].kind)) {
        return false;
    }
    // Commands that play no frames are looked past. In `step`, an expectation, `screenshot`, the
    // step is the last to play frames and is drawn; in `step`, `step`, `screenshot`, the first
    // step meets the second and is not.
    for (std::size_t next = at + 1; next < commands.size(); ++next) {
        if (commands[next].kind == Kind::SCREENSHOT) {
            return true;
        }
        if (advancesFrames(commands[next].kind)) {
            return false;
        }
    }
    return false;
}

}  // namespace

// Keeps references to both, so the harness and the stream must outlive the runner.
ScriptRunner::ScriptRunner(eng::testing::Harness& harness, std::ostream& out)
    : harness_(harness), out_(out) {}

std::string ScriptRunner::screenClassName(const eng::Scene* scene) {
    if (scene == nullptr) {
        return "(none)";
    }
    // Children are tried in the scene's own order, so with several layers the first one names the
    // screen.
    for (const auto& child : scene->getChildren()) {
        if (dynamic_cast<const eng::Layer*>(child.get()) != nullptr) {
            return child->getClassName();
        }
    }
    return scene->getClassName();
}

// Answers nothing both when every command passed and when the game ended early; only the note
// written to `out_` tells the two apart.
std::optional<ScriptFailure> ScriptRunner::run(const std::vector<ScriptCommand>& commands) {
    for (std::size_t at = 0; at < commands.size(); ++at) {
        const ScriptCommand& command = commands[at];
        // A game that has asked to end (the player quit it) takes no more input.
        if (harness_.director().isEndRequested()) {
            out_ << "the game ended before line " << command.line
                 << "; the rest of the script is not run\n";
            break;
        }
        // Without a frame-drawing callback nothing can be switched, so every command then takes
        // the plain path.
        const bool drawn = frameDrawing_ && screenshotFollows(commands, at);
        // The first failure ends the run; the commands after it depend on the state it should have
        // left.
        if (std::optional<std::string> failure = drawn ? executeDrawn(command) : execute(command)) {
            return ScriptFailure{command.line, *failure};
        }
    }
    return std::nullopt;
}

// Searches anew at each call, so a command sees the nodes that exist when it runs, not those from
// the start of the script. Null means no match, and each caller words its own failure.
eng::Node* ScriptRunner::find(const NodeQuery& query) const {
    switch (query.key) {
        case NodeQuery::Key::FRAME: {
            // Many sprites can share one frame; the first in the harness's list is taken.
            const std::vector<eng::Sprite*> sprites = harness_.findBySpriteFrame(query.value);
            return sprites.empty() ? nullptr : sprites.front();
        }
        case NodeQuery::Key::TAG:
            return harness_.findByTag(query.tag);
        case NodeQuery::Key::TEXT:
            return harness_.findByText(query.value);
        case NodeQuery::Key::NAME:
            return harness_.findByName(query.value);
    }
    return nullptr;
}

// Requires `frameDrawing_` to be set, which `run` checks first. Drawing is off again on return,
// whether or not the command failed.
std::optional<std::string> ScriptRunner::executeDrawn(const ScriptCommand& command) {
    if (command.kind == Kind::STEP || command.kind == Kind::ADVANCE) {
        const double number = command.numbers[0];
        // A count of frames for STEP, but seconds for ADVANCE, which are converted below.
        int frames = static_cast<int>(number);
        if (command.kind == Kind::ADVANCE) {
            // As `Harness::advance` counts them.
            frames =
                number > 0.0
                    ? static_cast<int>(std::llround(number / eng::testing::Harness::kFrameSeconds))
                    : 0;
        }
        // All frames but the last go by undrawn, then one is drawn: 30 frames become 29 and 1. A
        // single frame becomes 0 and 1.
        harness_.step(frames - 1);
        frameDrawing_(true);
        // With 0 frames this steps 0, so a command that asks for no time does not gain a frame by
        // being drawn.
        harness_.step(std::min(frames, 1));
        frameDrawing_(false);
        return std::nullopt;
    }
    // The other kinds play their frames inside a single call that cannot be split here, so all of
    // them are drawn.
    frameDrawing_(true);
    // The result is held rather than returned at once, so that drawing is switched off after a
    // failure too.
    std::optional<std::string> failure = execute(command);
    frameDrawing_(false);
    return failure;
}

// Uses fixed positions in `numbers` and trusts the parser to have supplied them.
std::optional<std::string> ScriptRunner::execute(const ScriptCommand& command) {
    switch (command.kind) {
        case Kind::ADVANCE:
            harness_.advance(command.numbers[0]);
            return std::nullopt;
        case Kind::STEP:
            harness_.step(static_cast<int>(command.numbers[0]));
            return std::nullopt;
        case Kind::TAP_AT:
            harness_.tap(point(command, 0));
            return std::nullopt;
        case Kind::TAP_NODE: {
            eng::Node* node = find(command.node);
            if (node == nullptr) {
                return "no node with " + command.node.describe() + " to tap in the running scene";
            }
            harness_.tap(node);
            return std::nullopt;
        }
        case Kind::DOWN:
            // Fingers stay down from one command to the next, so a script can hold one while it
            // does other things; each must be lifted before it goes down again.
            if (harness_.isFingerDown(command.finger)) {
                return "finger " + std::to_string(command.finger) + " is already down";
            }
            harness_.touchDown(command.finger, point(command, 0));
            return std::nullopt;
        case Kind::MOVE:
        case Kind::UP:
            // Both kinds need a finger that an earlier `down` left on the screen.
            if (!harness_.isFingerDown(command.finger)) {
                return "finger " + std::to_string(command.finger) + " is not down";
            }
            if (command.kind == Kind::MOVE) {
                harness_.touchMove(command.finger, point(command, 0));
            } else {
                harness_.touchUp(command.finger);
            }
            return std::nullopt;
        case Kind::DRAG:
        case Kind::SWIPE: {
            // The fifth number, after the two points. The parser adds the default when the line
            // has none: 0.1 for a swipe.
            const double seconds = command.numbers[4];
            // Takes a finger that is not in use, so the gesture does not clash with those the
            // script holds down.
            harness_.drag(harness_.freeFinger(), point(command, 0), point(command, 2),
                          movesOver(seconds), seconds);
            return std::nullopt;
        }
        case Kind::LONG_PRESS:
            harness_.longPress(harness_.freeFinger(), point(command, 0), command.numbers[2]);
            return std::nullopt;
        case Kind::PINCH:
            // The centre is at 0 and 1, the two values of the gesture at 2 and 3, and the seconds
            // at 4, which set both the number of moves and the duration.
            harness_.pinch(point(command, 0), static_cast<float>(command.numbers[2]),
                           static_cast<float>(command.numbers[3]), movesOver(command.numbers[4]),
                           command.numbers[4]);
            return std::nullopt;
        case Kind::ROTATE:
            harness_.rotate(point(command, 0), static_cast<float>(command.numbers[2]),
                            static_cast<float>(command.numbers[3]), movesOver(command.numbers[4]),
                            command.numbers[4]);
            return std::nullopt;
        case Kind::BACK:
            harness_.pressBack();
            return std::nullopt;
        case Kind::BACKGROUND:
            harness_.enterBackground();
            return std::nullopt;
        case Kind::FOREGROUND:
            harness_.enterForeground();
            return std::nullopt;
        case Kind::CLOCK_BY:
            harness_.clock().advance(command.numbers[0]);
            return std::nullopt;
        case Kind::CLOCK_AT:
            // The script gives seconds and the clock takes microseconds: 1.5 becomes 1500000.
            // Rounding keeps a product that lands just under a whole number from losing one.
            harness_.clock().setMicroseconds(
                static_cast<std::int64_t>(std::llround(command.numbers[0] * 1e6)));
            return std::nullopt;
        case Kind::VIDEO_WATCH:
        case Kind::VIDEO_FINISH:
        case Kind::VIDEO_SKIP:
            return video(command);
        case Kind::DUMP:
            out_ << harness_.dumpTree();
            // Pushes the dump out now, so it can be read even if a later command takes long or
            // stops the program.
            out_.flush();
            return std::nullopt;
        case Kind::SCREENSHOT: {
            std::string error;
            // Calling an empty `std::function` would throw, so a missing taker is answered as an
            // ordinary failure.
            if (!screenshotTaker_) {
                return std::string("screenshots need the offscreen screen, which is not open");
            }
            if (!screenshotTaker_(command.name, error)) {
                return "screenshot " + command.name + ": " + error;
            }
            return std::nullopt;
        }
        case Kind::SOLVE:
            return solve(command);
        case Kind::MERGE:
            return merge();
        // Expectations land here, and so would a kind that has no case above; `expect` answers the
        // latter with a failure rather than letting it pass.
        default:
            return expect(command);
    }
}

// Checks the state as it is now and steps no frames to wait for it, so a script has to advance far
// enough before it expects something.
std::optional<std::string> ScriptRunner::expect(const ScriptCommand& command) {
    switch (command.kind) {
        case Kind::EXPECT_SCENE: {
            const std::string found = screenClassName(harness_.runningScene());
            if (found != command.name) {
                return "expected scene " + command.name + ", found " + found;
            }
            return std::nullopt;
        }
        case Kind::EXPECT_NODE:
            if (find(command.node) == nullptr) {
                // Names the running screen as well, which shows whether the node is missing or the
                // script is on another screen.
                return "expected a node with " + command.node.describe() +
                       ", found none in the running scene (" +
                       screenClassName(harness_.runningScene()) + ")";
            }
            return std::nullopt;
        case Kind::EXPECT_NO_NODE:
            if (eng::Node* node = find(command.node)) {
                return "expected no node with " + command.node.describe() + ", found " +
                       node->describe();
            }
            return std::nullopt;
        case Kind::EXPECT_TEXT: {
            eng::Node* node = harness_.findByName(command.name);
            if (node == nullptr) {
                return "expected a label named \"" + command.name + "\", found no such node";
            }
            // A node of that name may be of another class; the cast tells this case from a missing
            // node, and each gets its own message.
            auto* label = dynamic_cast<eng::Label*>(node);
            if (label == nullptr) {
                return "expected a label named \"" + command.name + "\", found a " +
                       node->getClassName();
            }
            // The whole text must match, unlike file lines and notices, where a part is enough.
            if (label->getString() != command.value) {
                return "expected label \"" + command.name + "\" to show \"" + command.value +
                       "\", found \"" + label->getString() + "\"";
            }
            return std::nullopt;
        }
        case Kind::EXPECT_FILE:
            return expectFile(command);
        case Kind::EXPECT_PROFILE:
            return expectProfile(command);
        case Kind::EXPECT_VIDEO:
        case Kind::EXPECT_NO_VIDEO:
        case Kind::EXPECT_NOTICE:
            return expectHostScreen(command);
        default:
            return "command of an unknown kind";
    }
}

// Needs the host even for a watch, which itself goes through the manager.
std::optional<std::string> ScriptRunner::video(const ScriptCommand& command) {
    if (host_ == nullptr) {
        return std::string("rewarded videos need the game's desktop host; the demo has none");
    }
    switch (command.kind) {
        case Kind::VIDEO_WATCH:
            // As a screen offering a reward asks for one.
            LL::SuperSonicManager::shared()->watchVideo();
            return std::nullopt;
        case Kind::VIDEO_FINISH:
            if (!host_->finishVideo()) {
                return std::string("no rewarded video shows, so none can finish");
            }
            return std::nullopt;
        // Only the three video kinds are sent here, so this is VIDEO_SKIP.
        default:
            if (!host_->skipVideo()) {
                return std::string("no rewarded video shows, so none can be skipped");
            }
            return std::nullopt;
    }
}

std::optional<std::string> ScriptRunner::expectFile(const ScriptCommand& command) const {
    const std::filesystem::path given(command.name);
    // A relative name is looked up under the writable directory, an absolute one as it stands.
    const std::filesystem::path path =
        given.is_absolute()
            ? given
            : std::filesystem::path(eng::FileUtils::getInstance().getWritablePath()) / given;
    // The overload with an error code does not throw; a path that cannot be examined counts as no
    // file.
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(path, ignored)) {
        return "expected file " + command.name + ", found none at " + path.string();
    }
    // With no text to look for, being a regular file is enough, even an empty one.
    if (command.value.empty()) {
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    int lines = 0;
    // The counter goes up after each line without a match, so when the loop runs out it holds the
    // number of lines read, for the message.
    for (std::string line; std::getline(in, line); ++lines) {
        if (line.find(command.value) != std::string::npos) {
            return std::nullopt;
        }
    }
    return "expected a line with \"" + command.value + "\" in " + command.name +
           ", found none among its " + std::to_string(lines) + " lines";
}

bool ScriptRunner::profileValueReads(const eng::Value& value, const std::string& expected) {
    using Type = eng::Value::Type;
    // Reads `expected` as a number only if the whole text is one: "12" gives 12, while "12abc"
    // leaves `end` at the "a" and gives nothing. "inf" and "nan" are refused too.
    const auto number = [&expected]() -> std::optional<double> {
        char* end = nullptr;
        const double parsed = std::strtod(expected.c_str(), &end);
        // The empty text needs its own test: `strtod` reads 0 from it and leaves `end` at the
        // terminator, so it would pass as zero.
        if (expected.empty() || *end != '\0' || !std::isfinite(parsed)) {
            return std::nullopt;
        }
        return parsed;
    };
    switch (value.getType()) {
        case Type::None:
            return expected == "none";
        case Type::Byte:
        case Type::Integer:
            // Compared as numbers, not text, so both "3" and "3.0" match a stored 3.
            return number() && *number() == static_cast<double>(value.asInt64());
        case Type::Float:
            // As stored: "0.1" reads as the float nearest to it.
            return number() && static_cast<float>(*number()) == value.asFloat();
        case Type::Double:
            return number() && *number() == value.asDouble();
        case Type::Boolean:
        case Type::String:
            return value.asString() == expected;
        case Type::Vector:
        case Type::Map:
        case Type::IntKeyMap:
            // Containers leave the switch to be compared by their description below.
            break;
    }
    return value.getDescription() == expected;
}

std::optional<std::string> ScriptRunner::expectProfile(const ScriptCommand& command) const {
    // An empty reader means there is no profile at all, which is told apart from a profile without
    // the key.
    if (!profile_) {
        return "cannot check profile key \"" + command.name +
               "\": the demo has no profile (only the game does)";
    }
    // An absent key comes back as a null value, so a script can expect "none" and pass.
    const eng::Value value = profile_(command.name);
    if (profileValueReads(value, command.value)) {
        return std::nullopt;
    }
    return "expected profile key \"" + command.name + "\" to read " + command.value + ", found " +
           (value.isNull() ? std::string("none (the profile has no such key)")
                           : value.getDescription());
}

std::optional<std::string> ScriptRunner::expectHostScreen(const ScriptCommand& command) const {
    if (host_ == nullptr) {
        return std::string("videos and notices are the game's desktop host's; the demo has none");
    }
    const LL::DesktopHost::Screen& screen = host_->getScreen();
    if (command.kind == Kind::EXPECT_VIDEO) {
        if (!screen.getVideo()) {
            return std::string("expected a rewarded video over the game, found none");
        }
        return std::nullopt;
    }
    if (command.kind == Kind::EXPECT_NO_VIDEO) {
        // The time left goes into the message, which tells a script's writer how much longer the
        // video would have run.
        if (const std::optional<LL::DesktopHost::Video> video = screen.getVideo()) {
            char left[32];
            std::snprintf(left, sizeof left, "%.2f", video->secondsLeft);
            return "expected no rewarded video, found one with " + std::string(left) + " s left";
        }
        return std::nullopt;
    }
    const std::vector<std::string> lines = screen.getNotices();
    std::string found;
    for (const std::string& line : lines) {
        if (line.find(command.value) != std::string::npos) {
            return std::nullopt;
        }
        // Collects the lines seen so far for the failure message: A and B come out as "A" | "B".
        // The separator is left out before the first.
        found += (found.empty() ? "\"" : " | \"") + line + "\"";
    }
    return "expected a notice line with \"" + command.value + "\", found " +
           (found.empty() ? std::string("none on screen") : found);
}

// Fails in three distinct ways: no level arrives in time, no solver knows the level, or the solver
// reports a problem.
std::optional<std::string> ScriptRunner::solve(const ScriptCommand& command) {
    // A script may start with `solve`, while the loading screen brings the level in.
    if (Bolo::waitForLevelOnStage(harness_, Bolo::kLevelEntrySeconds) == nullptr) {
        return "no level is on stage to solve (the running screen is " +
               screenClassName(harness_.runningScene()) + ")";
    }
    const std::string name = Bolo::currentSlotLevelName();
    // A solver is made for this command alone and freed at its end, so a second `solve` starts
    // with a new one.
    const std::unique_ptr<Bolo::LevelSolver> solver = Bolo::solverForLevel(name);
    if (!solver) {
        std::string known;
        for (const std::string& level : Bolo::levelsWithSolvers()) {
            known += (known.empty() ? "" : ", ") + level;
        }
        return "no solver knows the level \"" + name + "\" (the levels with solvers: " + known +
               ")";
    }
    // A bare `solve` has no number and must win the level. `solve 3` only has to make 3 actions,
    // with no win asked for.
    if (command.numbers.empty()) {
        const Bolo::SolveResult result = solver->solve(harness_);
        if (!result) {
            return "the solver of " + name + " did not win it: " + result.problem;
        }
        return std::nullopt;
    }
    const int actions = static_cast<int>(command.numbers[0]);
    const Bolo::SolveResult result = solver->playActions(harness_, actions);
    if (!result) {
        return "the solver of " + name + " did not make " + std::to_string(actions) +
               " actions: " + result.problem;
    }
    return std::nullopt;
}

std::optional<std::string> ScriptRunner::merge() {
    const std::vector<Bolo::CardEnhancerPopup*> open =
        harness_.findAll<Bolo::CardEnhancerPopup>(harness_.runningScene());
    // The popup must already be open in the running scene; this command does not open one.
    if (open.empty()) {
        return "no card enhancer is open to merge cards in (the running screen is " +
               screenClassName(harness_.runningScene()) + ")";
    }
    // With several open, the first one found is used.
    Bolo::mergeCards(harness_, *open.front());
    return std::nullopt;
}
