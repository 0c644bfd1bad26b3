/*
 * Builds a pond scene with three jumping frogs and a turning lily, then fades to a shore scene,
 * reporting each event as a line stamped with the director's time. Launching sets everything up in
 * one go; after that actions, a touch listener and two timers drive it. Callbacks that may outlive
 * the application carry their own copy of the reporter, while the timers are registered under the
 * application and removed by its destructor.
 */
#include "app/DemoApplication.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/JumpBy.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Director.h"
#include "engine/base/GLView.h"
#include "engine/base/Scheduler.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/media/Image.h"
#include "engine/media/Texture2D.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/TransitionScene.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// Pads the time to six characters so that lines stay aligned: 2.5 gives "[ 2.500 s]".
std::string timeStamp() {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "[%6.3f s]", eng::Director::getInstance()->getTotalTime());
    return buffer;
}

// A leaf: a green disc with a darker notch, so that its turning shows.
eng::Texture2D* makeLeafTexture(int side) {
    // Filled with zeros, so pixels skipped below stay fully transparent. The cast comes first so
    // that the product is computed as size_t, not int.
    std::vector<unsigned char> rgba(static_cast<std::size_t>(side) * side * 4, 0);
    // The middle between the first and last pixel: 49.5 for a side of 100, which makes the disc
    // symmetrical.
    const float centre = (static_cast<float>(side) - 1.0f) / 2.0f;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const float dx = static_cast<float>(x) - centre;
            const float dy = static_cast<float>(y) - centre;
            // Compares squares to avoid a root. For side 100, a corner gives 4900.5 against
            // 2450.25 and is left clear.
            if (dx * dx + dy * dy > centre * centre) {
                continue;
            }
            // A wedge from the centre towards positive x, about 17 degrees to either side.
            const bool notch = dx > 0.0f && std::fabs(dy) < dx * 0.3f;
            // Rows follow one another at four bytes a pixel: x 2, y 1 at side 100 starts at byte
            // 408.
            unsigned char* p = &rgba[(static_cast<std::size_t>(y) * side + x) * 4];
            p[0] = notch ? 20 : 60;
            p[1] = notch ? 90 : 170;
            p[2] = notch ? 30 : 70;
            p[3] = 255;
        }
    }
    return eng::Texture2D::createWithImage(eng::Image::createWithRawData(side, side, rgba));
}

}  // namespace

DemoApplication::DemoApplication(Reporter report) : report_(std::move(report)) {}

DemoApplication::~DemoApplication() {
    // Both timers were scheduled with this object as their target, so one call removes them before
    // the address becomes stale.
    eng::Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
}

// The returned function owns a copy of the reporter and does not touch this object. The time is
// read when a line is said, not when the function is made.
DemoApplication::Reporter DemoApplication::sayer() const {
    return [report = report_](const std::string& line) { report(timeStamp() + " " + line); };
}

void DemoApplication::say(const std::string& line) const {
    report_(timeStamp() + " " + line);
}

