/*
 * Runs an application under a controlled clock, with a temporary writable directory and simulated
 * input. The constructor installs these settings for the whole process and the destructor takes
 * them back; launch starts the application in between. step moves the clock and the director's
 * main loop together, one fixed frame at a time, and the timed gestures are touch calls with such
 * steps between them. New touches and key presses are offered to an optional filter before the
 * game gets them. Queries walk the node tree, from the running scene unless given another root.
 */
#include "engine/testing/Harness.h"

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/files/FileUtils.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace eng::testing {

namespace {

namespace fs = std::filesystem;

std::string makeTemporaryDirectory(const std::string& name) {
    std::error_code error;
    fs::path base = fs::temp_directory_path(error);
    if (error) {
        base = "/tmp";
    }
    std::string pattern = (base / (name + "-harness-XXXXXX")).string();
    // mkdtemp replaces the six X characters in place, so afterwards pattern holds the real
    // directory name. It needs the X characters at the very end, which is why the slash is added
    // only on return.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("harness: cannot create a temporary directory in " +
                                 base.string());
    }
    return pattern + "/";
}

std::string applicationName(const Application* application) {
    return application != nullptr ? application->getApplicationName() : "application";
}

// Visits a node before its children and the children in their order, so results come in tree order
// and the first match is the outermost one on its branch. The predicate must not add or remove
// children, since the loop is running over them.
void collect(Node* node, const std::function<bool(const Node&)>& predicate,
             std::vector<Node*>& out) {
    if (predicate(*node)) {
        out.push_back(node);
    }
    for (const auto& child : node->getChildren()) {
        collect(child.get(), predicate, out);
    }
}

}  // namespace

// The clock and the path are initialised from options_ and application_, not from the parameters,
// which have been moved from by then. Members are initialised in the order of their declaration,
// so those two must be declared ahead of the others.
Harness::Harness(std::unique_ptr<Application> application, HarnessOptions options)
    : options_(std::move(options)),
      application_(std::move(application)),
      clock_(options_.clockStartSeconds),
      writablePath_(makeTemporaryDirectory(applicationName(application_.get()))) {
    previousClock_ = Clock::setCurrent(&clock_);
    if (options_.timeZone) {
        // The old value is copied before setenv, which may invalidate the pointer from getenv. If
        // TZ was not set, previousTimeZone_ stays empty, and restoreTimeZone then removes the
        // variable instead of setting it to an empty string.
        if (const char* zone = std::getenv("TZ")) {
            previousTimeZone_ = zone;
        }
        setenv("TZ", options_.timeZone->c_str(), 1);
        tzset();
    }

    Director* director = Director::getInstance();
    GLView* view = GLView::createWithRect(
        applicationName(application_.get()),
        Rect(0.0f, 0.0f, options_.frameSize.width, options_.frameSize.height));
    if (options_.designSize) {
        view->setDesignResolutionSize(options_.designSize->width, options_.designSize->height,
                                      options_.resolutionPolicy);
    }
    director->setOpenGLView(view);

    FileUtils& files = FileUtils::getInstance();
    if (!options_.resourceRoot.empty()) {
        files.setResourceRoot(options_.resourceRoot);
    }
    files.setWritablePath(writablePath_);

    if (options_.videoLength) {
        // The factory captures its own copy of the probe, and the factory it replaces is kept for
        // the destructor to put back.
        previousVideoBackends_ =
            VideoPlayer::setBackendFactory([probe = options_.videoLength](VideoPlayer& player) {
                return std::make_unique<TimedVideoBackend>(player, probe);
            });
    }

    if (application_) {
        // Set before launch, so that the application can already read the language and the seed
        // while it starts.
        application_->setCurrentLanguageCode(options_.languageCode);
        application_->setLaunchSeed(options_.seed);
    }
}

// The order matters. Touches are cancelled while the game still exists to hear of it, and the
// application goes before the director. The pool is drained after the director, so that objects
// autoreleased during its teardown go too. The clock and the time zone return only once the game
// is gone. The directory is removed last, and a failure there is logged, not thrown, as a
// destructor should not throw.
Harness::~Harness() {
    input_.cancelAllTouches();
    application_.reset();
    Director::destroyInstance();
    AutoreleasePool::shared().drain();
    FileUtils::destroyInstance();
    if (options_.videoLength) {
        VideoPlayer::setBackendFactory(std::move(previousVideoBackends_));
    }
    Clock::setCurrent(previousClock_);
    restoreTimeZone();
    std::error_code error;
    fs::remove_all(writablePath_, error);
    if (error) {
        logWarning("harness: cannot remove %s: %s", writablePath_.c_str(), error.message().c_str());
    }
}

