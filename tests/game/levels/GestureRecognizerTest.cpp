// The gesture recognizer against synthetic touch tracks played over simulated frames.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/events/Touch.h"
#include "engine/testing/Harness.h"
#include "levels/SimpleGestureRecognizer.h"

namespace {

// Writes each gesture as a word: "tap1@0.5" (clicks and the second it came), "long@1.0",
// "pan", "pinch1.50", "rot-30", "swipe7"; runs of the same word become "pan*3".
class Recorder : public TGestureHandler {
public:
    // Times in the words are counted from this clock reading, so a track expects the same words
    // whenever it is played.
    explicit Recorder(double startTime) : startTime_(startTime) {}

    void onGestureTap(TGestureTap* gesture) override {
        add("tap" + std::to_string(gesture->getNumClicks()) + "@" + now());
    }
    void onGestureLongPress(TGestureLongPress* gesture) override {
        add("long@" + now());
        // Holds because no track changes the long press threshold from its default of one second;
        // a track that did would have to change this check too.
        EXPECT_FLOAT_EQ(gesture->getThreshold(), 1.0f);
    }
    void onGesturePan(TGesturePan* /*gesture*/) override { add("pan"); }
    void onGesturePinch(TGesturePinch* gesture) override {
        char word[32];
        // Two decimals hide float noise: fingers going from 100 to 150 points apart give exactly
        // "pinch1.50".
        std::snprintf(word, sizeof word, "pinch%.2f", gesture->getScale());
        add(word);
    }
    void onGestureRotation(TGestureRotation* gesture) override {
        // Rounded to the nearest whole degree, since positions from onCircle carry float error;
        // 29.9999 and 30.0001 must give the same word.
        add("rot" + std::to_string(static_cast<int>(std::lround(gesture->getRotation()))));
    }
    void onGestureSwipe(TGestureSwipe* gesture) override {
        add("swipe" + std::to_string(gesture->getDirection()));
    }

    // Collapses neighbouring equal words only, so the order of gestures stays visible. The outer
    // loop starts at the first word of a run, the inner one finds its end, and the next run starts
    // there: pan, pan, swipe7 becomes "pan*2", "swipe7", while pinch0.75, rot0, pinch0.60 stays
    // three words.
    std::vector<std::string> words() const {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < words_.size();) {
            std::size_t j = i;
            while (j < words_.size() && words_[j] == words_[i]) {
                ++j;
            }
            out.push_back(j - i > 1 ? words_[i] + "*" + std::to_string(j - i) : words_[i]);
            i = j;
        }
        return out;
    }

private:
    std::string now() const {
        char text[16];
        // One decimal is coarser than a frame of 1/60 second, so a timer that fires a frame late
        // normally still gives the expected word.
        std::snprintf(text, sizeof text, "%.1f", TGestureRecognizer::getCurrentTime() - startTime_);
        return text;
    }
    void add(std::string word) { words_.push_back(std::move(word)); }

    double startTime_;
    std::vector<std::string> words_;
};

enum class Act { DOWN, MOVE, UP, CANCEL };

// Position matters for DOWN and MOVE only. UP and CANCEL leave the touch where its last move put
// it, which is why the table omits x and y for them.
struct TouchEvent {
    double at;  // seconds from the start
    int finger;
    Act act;
    float x = 0.0f;
    float y = 0.0f;
};

// One row of the table: what the fingers do and the words the Recorder must then hold. Events must
// be in time order, and there must be at least one, because play reads the last one's time. The
// settings run after the defaults are in place and do nothing unless a row gives its own.
struct Track {
    const char* name;
    std::vector<TouchEvent> events;
    std::vector<std::string> expected;
    std::function<void(TGestureRecognizer&)> settings = [](TGestureRecognizer&) {};
};

// Two fingers 50 points either side of (150, 100), turned counter-clockwise by `degrees`.
eng::Vec2 onCircle(int finger, float degrees) {
    // Finger 0 sits opposite finger 1 through the added 180 degrees: at 0 degrees they are at
    // (100, 100) and (200, 100). Their distance stays 100 points at every angle, so a turn brings
    // no pinch.
    const float radians = (degrees + (finger == 0 ? 180.0f : 0.0f)) * 3.14159265f / 180.0f;
    return {150.0f + 50.0f * std::cos(radians), 100.0f + 50.0f * std::sin(radians)};
}