bool DemoApplication::applicationDidFinishLaunching() {
    // Nodes may call back while the director takes them down after the application is gone:
    // their callbacks hold the reporter itself, not the application.
    const Reporter say = sayer();
    eng::Director* director = eng::Director::getInstance();
    // Laid out for a 1136 x 640 screen and letterboxed into any other, as the game does.
    if (eng::GLView* view = director->getOpenGLView()) {
        view->setDesignResolutionSize(1136, 640, eng::ResolutionPolicy::SHOW_ALL);
    }
    // Read after the design size is set, because the positions below are fractions of this size.
    const eng::Size win = director->getWinSize();
    say("launched, window " + std::to_string(static_cast<int>(win.width)) + " x " +
        std::to_string(static_cast<int>(win.height)));

    eng::Scene* pond = eng::Scene::create();
    pond->setOnEnterTransitionDidFinishCallback([say] { say("pond scene is on stage"); });
    pond->setOnExitCallback([say] { say("pond scene left the stage"); });
    pond->addChild(eng::ColorLayer::create(eng::Color4B(156, 237, 255, 255)), -10);

    for (int i = 0; i < 3; ++i) {
        eng::Node* frog = eng::Node::create();
        frog->setName("frog " + std::to_string(i + 1));
        frog->setContentSize({80, 60});
        frog->setAnchorPoint({0.5f, 0.5f});
        // The frogs stand at a quarter, half and three quarters of the width: 284, 568 and 852
        // when it is 1136.
        frog->setPosition(win.width * (0.25f + 0.25f * static_cast<float>(i)), win.height * 0.3f);
        frog->addChild(eng::ColorLayer::create(eng::Color4B(70, 160, 60, 255), 80, 60));
        pond->addChild(frog, 1);
        const float wait = 0.4f * static_cast<float>(i);
        // The jump has no displacement, so each frog lands where it started. With waits of 0, 0.4
        // and 0.8 s and a jump of 0.6 s, the landings come about 0.6, 1.0 and 1.4 s after the
        // start.
        frog->runAction(eng::Sequence::create(
            eng::DelayTime::create(wait), eng::JumpBy::create(0.6f, {0, 0}, 120, 1),
            eng::CallFunc::create([say, frog] {
                const eng::Vec2 at = frog->getPosition();
                say(frog->getName() + " landed at (" + std::to_string(static_cast<int>(at.x)) +
                    ", " + std::to_string(static_cast<int>(at.y)) + ")");
            }),
            eng::EaseBackOut::create(eng::ScaleTo::create(0.3f, 1.2f)),
            eng::ScaleTo::create(0.2f, 1.0f)));
    }

    eng::Sprite* lily = eng::Sprite::createWithTexture(makeLeafTexture(100));
    lily->setName("lily");
    lily->setPosition(win.width * 0.5f, win.height * 0.7f);
    pond->addChild(lily, 2);
    lily->runAction(eng::RepeatForever::create(eng::RotateBy::create(2.0f, 360)));

    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [say, lily](eng::Touch* touch, eng::Event*) {
        // Testing in the lily's own space makes the hit area turn with it. The area is the
        // sprite's whole rectangle, clear corners included.
        const eng::Vec2 local = lily->convertToNodeSpace(touch->getLocation());
        const bool hit = eng::Rect(eng::Vec2(), lily->getContentSize()).containsPoint(local);
        say(std::string("touch at the lily: ") + (hit ? "hit" : "missed"));
        return hit;
    };
    listener->setSwallowTouches(true);
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, lily);

    // Captured by value: the mutable lambda counts in its own copy, and this variable stays 0.
    int ticks = 0;
    director->getScheduler()->schedule(
        [say, ticks](float) mutable {
            ++ticks;
            say("one-second tick " + std::to_string(ticks));
        },
        this, 1.0f, "demo tick");

    // The last frog finishes after 0.8 + 0.6 + 0.3 + 0.2 = 1.9 s, so 2.5 s lets the pond's
    // sequences end first. The shore is built only when the timer fires.
    director->getScheduler()->scheduleOnce(
        [say](float) {
            say("fading to the second scene (0.4 s)");
            eng::Scene* shore = eng::Scene::create();
            shore->setOnEnterCallback([say] { say("shore scene enters"); });
            shore->setOnEnterTransitionDidFinishCallback(
                [say] { say("shore scene finished its entrance"); });
            shore->addChild(eng::ColorLayer::create(eng::Color4B(240, 220, 160, 255)));
            eng::Sprite* leaf = eng::Sprite::createWithTexture(makeLeafTexture(160));
            leaf->setName("drifting leaf");
            leaf->setPosition(eng::Director::getInstance()->getWinSize().width * 0.5f, 200);
            leaf->setRotation(-30);
            shore->addChild(leaf);
            eng::Director::getInstance()->replaceScene(eng::TransitionFade::create(0.4f, shore));
        },
        this, 2.5f, "demo fade");

    director->runWithScene(pond);
    return true;
}

void DemoApplication::applicationDidEnterBackground() {
    say("entered the background");
}

void DemoApplication::applicationWillEnterForeground() {
    say("back in the foreground");
}
