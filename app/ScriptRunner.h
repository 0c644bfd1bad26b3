#pragma once

#include "app/Script.h"

#include <functional>
#include <optional>
#include <ostream>
#include <string>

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

// Runs parsed script commands against a launched harness, in order, until one fails. `dump`
// writes to `out`.
class ScriptRunner {
public:
    using ScreenshotTaker = std::function<bool(const std::string& path, std::string& error)>;

    ScriptRunner(eng::testing::Harness& harness, std::ostream& out);

    void setScreenshotTaker(ScreenshotTaker taker) { screenshotTaker_ = std::move(taker); }

    std::optional<ScriptFailure> run(const std::vector<ScriptCommand>& commands);

    // The running screen's class: the class of the scene's first child that is a layer (the
    // screens are layers in a plain scene), else the scene's own; "(none)" without a scene.
    static std::string screenClassName(const eng::Scene* scene);

private:
    // Answers what went wrong, or nothing.
    std::optional<std::string> execute(const ScriptCommand& command);
    std::optional<std::string> expect(const ScriptCommand& command);
    eng::Node* find(const NodeQuery& query) const;
    int freeFinger() const;

    eng::testing::Harness& harness_;
    std::ostream& out_;
    ScreenshotTaker screenshotTaker_;
};