// Owns one recognizer and the simulated frames that drive its timers. play does not reset the
// recognizer, so a test decides for itself whether settings, gesture numbers and held touches
// carry over from one track to the next.
class GestureRecognizerTest : public ::testing::Test {
protected:
    GestureRecognizerTest() {
        recognizer_ = TSimpleGestureRecognizer::create();
        recognizer_->init();
    }

    // Plays the events at their frames, then two more seconds, and answers what was reported.
    std::vector<std::string> play(const Track& track) {
        // Applied before the first touch, so the whole track runs under the same settings.
        track.settings(*recognizer_);
        const double start = TGestureRecognizer::getCurrentTime();
        Recorder recorder(start);
        recognizer_->setGestureHandler(&recorder);
        int framesDone = 0;
        // Takes a time from the start of the track, not a delay. Turning the absolute time into a
        // frame number keeps rounding errors from adding up: events at 0.2 and 0.35 seconds fall
        // on frames 12 and 21, so the second call steps 9 frames. Events at the same time step
        // none and reach the recognizer within one frame.
        auto runUntil = [&](double seconds) {
            const int frames = static_cast<int>(std::lround(seconds * 60.0));
            harness_.step(frames - framesDone);
            framesDone = std::max(framesDone, frames);
        };
        for (const TouchEvent& event : track.events) {
            runUntil(event.at);
            const eng::Vec2 at(event.x, event.y);
            // A reference to the map's slot, so DOWN stores the new touch there and later events
            // of that finger find the same object. A MOVE, UP or CANCEL therefore needs an earlier
            // DOWN with the same finger number; a second DOWN replaces the touch with a fresh one.
            eng::RefPtr<eng::Touch>& touch = touches_[event.finger];
            switch (event.act) {
                case Act::DOWN:
                    touch = eng::Touch::create(event.finger, at);
                    // The recognizer is expected to answer false for every touch, including those
                    // it goes on to turn into gestures.
                    EXPECT_FALSE(recognizer_->onTouchBegan(touch.get(), nullptr));
                    break;
                case Act::MOVE:
                    // The touch has to move first, because the recognizer is handed the touch
                    // itself and no separate position.
                    touch->moveTo(at);
                    recognizer_->onTouchMoved(touch.get(), nullptr);
                    break;
                case Act::UP:
                    recognizer_->onTouchEnded(touch.get(), nullptr);
                    break;
                case Act::CANCEL:
                    recognizer_->onTouchCancelled(touch.get(), nullptr);
                    break;
            }
        }
        // Some gestures come from timers after the last event: a tap lifted at 0.2 is reported at
        // 0.5. Two seconds outlast both the 0.3 second double tap interval and the one second long
        // press, so a late or unwanted gesture is still recorded.
        runUntil(track.events.back().at + 2.0);
        // The recorder is a local of this call, so the recognizer must not keep pointing at it.
        recognizer_->setGestureHandler(nullptr);
        return recorder.words();
    }

    // Declared first, so it is built before the recognizer and the touches and destroyed after
    // them.
    eng::testing::Harness harness_{nullptr};
    eng::RefPtr<TSimpleGestureRecognizer> recognizer_;
    std::map<int, eng::RefPtr<eng::Touch>> touches_;
};

// Both kinds have to go. With double taps left on, a short still touch reports nothing, as one of
// the tracks shows; with both off, the same touch is reported as a swipe.
void noTaps(TGestureRecognizer& r) {
    r.setTapEnabled(false);
    r.setDoubleTapEnabled(false);
}

