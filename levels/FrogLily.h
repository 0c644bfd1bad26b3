#pragma once

#include <functional>

#include "engine/base/Ref.h"
#include "engine/nodes/Sprite.h"

namespace eng {
class Animation;
}  // namespace eng

namespace Bolo {

// The frog of the lily level: it sits croaking, jumps from leaf to leaf, and when it misses
// a splash takes its place for a moment.
class FrogLily : public eng::Sprite {
public:
    static constexpr int kLoopActionTag = 1000;
    static constexpr int kJumpActionTag = 111;
    static constexpr int kSplashCallbackTag = 2000;

    static FrogLily* create();

    bool init() override;
    // The idle loop, replacing any earlier one.
    void runIdle();
    // Faces left when `flipped`. Without a splash the jump animation plays and `callback`
    // follows; with one a splash twin takes the frog's place 0.12 s in, and `callback` runs
    // half way through the splash.
    void jump(bool flipped, bool splash, std::function<void()> callback);

    eng::Animation* getIdleAnimation() const { return idleAnimation.get(); }
    eng::Animation* getJumpAnimation() const { return jumpAnimation.get(); }
    eng::Animation* getSplashAnimation() const { return splashAnimation.get(); }

    FrogLily() = default;
    ~FrogLily() override;

private:
    eng::RefPtr<eng::Animation> idleAnimation;
    eng::RefPtr<eng::Animation> jumpAnimation;
    eng::RefPtr<eng::Animation> splashAnimation;
};

}  // namespace Bolo
