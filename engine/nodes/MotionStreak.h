#pragma once

#include "engine/base/Math.h"
#include "engine/nodes/Node.h"

#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace eng {

class Texture2D;

// A fading trail behind a moving node. It follows its own position: every update while on
// stage appends the position when it has moved at least the minimum segment from the last
// point (or when the trail is empty), and drops points older than the fade time. The list is
// bounded, so a trail that moves every frame keeps only what its fade time can show.
//
// The trail's points are kept in the parent's space, where the position lives. Nothing is
// drawn yet; the state is what the game reads.
class MotionStreak : public Node {
public:
    struct Point {
        Vec2 position;
        // Streak time when the point was added, in seconds of updates.
        double time = 0.0;
    };

    // A missing texture file leaves the trail without a texture (one warning); it still
    // works as a trail.
    static MotionStreak* create(float fadeTime, float minSegment, float strokeWidth,
                                const Color3B& color, const std::string& textureFile);
    static MotionStreak* create(float fadeTime, float minSegment, float strokeWidth,
                                const Color3B& color, Texture2D* texture);

    bool initWithFade(float fadeTime, float minSegment, float strokeWidth, const Color3B& color,
                      const std::string& textureFile);
    bool initWithFade(float fadeTime, float minSegment, float strokeWidth, const Color3B& color,
                      Texture2D* texture);

    float getFadeTime() const { return fadeTime_; }
    float getMinSegment() const { return minSegment_; }
    float getStrokeWidth() const { return strokeWidth_; }
    void setStrokeWidth(float width) { strokeWidth_ = width; }
    const std::string& getTextureFileName() const { return textureFileName_; }
    Texture2D* getTexture() const { return texture_.get(); }
    void setTexture(Texture2D* texture);
    bool isFastMode() const { return fastMode_; }
    void setFastMode(bool fastMode) { fastMode_ = fastMode; }
    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }

    // Forgets every point; the next update starts the trail afresh at the current position.
    void reset();
    // Oldest first; valid until the next update or reset.
    std::span<const Point> getPoints() const {
        return {points_.data() + first_, points_.size() - first_};
    }
    std::size_t getMaxPoints() const { return maxPoints_; }
    double getStreakTime() const { return time_; }

    void update(float dt) override;
    std::string describe() const override;

    MotionStreak();
    ~MotionStreak() override;

private:
    void dropOldest();

    float fadeTime_ = 0.0f;
    float minSegment_ = 0.0f;
    float strokeWidth_ = 0.0f;
    std::string textureFileName_;
    RefPtr<Texture2D> texture_;
    bool fastMode_ = false;
    BlendFunc blend_ = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    // The live points are those from `first_` on: dropping the oldest only moves `first_`, and
    // the space before it is reclaimed when the vector is full, so a trail of steady length
    // allocates nothing.
    std::vector<Point> points_;
    std::size_t first_ = 0;
    std::size_t maxPoints_ = 2;
    double time_ = 0.0;
};

}  // namespace eng