const std::vector<Track>& tracks() {
    using A = Act;
    // Pinch numbers are the finger distance divided by the distance at the start: closing from 200
    // points to 150, 120 and 90 gives 0.75, 0.60 and 0.45. The first move of one finger gives no
    // word, because two-finger gestures start only once both have moved. The y axis points up, so
    // a flick from y 200 to y 100 is a swipe down, and a counter-clockwise turn counts as negative
    // degrees.
    static const std::vector<Track> table = {
        {"a short still touch is a tap, held back for a double tap",
         {{0.0, 0, A::DOWN, 100, 100}, {0.2, 0, A::UP}},
         {"tap1@0.5"}},
        {"two touches 10 points apart make one double tap",
         {{0.0, 0, A::DOWN, 100, 100},
          {0.2, 0, A::UP},
          {0.4, 0, A::DOWN, 110, 100},
          {0.6, 0, A::UP}},
         {"tap2@0.6"}},
        {"two touches 30 points apart: only the second is a tap",
         {{0.0, 0, A::DOWN, 100, 100},
          {0.2, 0, A::UP},
          {0.4, 0, A::DOWN, 130, 100},
          {0.6, 0, A::UP}},
         {"tap1@0.9"}},
        {"a second press after the interval is a tap of its own",
         {{0.0, 0, A::DOWN, 100, 100},
          {0.1, 0, A::UP},
          {0.5, 0, A::DOWN, 100, 100},
          {0.6, 0, A::UP}},
         {"tap1@0.4", "tap1@0.9"}},
        {"without waiting, a double tap is a tap and then a double tap",
         {{0.0, 0, A::DOWN, 100, 100},
          {0.2, 0, A::UP},
          {0.4, 0, A::DOWN, 110, 100},
          {0.6, 0, A::UP}},
         {"tap1@0.2", "tap1@0.6", "tap2@0.6"},
         [](TGestureRecognizer& r) { r.setTapRequiresDoubleTapRecognitionToFail(false); }},
        {"double taps alone: a single tap says nothing",
         {{0.0, 0, A::DOWN, 100, 100}, {0.2, 0, A::UP}},
         {},
         [](TGestureRecognizer& r) { r.setTapEnabled(false); }},
        {"double taps alone: two taps are a double tap",
         {{0.0, 0, A::DOWN, 100, 100},
          {0.2, 0, A::UP},
          {0.4, 0, A::DOWN, 105, 100},
          {0.6, 0, A::UP}},
         {"tap2@0.6"},
         [](TGestureRecognizer& r) { r.setTapEnabled(false); }},
        {"taps without double taps come at once",
         {{0.0, 0, A::DOWN, 100, 100}, {0.2, 0, A::UP}},
         {"tap1@0.2"},
         [](TGestureRecognizer& r) { r.setDoubleTapEnabled(false); }},
        {"a finger still for a second is a long press and no tap",
         {{0.0, 0, A::DOWN, 100, 100}, {1.5, 0, A::UP}},
         {"long@1.0"}},
        {"a move before the second cancels the long press",
         {{0.0, 0, A::DOWN, 100, 100}, {0.5, 0, A::MOVE, 101, 100}, {1.5, 0, A::UP}},
         {"pan"}},
        {"a touch lifted before the second is no long press",
         {{0.0, 0, A::DOWN, 100, 100}, {0.9, 0, A::UP}},
         {"tap1@1.2"}},
        {"small moves keep a tap",
         {{0.0, 0, A::DOWN, 100, 100}, {0.1, 0, A::MOVE, 108, 95}, {0.2, 0, A::UP}},
         {"pan", "tap1@0.5"}},
        {"a quick flick to the right with taps off is a swipe to the right",
         {{0.0, 0, A::DOWN, 100, 100},
          {0.1, 0, A::MOVE, 150, 100},
          {0.2, 0, A::MOVE, 200, 100},
          {0.2, 0, A::UP}},
         {"pan*2", "swipe7"},
         noTaps},
        {"a flick that moves more than the tolerance is a swipe with taps on",
         {{0.0, 0, A::DOWN, 100, 200}, {0.1, 0, A::MOVE, 100, 100}, {0.15, 0, A::UP}},
         {"pan", "swipe4"}},
        {"with taps off a touch that does not move is a swipe up",
         {{0.0, 0, A::DOWN, 100, 100}, {0.1, 0, A::UP}},
         {"swipe1"},
         noTaps},
        {"a drag slower than the swipe threshold is pans only",
         {{0.0, 0, A::DOWN, 100, 100},
          {0.2, 0, A::MOVE, 150, 100},
          {0.35, 0, A::MOVE, 200, 100},
          {0.35, 0, A::UP}},
         {"pan*2"},
         noTaps},
        {"pans off: a flick is only a swipe",
         {{0.0, 0, A::DOWN, 100, 100}, {0.1, 0, A::MOVE, 30, 30}, {0.1, 0, A::UP}},
         {"swipe5"},
         [](TGestureRecognizer& r) { r.setPanEnabled(false); }},
        {"two fingers spreading from 100 to 150 points pinch by 1.5 and rotate by nothing",
         {{0.0, 0, A::DOWN, 100, 100},
          {0.0, 1, A::DOWN, 200, 100},
          {0.1, 0, A::MOVE, 75, 100},
          {0.1, 1, A::MOVE, 225, 100},
          {0.3, 0, A::UP},
          {0.3, 1, A::UP}},
         {"pinch1.50", "rot0"}},
        {"closing fingers pinch; rotations stop once the ratio leaves their tolerance",
         {{0.0, 0, A::DOWN, 50, 100},
          {0.0, 1, A::DOWN, 250, 100},
          {0.1, 0, A::MOVE, 75, 100},
          {0.1, 1, A::MOVE, 225, 100},
          {0.2, 0, A::MOVE, 105, 100},
          {0.2, 1, A::MOVE, 195, 100}},
         {"pinch0.75", "rot0", "pinch0.60", "pinch0.45"}},
        {"two fingers turning 30 degrees counter-clockwise rotate by -30 without pinching",
         {{0.0, 0, A::DOWN, onCircle(0, 0).x, onCircle(0, 0).y},
          {0.0, 1, A::DOWN, onCircle(1, 0).x, onCircle(1, 0).y},
          {0.1, 0, A::MOVE, onCircle(0, 15).x, onCircle(0, 15).y},
          {0.1, 1, A::MOVE, onCircle(1, 15).x, onCircle(1, 15).y},
          {0.2, 0, A::MOVE, onCircle(0, 30).x, onCircle(0, 30).y},
          {0.2, 1, A::MOVE, onCircle(1, 30).x, onCircle(1, 30).y},
          {0.4, 1, A::UP},
          {0.4, 0, A::UP}},
         {"rot-15", "rot-30*2"}},
        {"with one finger still, the other's moves make no two-finger gesture",
         {{0.0, 0, A::DOWN, 100, 100},
          {0.0, 1, A::DOWN, 200, 100},
          {0.1, 1, A::MOVE, 300, 100},
          {0.2, 1, A::UP},
          {0.2, 0, A::UP}},
         {"tap1@0.5"}},
        {"a third finger is ignored",
         {{0.0, 0, A::DOWN, 100, 100},
          {0.0, 1, A::DOWN, 200, 100},
          {0.0, 2, A::DOWN, 300, 100},
          {0.1, 2, A::MOVE, 400, 100},
          {0.1, 0, A::MOVE, 75, 100},
          {0.1, 1, A::MOVE, 225, 100},
          {0.2, 2, A::UP},
          {0.2, 1, A::UP},
          {0.4, 0, A::MOVE, 70, 100},
          {0.4, 0, A::UP}},
         {"pinch1.50", "rot0", "pan"}},
        {"the first finger lifted before the second makes no tap",
         {{0.0, 0, A::DOWN, 100, 100},
          {0.0, 1, A::DOWN, 200, 100},
          {0.1, 0, A::UP},
          {0.2, 1, A::UP}},
         {}},
        {"a cancelled flick is no swipe",
         {{0.0, 0, A::DOWN, 100, 100}, {0.1, 0, A::MOVE, 200, 100}, {0.15, 0, A::CANCEL}},
         {"pan"}},
        {"a cancelled still touch is no tap and no long press",
         {{0.0, 0, A::DOWN, 100, 100}, {0.2, 0, A::CANCEL}},
         {}},
        {"after a cancelled touch the next one is recognised afresh",
         {{0.0, 0, A::DOWN, 100, 100},
          {0.1, 0, A::CANCEL},
          {0.2, 1, A::DOWN, 100, 100},
          {0.3, 1, A::MOVE, 300, 100},
          {0.35, 1, A::UP}},
         {"pan", "swipe7"}},
        {"a cancelled second finger ends the pinch: the first pans again",
         {{0.0, 0, A::DOWN, 100, 100},
          {0.0, 1, A::DOWN, 200, 100},
          {0.1, 0, A::MOVE, 75, 100},
          {0.1, 1, A::MOVE, 225, 100},
          {0.2, 1, A::CANCEL},
          {0.3, 0, A::MOVE, 60, 100},
          {0.4, 0, A::UP}},
         {"pinch1.50", "rot0", "pan"}},
        {"a held-back tap is reported when the next finger pans instead of tapping",
         {{0.0, 0, A::DOWN, 100, 100},
          {0.2, 0, A::UP},
          {0.4, 0, A::DOWN, 100, 100},
          {0.5, 0, A::MOVE, 150, 100},
          {0.8, 0, A::UP}},
         {"pan", "tap1@0.8"}},
    };
    return table;
}

