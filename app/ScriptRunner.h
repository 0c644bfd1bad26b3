#pragma once

#include "app/Script.h"
#include "engine/base/Value.h"

#include <functional>
#include <optional>
#include <ostream>
#include <string>

namespace LL {
class DesktopHost;
}

namespace eng {
class Node;
class Scene;
namespace testing {
class Harness;
}
}  // namespace eng

struct ScriptFailure {
    int line = 0;
    std::string message;
};

// Runs parsed script commands against a launched harness, in order, until one fails or the
// game has asked to end. `dump` writes to `out`.
class ScriptRunner {
public:
    using ScreenshotTaker = std::function<bool(const std::string& path, std::string& error)>;
    // The stored value of a profile key; none when absent.
    using ProfileReader = std::function<eng::Value(const std::string& key)>;

    ScriptRunner(eng::testing::Harness& harness, std::ostream& out);

    // Turns the screen's drawing on for the frames that a screenshot shows and off for the
    // others.
    using FrameDrawing = std::function<void(bool draw)>;

    // `drawFrames`, when given, starts off: the runner turns it on for the last frame before
    // each screenshot (all the frames of a gesture or a solve that ends right before one).
    void setScreenshotTaker(ScreenshotTaker taker, FrameDrawing drawFrames = {}) {
        screenshotTaker_ = std::move(taker);
        frameDrawing_ = std::move(drawFrames);
    }
    // The game's side of the run: the host behind its platform services (videos, notices) and
    // its profile. Without them (the demo) the commands that need them fail, saying so.
    void setGame(LL::DesktopHost* host, ProfileReader profile) {
        host_ = host;
        profile_ = std::move(profile);
    }

    // Whether a stored profile value reads as `expected`: numbers as numbers, booleans as
    // "true" or "false", texts as they are, an absent key as "none", containers as their
    // description ("vector [integer 1]").
    static bool profileValueReads(const eng::Value& value, const std::string& expected);

    std::optional<ScriptFailure> run(const std::vector<ScriptCommand>& commands);

    // The running screen's class: the class of the scene's first child that is a layer (the
    // screens are layers in a plain scene), else the scene's own; "(none)" without a scene.
    static std::string screenClassName(const eng::Scene* scene);

private:
    // Answers what went wrong, or nothing.
    std::optional<std::string> execute(const ScriptCommand& command);
    // `command` with its last frame (or all of them, for a gesture or a solve) drawn.
    std::optional<std::string> executeDrawn(const ScriptCommand& command);
    std::optional<std::string> expect(const ScriptCommand& command);
    std::optional<std::string> video(const ScriptCommand& command);
    std::optional<std::string> expectFile(const ScriptCommand& command) const;
    std::optional<std::string> expectProfile(const ScriptCommand& command) const;
    std::optional<std::string> expectHostScreen(const ScriptCommand& command) const;
    std::optional<std::string> solve(const ScriptCommand& command);
    std::optional<std::string> merge();
    eng::Node* find(const NodeQuery& query) const;

    eng::testing::Harness& harness_;
    std::ostream& out_;
    ScreenshotTaker screenshotTaker_;
    FrameDrawing frameDrawing_;
    LL::DesktopHost* host_ = nullptr;
    ProfileReader profile_;
};
