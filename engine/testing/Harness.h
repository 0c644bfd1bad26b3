#pragma once

#include "engine/base/Application.h"
#include "engine/base/GLView.h"
#include "engine/base/ManualClock.h"
#include "engine/base/Math.h"
#include "engine/events/EventKeyboard.h"
#include "engine/events/PlatformInput.h"
#include "engine/media/Mp4Length.h"
#include "engine/nodes/Node.h"
#include "engine/testing/TimedVideoBackend.h"
#include "engine/ui/VideoPlayer.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace eng {

class Director;
class EventDispatcher;
class Label;
class Scene;
class Sprite;

namespace testing {

struct HarnessOptions {
    // Window pixels; the design resolution follows it unless `designSize` is given.
    Size frameSize{1136.0f, 640.0f};
    std::optional<Size> designSize;
    ResolutionPolicy resolutionPolicy = ResolutionPolicy::SHOW_ALL;
    // Empty keeps the file utilities' default (the current directory).
    std::string resourceRoot;
    std::string languageCode = "en";
    // Where the simulated wall clock starts, in seconds since 1970 (UTC).
    std::int64_t clockStartSeconds = 1'700'000'000;
    // The local zone for the run (a TZ value such as "UTC" or "Europe/Paris"); the previous
    // zone comes back at teardown. Unset keeps the process's zone.
    std::optional<std::string> timeZone;
    // Replaces the launch time as the seed of the game's random generator.
    std::optional<long> seed;
    // How long the films of video players last: players made during the run play them for
    // that long on the simulated clock (a `TimedVideoBackend`), unless a backend factory is
    // installed after the harness. Null leaves players without a backend, as recorders that
    // the test drives through `onPlayEvent`.
    VideoLengthProbe videoLength = readMp4Length;
};

// Sees the presses a test makes before the game does, as a platform's own layer over the game
// would (a video the platform shows over the game takes them). What it takes never reaches the
// game, nor do the moves and the lift of a finger whose press it took.
class InputFilter {
public:
    InputFilter() = default;
    InputFilter(const InputFilter&) = delete;
    InputFilter& operator=(const InputFilter&) = delete;
    virtual ~InputFilter() = default;

    // A finger goes down at a design point; true to take it.
    virtual bool takeTouchDown(const Vec2& at) = 0;
    virtual bool takeKeyPress(EventKeyboard::KeyCode key) = 0;
    virtual bool takeKeyRelease(EventKeyboard::KeyCode key) = 0;
};

// Runs an application headless for tests: a view of the chosen size, a fresh writable
// directory, a simulated wall clock that moves with the frames, and input by finger id in
// design space.
//
// Construction prepares everything but does not launch, so a test may first put files into
// `writablePath()`; `launch()` then calls `applicationDidFinishLaunching`. Nothing is drawn or
// stepped until the test steps. Destruction destroys the application, then the director and
// the file utilities' settings, drains the pool, puts the system clock and the video backend
// factory back and deletes the writable directory.
class Harness {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    // `application` may be null for tests of the engine alone.
    explicit Harness(std::unique_ptr<Application> application, HarnessOptions options = {});
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    // Answers what `applicationDidFinishLaunching` answers (true without an application).
    bool launch();

    // --- time ---------------------------------------------------------------------------------
    // One frame of 1/60 s: the wall clock moves, then the director runs its frame.
    void step(int frames = 1);
    // The nearest whole number of frames to `seconds`.
    void advance(double seconds);
    std::uint64_t getFramesStepped() const { return framesStepped_; }
    ManualClock& clock() { return clock_; }

    // --- input, in design space -----------------------------------------------------------------
    void touchDown(int finger, const Vec2& at);
    void touchDown(int finger, const Node* node) { touchDown(finger, worldCentre(node)); }
    void touchMove(int finger, const Vec2& to);
    // Lifts the finger where it is, or at `at`.
    void touchUp(int finger);
    void touchUp(int finger, const Vec2& at);
    void touchCancel(int finger);
    // Several fingers in one event, in the order given.
    void touchesDown(const std::vector<TouchPoint>& points);
    void touchesMove(const std::vector<TouchPoint>& points);
    void touchesUp(const std::vector<TouchPoint>& points);
    // Down and up at once with a finger that is not down.
    void tap(const Vec2& at);
    void tap(const Node* node) { tap(worldCentre(node)); }
    // Down at `from`, `moves` evenly spaced moves reaching `to` spread over `seconds` of frames,
    // up at `to`.
    void drag(int finger, const Vec2& from, const Vec2& to, int moves, double seconds);
    // A finger held still at `at` for `seconds`, then lifted there.
    void longPress(int finger, const Vec2& at, double seconds);
    // Two free fingers down together at `placesAt(0)`, then `moves` moves (both fingers in each
    // event) to `placesAt(i / moves)` spread over `seconds` of frames, lifted together.
    void twoFingers(const std::function<std::pair<Vec2, Vec2>(float t)>& placesAt, int moves,
                    double seconds);
    // Two fingers on a level line through `centre`, from `fromDistance` to `toDistance` apart.
    void pinch(const Vec2& centre, float fromDistance, float toDistance, int moves, double seconds);
    // Two fingers `radius` either side of `centre`, turning `degrees` counter-clockwise.
    void rotate(const Vec2& centre, float radius, float degrees, int moves, double seconds);
    // Press and release.
    void pressKey(EventKeyboard::KeyCode keyCode);
    void pressBack() { pressKey(EventKeyboard::KeyCode::BACK); }
    PlatformInput& input() { return input_; }
    // Puts `filter` (null for none) before the game's input; it must outlive its use.
    void setInputFilter(InputFilter* filter) { inputFilter_ = filter; }
    // Whether the finger is down, for the game or for the filter that took it.
    bool isFingerDown(int finger) const;
    // The lowest finger id that is not down.
    int freeFinger() const;