TEST_F(GestureRecognizerTest, TracksGiveTheirGestures) {
    for (const Track& track : tracks()) {
        // Names the row in a failure message, since all rows share the one comparison below.
        SCOPED_TRACE(track.name);
        // The same recognizer serves all rows. Without this, a row that turned taps or pans off
        // would change those after it, and the row that ends with both fingers still down would
        // leave its touches behind.
        recognizer_->init();
        touches_.clear();
        EXPECT_EQ(play(track), track.expected);
    }
}

// Moves two settings off their defaults and leaves a touch held, so that init has something to
// undo.
TEST_F(GestureRecognizerTest, InitSetsTheDefaultsAndForgetsTouches) {
    recognizer_->setSwipeThreshold(2.0f);
    recognizer_->setTapEnabled(false);
    eng::RefPtr<eng::Touch> touch = eng::Touch::create(0, {10, 10});
    recognizer_->onTouchBegan(touch.get(), nullptr);
    // Shows that the touch really was held; otherwise the null check after init would prove
    // nothing.
    ASSERT_EQ(recognizer_->getPrimaryTouch(), touch.get());

    recognizer_->init();
    EXPECT_EQ(recognizer_->getPrimaryTouch(), nullptr);
    EXPECT_TRUE(recognizer_->getTapEnabled());
    EXPECT_TRUE(recognizer_->getDoubleTapEnabled());
    EXPECT_TRUE(recognizer_->getSwipeEnabled());
    // The times and distances in the track table rest on this and the values below, so a changed
    // default means working out the expected words again.
    EXPECT_EQ(recognizer_->getTapFingerMoveTolerance(), eng::Vec2(10, 10));
    EXPECT_FLOAT_EQ(recognizer_->getTapThreshold(), 1.0f);
    EXPECT_FLOAT_EQ(recognizer_->getDoubleTapInterval(), 0.3f);
    EXPECT_FLOAT_EQ(recognizer_->getLongPressThreshold(), 1.0f);
    EXPECT_TRUE(recognizer_->getTapRequiresDoubleTapRecognitionToFail());
    EXPECT_FLOAT_EQ(recognizer_->getRotationFingersDistanceChangeTolerance(), 0.5f);
    EXPECT_FLOAT_EQ(recognizer_->getPinchFingersDistanceChangeTolerance(), 0.1f);
    EXPECT_FLOAT_EQ(recognizer_->getSwipeThreshold(), 0.3f);
    // Gesture numbers start at 0, so -1 stands for no swipe yet.
    EXPECT_EQ(recognizer_->getLastSwipeID(), -1);
    EXPECT_EQ(recognizer_->getGestureHandler(), nullptr);

    // The timer of the forgotten touch reports nothing.
    Recorder recorder(0.0);
    recognizer_->setGestureHandler(&recorder);
    // Goes past the one second long press threshold, counted from the touch that began before
    // init. A timer still running would add a "long" word here.
    harness_.advance(1.5);
    EXPECT_TRUE(recorder.words().empty());
    recognizer_->setGestureHandler(nullptr);
}