void Harness::restoreTimeZone() {
    if (!options_.timeZone) {
        return;
    }
    if (previousTimeZone_) {
        setenv("TZ", previousTimeZone_->c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    // The C library keeps its own reading of TZ, so it has to be told to look again.
    tzset();
}

// Without an application there is nothing to start, and that counts as success. Otherwise the
// answer is the application's own.
bool Harness::launch() {
    if (!application_) {
        return true;
    }
    application_->initGLContextAttrs();
    return application_->applicationDidFinishLaunching();
}

// --- time
// -----------------------------------------------------------------------------------------

void Harness::step(int frames) {
    for (int i = 0; i < frames; ++i) {
        // The clock moves before the loop runs, so code called during the frame reads the time at
        // the end of that frame's interval.
        clock_.advance(kFrameSeconds);
        Director::getInstance()->mainLoop(static_cast<float>(kFrameSeconds));
        ++framesStepped_;
    }
}

void Harness::advance(double seconds) {
    // Written as a negation so that NaN is turned away along with zero and negative times.
    if (!(seconds > 0.0)) {
        return;
    }
    // Rounds to the nearest whole frame: a time worth 2.4 frames runs 2, and less than half a
    // frame runs none.
    step(static_cast<int>(std::llround(seconds / kFrameSeconds)));
}

// --- input
// ----------------------------------------------------------------------------------------

void Harness::touchDown(int finger, const Vec2& at) {
    touchesDown({{finger, at}});
}

void Harness::touchMove(int finger, const Vec2& to) {
    touchesMove(onePoint(finger, to));
}

// Lifts the finger where it last was, which only input_ knows. A finger held by the filter is not
// found there and is simply forgotten, and one that is not down at all changes nothing.
void Harness::touchUp(int finger) {
    if (Touch* touch = input_.findTouch(finger)) {
        touchUp(finger, touch->getLocation());
    }
    filteredFingers_.erase(finger);
}

void Harness::touchUp(int finger, const Vec2& at) {
    touchesUp(onePoint(finger, at));
}

void Harness::touchCancel(int finger) {
    if (Touch* touch = input_.findTouch(finger)) {
        input_.touchesCancelled({{finger, touch->getLocation()}}, PointSpace::DESIGN);
    }
    filteredFingers_.erase(finger);
}

// Only a finger that is not yet down is offered to the filter. If the filter takes it, the finger
// is remembered and its later moves stay hidden from the game until it lifts. A finger the game
// already holds is passed on without asking, and a repeated press of a filtered one is dropped.
void Harness::touchesDown(const std::vector<TouchPoint>& points) {
    std::vector<TouchPoint> forTheGame;
    for (const TouchPoint& point : points) {
        if (inputFilter_ != nullptr && !isFingerDown(point.id) &&
            inputFilter_->takeTouchDown(point.position)) {
            filteredFingers_.insert(point.id);
        } else if (!filteredFingers_.contains(point.id)) {
            forTheGame.push_back(point);
        }
    }
    if (!forTheGame.empty()) {
        input_.touchesBegan(forTheGame, PointSpace::DESIGN);
    }
}

// The reference points to a single reused buffer, so it holds good only until the next call.
const std::vector<TouchPoint>& Harness::onePoint(int finger, const Vec2& at) {
    onePoint_.assign(1, TouchPoint{finger, at});
    return onePoint_;
}

// With fingers 0 and 1 given and 1 filtered, only 0 is returned. When lifted is true, a filtered
// finger is also forgotten, so its next press is offered to the filter afresh. The result lives in
// a reused buffer that the next call overwrites; it must be a different one from onePoint_, which
// points may refer to.
const std::vector<TouchPoint>& Harness::withoutFilteredFingers(
    const std::vector<TouchPoint>& points, bool lifted) {
    std::vector<TouchPoint>& forTheGame = forTheGame_;
    forTheGame.clear();
    for (const TouchPoint& point : points) {
        if (filteredFingers_.contains(point.id)) {
            if (lifted) {
                filteredFingers_.erase(point.id);
            }
        } else {
            forTheGame.push_back(point);
        }
    }
    return forTheGame;
}

void Harness::touchesMove(const std::vector<TouchPoint>& points) {
    input_.touchesMoved(withoutFilteredFingers(points, false), PointSpace::DESIGN);
}

void Harness::touchesUp(const std::vector<TouchPoint>& points) {
    input_.touchesEnded(withoutFilteredFingers(points, true), PointSpace::DESIGN);
}

bool Harness::isFingerDown(int finger) const {
    return input_.findTouch(finger) != nullptr || filteredFingers_.contains(finger);
}

// Filtered fingers count as down too: with 0 held by the game and 1 by the filter, the answer is
// 2.
int Harness::freeFinger() const {
    int finger = 0;
    while (isFingerDown(finger)) {
        ++finger;
    }
    return finger;
}

// No frame passes between the press and the lift, so the game sees both before its next update.
void Harness::tap(const Vec2& at) {
    const int finger = freeFinger();
    touchDown(finger, at);
    touchUp(finger, at);
}

// Ten frames over four moves are due at 2, 5, 7 and 10, which gives steps of 2, 3, 2 and 3.
// Dividing the running total, not each share, keeps rounding from adding up. With no time given,
// all moves happen without a frame between them.
void Harness::spreadMoves(int moves, double seconds, const std::function<void(float t)>& moveAt) {
    const long long totalFrames = seconds > 0.0 ? std::llround(seconds / kFrameSeconds) : 0;
    long long framesDone = 0;
    for (int i = 1; i <= moves; ++i) {
        // Frames are handed out so that move i happens at i / moves of the time.
        const long long framesDue = totalFrames * i / moves;
        step(static_cast<int>(framesDue - framesDone));
        framesDone = framesDue;
        moveAt(static_cast<float>(i) / static_cast<float>(moves));
    }
    // After at least one move nothing is left here; with none, this lets the whole time pass.
    step(static_cast<int>(totalFrames - framesDone));
}

// The last move has t = 1, so the finger reaches the end point before it lifts there. From x = 0
// to 100 in four moves it visits 25, 50, 75 and 100.
void Harness::drag(int finger, const Vec2& from, const Vec2& to, int moves, double seconds) {
    touchDown(finger, from);
    spreadMoves(moves, seconds, [&](float t) { touchMove(finger, from + (to - from) * t); });
    touchUp(finger, to);
}

void Harness::longPress(int finger, const Vec2& at, double seconds) {
    touchDown(finger, at);
    advance(seconds);
    touchUp(finger, at);
}

// Both fingers travel in the same event for the press, each move and the lift. placesAt is called
// with 0 for the press, with i / moves for the moves and with 1 once more for the lift, so it
// should depend on t alone.
void Harness::twoFingers(const std::function<std::pair<Vec2, Vec2>(float t)>& placesAt, int moves,
                         double seconds) {
    const int first = freeFinger();
    // The first finger is not pressed yet, so asking freeFinger again would return the same
    // number; the search starts one above it.
    int second = first + 1;
    while (isFingerDown(second)) {
        ++second;
    }
    auto both = [&](float t) {
        const std::pair<Vec2, Vec2> places = placesAt(t);
        return std::vector<TouchPoint>{{first, places.first}, {second, places.second}};
    };
    touchesDown(both(0.0f));
    spreadMoves(moves, seconds, [&](float t) { touchesMove(both(t)); });
    touchesUp(both(1.0f));
}

void Harness::pinch(const Vec2& centre, float fromDistance, float toDistance, int moves,
                    double seconds) {
    twoFingers(
        [&](float t) {
            // Half the current distance lies on each side of the centre. Going from 100 to 200, t
            // = 0.5 gives a distance of 150, so the fingers are 75 to the left and right.
            const Vec2 half((fromDistance + (toDistance - fromDistance) * t) * 0.5f, 0.0f);
            return std::make_pair(centre - half, centre + half);
        },
        moves, seconds);
}

void Harness::rotate(const Vec2& centre, float radius, float degrees, int moves, double seconds) {
    twoFingers(
        [&](float t) {
            // The angle is taken from the start and not added up move by move, so no error builds
            // up. The fingers stay opposite each other, 2 × radius apart; with 90 degrees the arm
            // starts along the x axis and ends along the y axis.
            const float radians = degreesToRadians(degrees * t);
            const Vec2 arm(radius * std::cos(radians), radius * std::sin(radians));
            return std::make_pair(centre - arm, centre + arm);
        },
        moves, seconds);
}

// The filter is asked about the press and the release separately, so one that takes the press must
// also take the release, or the game receives a release on its own.
void Harness::pressKey(EventKeyboard::KeyCode keyCode) {
    if (inputFilter_ == nullptr || !inputFilter_->takeKeyPress(keyCode)) {
        input_.keyPressed(keyCode);
    }
    if (inputFilter_ == nullptr || !inputFilter_->takeKeyRelease(keyCode)) {
        input_.keyReleased(keyCode);
    }
}

// A null node gives a default point, not an error, so a caller that looks up a node and taps its
// centre should check the lookup first.
Vec2 Harness::worldCentre(const Node* node) {
    if (node == nullptr) {
        return {};
    }
    const Size& size = node->getContentSize();
    return node->convertToWorldSpace(Vec2(size.width * 0.5f, size.height * 0.5f));
}

// --- lifecycle
// ------------------------------------------------------------------------------------

void Harness::enterBackground() {
    // Held touches are cancelled before the application is told, so it does not go into the
    // background with a finger still down. Filtered fingers are dropped without notice to the
    // filter.
    input_.cancelAllTouches();
    filteredFingers_.clear();
    if (application_) {
        application_->applicationDidEnterBackground();
    }
}

void Harness::enterForeground() {
    if (application_) {
        application_->applicationWillEnterForeground();
    }
}

// --- queries
// --------------------------------------------------------------------------------------

Director& Harness::director() const {
    return *Director::getInstance();
}

EventDispatcher& Harness::eventDispatcher() const {
    return *Director::getInstance()->getEventDispatcher();
}

Scene* Harness::runningScene() const {
    return Director::getInstance()->getRunningScene();
}

std::vector<Node*> Harness::findAllIf(const std::function<bool(const Node&)>& predicate,
                                      const Node* root) const {
    std::vector<Node*> result;
    // The search changes nothing in the tree; the cast is there because the results are handed out
    // as mutable nodes. With neither a root nor a running scene the result is empty.
    Node* start = root != nullptr ? const_cast<Node*>(root) : runningScene();
    if (start != nullptr) {
        collect(start, predicate, result);
    }
    return result;
}

Node* Harness::findIf(const std::function<bool(const Node&)>& predicate, const Node* root) const {
    // Walks the whole tree even when the first node matches, then returns the first match in tree
    // order.
    std::vector<Node*> all = findAllIf(predicate, root);
    return all.empty() ? nullptr : all.front();
}

Node* Harness::findByTag(int tag) const {
    return findIf([tag](const Node& node) { return node.getTag() == tag; });
}

Node* Harness::findByName(const std::string& name) const {
    return findIf([&name](const Node& node) { return node.getName() == name; });
}

std::vector<Node*> Harness::findAllByTag(int tag) const {
    return findAllIf([tag](const Node& node) { return node.getTag() == tag; });
}

std::vector<Node*> Harness::findAllByName(const std::string& name) const {
    return findAllIf([&name](const Node& node) { return node.getName() == name; });
}

std::vector<Sprite*> Harness::findBySpriteFrame(const std::string& frameName) const {
    // Sprites made from a picture file are found by that file's name, because Sprite::initWithFile
    // gives it to the frame.
    return findAllWhere<Sprite>(
        [&frameName](const Sprite& sprite) { return sprite.getSpriteFrameName() == frameName; });
}

Label* Harness::findByText(const std::string& text) const {
    const std::vector<Label*> labels = findAllByText(text);
    return labels.empty() ? nullptr : labels.front();
}

// The whole string must match, including case and spaces; part of a label's text is not enough.
std::vector<Label*> Harness::findAllByText(const std::string& text) const {
    return findAllWhere<Label>([&text](const Label& label) { return label.getString() == text; });
}

std::string Harness::dumpTree() const {
    Scene* scene = runningScene();
    // Without a running scene a fixed line is returned, so a dump can be asked for at any point.
    return scene != nullptr ? scene->describeTree() : std::string("(no running scene)\n");
}

}  // namespace eng::testing