    // The centre of the node's content rectangle in world (design) space.
    static Vec2 worldCentre(const Node* node);

    // --- lifecycle ----------------------------------------------------------------------------
    // The platform cancels fingers still down when the app leaves the screen.
    void enterBackground();
    void enterForeground();

    // --- what there is to see -----------------------------------------------------------------
    Application* application() const { return application_.get(); }
    Director& director() const;
    EventDispatcher& eventDispatcher() const;
    Scene* runningScene() const;
    const std::string& writablePath() const { return writablePath_; }
    const HarnessOptions& options() const { return options_; }

    // Searches of the running scene (or of `root`), depth first, parents before children and
    // children in their list order.
    std::vector<Node*> findAllIf(const std::function<bool(const Node&)>& predicate,
                                 const Node* root = nullptr) const;
    Node* findIf(const std::function<bool(const Node&)>& predicate,
                 const Node* root = nullptr) const;
    Node* findByTag(int tag) const;
    Node* findByName(const std::string& name) const;
    std::vector<Node*> findAllByTag(int tag) const;
    std::vector<Node*> findAllByName(const std::string& name) const;
    // Every sprite showing the frame of that name (as the sprite-frame cache names it, or the
    // picture file a sprite was made from).
    std::vector<Sprite*> findBySpriteFrame(const std::string& frameName) const;
    // Labels whose whole text is `text`.
    Label* findByText(const std::string& text) const;
    std::vector<Label*> findAllByText(const std::string& text) const;
    template <class T>
    std::vector<T*> findAll(const Node* root = nullptr) const;
    template <class T>
    T* find(const Node* root = nullptr) const;
    // Nodes of class T (or derived from it) for which `predicate(const T&)` holds.
    template <class T, class Predicate>
    std::vector<T*> findAllWhere(Predicate predicate, const Node* root = nullptr) const;

    // The running scene as `Node::describeTree` writes it.
    std::string dumpTree() const;

private:
    void restoreTimeZone();
    // Calls `moveAt(i / moves)` for i = 1..moves, move i after i / moves of `seconds` of
    // frames, and steps to the end of the time.
    void spreadMoves(int moves, double seconds, const std::function<void(float t)>& moveAt);
    // The points of fingers the game has or may have; a lift lets go of a filtered finger.
    const std::vector<TouchPoint>& withoutFilteredFingers(const std::vector<TouchPoint>& points,
                                                          bool lifted);
    const std::vector<TouchPoint>& onePoint(int finger, const Vec2& at);

    HarnessOptions options_;
    std::unique_ptr<Application> application_;
    ManualClock clock_;
    // Made before anything global changes, so a failure leaves nothing behind.
    std::string writablePath_;
    Clock* previousClock_ = nullptr;
    std::optional<std::string> previousTimeZone_;
    PlatformInput input_;
    InputFilter* inputFilter_ = nullptr;
    // Fingers whose press the filter took.
    std::set<int> filteredFingers_;
    // Reused by every move and lift, so that a dragging finger allocates nothing; read only
    // before the input reaches the game.
    std::vector<TouchPoint> onePoint_;
    std::vector<TouchPoint> forTheGame_;
    VideoPlayer::BackendFactory previousVideoBackends_;
    std::uint64_t framesStepped_ = 0;
};

template <class T>
std::vector<T*> Harness::findAll(const Node* root) const {
    std::vector<T*> result;
    auto isT = [](const Node& node) { return dynamic_cast<const T*>(&node) != nullptr; };
    for (Node* node : findAllIf(isT, root)) {
        result.push_back(dynamic_cast<T*>(node));
    }
    return result;
}

template <class T>
T* Harness::find(const Node* root) const {
    auto isT = [](const Node& node) { return dynamic_cast<const T*>(&node) != nullptr; };
    return dynamic_cast<T*>(findIf(isT, root));
}

template <class T, class Predicate>
std::vector<T*> Harness::findAllWhere(Predicate predicate, const Node* root) const {
    std::vector<T*> result;
    auto matches = [&predicate](const Node& node) {
        const T* typed = dynamic_cast<const T*>(&node);
        return typed != nullptr && predicate(*typed);
    };
    for (Node* node : findAllIf(matches, root)) {
        result.push_back(dynamic_cast<T*>(node));
    }
    return result;
}

}  // namespace testing
}  // namespace eng