// Plays the same flick twice without init in between, because the numbers must carry on from one
// play to the next.
TEST_F(GestureRecognizerTest, EachKindNumbersItsGesturesFromZero) {
    noTaps(*recognizer_);
    // One move and a lift within 0.3 seconds make exactly one pan and one swipe, so both numbers
    // go from 0 to 1 with the second play.
    const Track flick{
        "flick",
        {{0.0, 0, Act::DOWN, 100, 100}, {0.05, 0, Act::MOVE, 200, 100}, {0.1, 0, Act::UP}},
        {"pan", "swipe7"}};
    EXPECT_EQ(play(flick), flick.expected);
    EXPECT_EQ(recognizer_->getLastSwipeID(), 0);
    EXPECT_EQ(recognizer_->getLastPanID(), 0);
    EXPECT_EQ(play(flick), flick.expected);
    EXPECT_EQ(recognizer_->getLastSwipeID(), 1);
    EXPECT_EQ(recognizer_->getLastPanID(), 1);
    // Pans and swipes must not advance the tap number: each kind has its own count.
    EXPECT_EQ(recognizer_->getLastTapID(), -1);
}

// The swipe callback gives up the last reference while onTouchEnded is still running, so the
// recognizer has to stay usable until that call returns.
TEST_F(GestureRecognizerTest, AHandlerMayDropTheRecognizerFromItsCallback) {
    struct Dropper : TGestureHandler {
        // Points at the fixture's own reference, not a copy. A copy would keep the recognizer
        // alive, and the reset would not put its lifetime to the test.
        eng::RefPtr<TSimpleGestureRecognizer>* owner = nullptr;
        int swipes = 0;
        void onGestureSwipe(TGestureSwipe* /*gesture*/) override {
            ++swipes;
            owner->reset();
        }
    } dropper;
    dropper.owner = &recognizer_;
    harness_.step();  // the pool lets go, so the fixture's reference is the last one
    // With taps off, a touch that never moves ends as a swipe, so the callback is reached without
    // any move or waiting.
    noTaps(*recognizer_);
    recognizer_->setGestureHandler(&dropper);
    eng::RefPtr<eng::Touch> touch = eng::Touch::create(0, {10, 10});
    recognizer_->onTouchBegan(touch.get(), nullptr);
    // A plain pointer makes the call without adding a reference that would outlive the reset in
    // the callback.
    TSimpleGestureRecognizer* raw = recognizer_.get();
    raw->onTouchEnded(touch.get(), nullptr);
    EXPECT_EQ(dropper.swipes, 1);
    EXPECT_EQ(recognizer_.get(), nullptr);
    // Runs the frames past the long press time with the recognizer dropped, so a timer left behind
    // by the touch would get its chance to fire.
    harness_.advance(1.5);
}

