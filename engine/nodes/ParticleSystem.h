#pragma once

#include "engine/base/Math.h"
#include "engine/base/Value.h"
#include "engine/nodes/Node.h"

#include <string>

namespace eng {

class Texture2D;

// A colour with real channels in [0, 1], as particle files give them.
struct ParticleColor {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;
    bool operator==(const ParticleColor&) const = default;
};

// The settings of a particle emitter as a particle-designer property list carries them. The
// system keeps them, and its active flag; it simulates and draws nothing.
//
// Keys read (all optional; a missing number is 0): "maxParticles", "duration", "emitterType"
// (0 gravity, 1 radius), "angle", "angleVariance", "particleLifespan",
// "particleLifespanVariance", "startParticleSize", "startParticleSizeVariance",
// "finishParticleSize", "finishParticleSizeVariance", "sourcePositionx"/"y",
// "sourcePositionVariancex"/"y", "rotationStart", "rotationStartVariance", "rotationEnd",
// "rotationEndVariance", "startColor…", "startColorVariance…", "finishColor…",
// "finishColorVariance…" (each with "Red", "Green", "Blue", "Alpha"), "blendFuncSource",
// "blendFuncDestination", "textureFileName", "positionType", "yCoordFlipped"; gravity mode:
// "gravityx"/"y", "speed", "speedVariance", "radialAcceleration", "radialAccelVariance",
// "tangentialAcceleration", "tangentialAccelVariance", "rotationIsDir"; radius mode:
// "maxRadius" (the start radius), "maxRadiusVariance", "minRadius" (the end radius),
// "minRadiusVariance", "rotatePerSecond", "rotatePerSecondVariance".
// The emission rate is the total particles over the life span, as the files mean it.
class ParticleSystem : public Node {
public:
    enum class Mode { Gravity, Radius };
    enum class PositionType { Free, Relative, Grouped };
    // A duration that never ends, and an end size equal to the start size.
    static constexpr float kDurationInfinity = -1.0f;
    static constexpr float kStartSizeEqualToEndSize = -1.0f;
    static constexpr float kStartRadiusEqualToEndRadius = -1.0f;

    // Null, with one warning naming the file, when it is missing or not a dictionary.
    static ParticleSystem* create(const std::string& plistFile);
    // `directory` is where a texture file named in the dictionary is looked for first.
    static ParticleSystem* createWithDictionary(const ValueMap& dictionary,
                                                const std::string& directory = "");
    static ParticleSystem* createWithTotalParticles(int totalParticles);

    bool init() override;
    bool initWithFile(const std::string& plistFile);
    bool initWithDictionary(const ValueMap& dictionary, const std::string& directory);
    bool initWithTotalParticles(int totalParticles);

    // --- emitter ----------------------------------------------------------------------------
    int getTotalParticles() const { return totalParticles_; }
    void setTotalParticles(int count) { totalParticles_ = count; }
    float getDuration() const { return duration_; }
    void setDuration(float duration) { duration_ = duration; }
    float getEmissionRate() const { return emissionRate_; }
    void setEmissionRate(float rate) { emissionRate_ = rate; }
    Mode getEmitterMode() const { return mode_; }
    void setEmitterMode(Mode mode) { mode_ = mode; }
    PositionType getPositionType() const { return positionType_; }
    void setPositionType(PositionType type) { positionType_ = type; }
    const Vec2& getSourcePosition() const { return sourcePosition_; }
    void setSourcePosition(const Vec2& position) { sourcePosition_ = position; }
    const Vec2& getPosVar() const { return positionVariance_; }
    void setPosVar(const Vec2& variance) { positionVariance_ = variance; }
    float getAngle() const { return angle_; }
    void setAngle(float angle) { angle_ = angle; }
    float getAngleVar() const { return angleVariance_; }
    void setAngleVar(float variance) { angleVariance_ = variance; }
    float getLife() const { return life_; }
    void setLife(float life) { life_ = life; }
    float getLifeVar() const { return lifeVariance_; }
    void setLifeVar(float variance) { lifeVariance_ = variance; }
    bool isYCoordFlipped() const { return yCoordFlipped_; }

    // --- particles --------------------------------------------------------------------------
    float getStartSize() const { return startSize_; }
    void setStartSize(float size) { startSize_ = size; }
    float getStartSizeVar() const { return startSizeVariance_; }
    void setStartSizeVar(float variance) { startSizeVariance_ = variance; }
    float getEndSize() const { return endSize_; }
    void setEndSize(float size) { endSize_ = size; }
    float getEndSizeVar() const { return endSizeVariance_; }
    void setEndSizeVar(float variance) { endSizeVariance_ = variance; }
    float getStartSpin() const { return startSpin_; }
    void setStartSpin(float spin) { startSpin_ = spin; }
    float getStartSpinVar() const { return startSpinVariance_; }
    void setStartSpinVar(float variance) { startSpinVariance_ = variance; }
    float getEndSpin() const { return endSpin_; }
    void setEndSpin(float spin) { endSpin_ = spin; }
    float getEndSpinVar() const { return endSpinVariance_; }
    void setEndSpinVar(float variance) { endSpinVariance_ = variance; }
    const ParticleColor& getStartColor() const { return startColor_; }
    void setStartColor(const ParticleColor& color) { startColor_ = color; }
    const ParticleColor& getStartColorVar() const { return startColorVariance_; }
    void setStartColorVar(const ParticleColor& color) { startColorVariance_ = color; }
    const ParticleColor& getEndColor() const { return endColor_; }
    void setEndColor(const ParticleColor& color) { endColor_ = color; }
    const ParticleColor& getEndColorVar() const { return endColorVariance_; }
    void setEndColorVar(const ParticleColor& color) { endColorVariance_ = color; }
    const BlendFunc& getBlendFunc() const { return blend_; }
    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const std::string& getTextureFileName() const { return textureFileName_; }
    // Null when no texture was named or it could not be loaded.
    Texture2D* getTexture() const { return texture_.get(); }
    void setTexture(Texture2D* texture);