// Eight equal sectors reach 22.5 degrees either side of their direction. The vector (3, 10) leans
// about 16.7 degrees from up and still counts as up; (10, 3) lies about 73.3 degrees from up,
// within the sector around 90, and counts as right. A swipe of no length has no angle and counts
// as up, which is the "swipe1" of the track that does not move.
TEST(GestureSwipeTest, DirectionsAreEightSectorsMeasuredFromUp) {
    struct Case {
        eng::Vec2 vector;
        int code;
    };
    const Case cases[] = {
        {{0, 0}, TGestureSwipe::kUp},           {{0, 10}, TGestureSwipe::kUp},
        {{3, 10}, TGestureSwipe::kUp},          {{-3, 10}, TGestureSwipe::kUp},
        {{10, 10}, TGestureSwipe::kUpRight},    {{-10, 10}, TGestureSwipe::kUpLeft},
        {{10, 0}, TGestureSwipe::kRight},       {{-10, 0}, TGestureSwipe::kLeft},
        {{10, -10}, TGestureSwipe::kDownRight}, {{-10, -10}, TGestureSwipe::kDownLeft},
        {{0, -10}, TGestureSwipe::kDown},       {{-1e-6f, -10}, TGestureSwipe::kDown},
        {{1e-6f, -10}, TGestureSwipe::kDown},   {{10, 3}, TGestureSwipe::kRight},
    };
    for (const Case& c : cases) {
        eng::RefPtr<TGestureSwipe> swipe = TGestureSwipe::create();
        swipe->setLocation({100, 100});
        // The direction depends on the difference between the two locations, so the start lies
        // away from the origin to show that the end alone does not decide it.
        swipe->setEndLocation(eng::Vec2(100, 100) + c.vector);
        EXPECT_EQ(swipe->getDirection(), c.code) << c.vector.x << ", " << c.vector.y;
    }
    // There is no fixture or harness here to step frames, so the swipes that create left in the
    // pool are released by hand.
    eng::AutoreleasePool::shared().drain();
}

}  // namespace