    // --- gravity mode -----------------------------------------------------------------------
    const Vec2& getGravity() const { return gravity_; }
    void setGravity(const Vec2& gravity) { gravity_ = gravity; }
    float getSpeed() const { return speed_; }
    void setSpeed(float speed) { speed_ = speed; }
    float getSpeedVar() const { return speedVariance_; }
    void setSpeedVar(float variance) { speedVariance_ = variance; }
    float getRadialAccel() const { return radialAcceleration_; }
    void setRadialAccel(float acceleration) { radialAcceleration_ = acceleration; }
    float getRadialAccelVar() const { return radialAccelerationVariance_; }
    void setRadialAccelVar(float variance) { radialAccelerationVariance_ = variance; }
    float getTangentialAccel() const { return tangentialAcceleration_; }
    void setTangentialAccel(float acceleration) { tangentialAcceleration_ = acceleration; }
    float getTangentialAccelVar() const { return tangentialAccelerationVariance_; }
    void setTangentialAccelVar(float variance) { tangentialAccelerationVariance_ = variance; }
    bool getRotationIsDir() const { return rotationIsDir_; }
    void setRotationIsDir(bool rotationIsDir) { rotationIsDir_ = rotationIsDir; }

    // --- radius mode ------------------------------------------------------------------------
    float getStartRadius() const { return startRadius_; }
    void setStartRadius(float radius) { startRadius_ = radius; }
    float getStartRadiusVar() const { return startRadiusVariance_; }
    void setStartRadiusVar(float variance) { startRadiusVariance_ = variance; }
    float getEndRadius() const { return endRadius_; }
    void setEndRadius(float radius) { endRadius_ = radius; }
    float getEndRadiusVar() const { return endRadiusVariance_; }
    void setEndRadiusVar(float variance) { endRadiusVariance_ = variance; }
    float getRotatePerSecond() const { return rotatePerSecond_; }
    void setRotatePerSecond(float degrees) { rotatePerSecond_ = degrees; }
    float getRotatePerSecondVar() const { return rotatePerSecondVariance_; }
    void setRotatePerSecondVar(float variance) { rotatePerSecondVariance_ = variance; }

    // --- running ----------------------------------------------------------------------------
    // Emitting: true from creation until stopped.
    bool isActive() const { return active_; }
    void stopSystem() { active_ = false; }
    void resetSystem() { active_ = true; }
    bool isAutoRemoveOnFinish() const { return autoRemoveOnFinish_; }
    void setAutoRemoveOnFinish(bool autoRemove) { autoRemoveOnFinish_ = autoRemove; }

    std::string describe() const override;

    ParticleSystem();
    ~ParticleSystem() override;

private:
    void loadTexture(const std::string& directory);

    int totalParticles_ = 0;
    float duration_ = kDurationInfinity;
    float emissionRate_ = 0.0f;
    Mode mode_ = Mode::Gravity;
    PositionType positionType_ = PositionType::Free;
    Vec2 sourcePosition_;
    Vec2 positionVariance_;
    float angle_ = 0.0f;
    float angleVariance_ = 0.0f;
    float life_ = 0.0f;
    float lifeVariance_ = 0.0f;
    bool yCoordFlipped_ = false;

    float startSize_ = 0.0f;
    float startSizeVariance_ = 0.0f;
    float endSize_ = 0.0f;
    float endSizeVariance_ = 0.0f;
    float startSpin_ = 0.0f;
    float startSpinVariance_ = 0.0f;
    float endSpin_ = 0.0f;
    float endSpinVariance_ = 0.0f;
    ParticleColor startColor_;
    ParticleColor startColorVariance_;
    ParticleColor endColor_;
    ParticleColor endColorVariance_;
    BlendFunc blend_ = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    std::string textureFileName_;
    RefPtr<Texture2D> texture_;

    Vec2 gravity_;
    float speed_ = 0.0f;
    float speedVariance_ = 0.0f;
    float radialAcceleration_ = 0.0f;
    float radialAccelerationVariance_ = 0.0f;
    float tangentialAcceleration_ = 0.0f;
    float tangentialAccelerationVariance_ = 0.0f;
    bool rotationIsDir_ = false;

    float startRadius_ = 0.0f;
    float startRadiusVariance_ = 0.0f;
    float endRadius_ = 0.0f;
    float endRadiusVariance_ = 0.0f;
    float rotatePerSecond_ = 0.0f;
    float rotatePerSecondVariance_ = 0.0f;

    bool active_ = true;
    bool autoRemoveOnFinish_ = false;
};

}  // namespace eng
