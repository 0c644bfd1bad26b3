/*
 * Builds a particle emitter's settings from a property list and loads its picture; the code here
 * sets the node up but does not step or draw particles. A file name is resolved to a full path,
 * parsed to a dictionary, and handed on with the file's directory, so that the picture can be
 * looked up beside the list. Both the file and the dictionary routes end in the same dictionary
 * reader, which first runs the count-based initialiser and loads the texture last. A failed base
 * init, an unresolved path or an unusable root makes initialisation fail, while a missing picture
 * does not.
 */
#include "engine/nodes/ParticleSystem.h"

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/files/PropertyList.h"
#include "engine/media/Texture2D.h"
#include "engine/media/TextureCache.h"

#include <cmath>
#include <cstdio>

namespace eng {

namespace {

// An absent key and a NaN or infinite value both read as 0, so callers need no checks of their
// own. A plain assignment from this therefore replaces the field's earlier value even when the key
// is absent.
float number(const ValueMap& map, const char* key) {
    const auto found = map.find(key);
    if (found == map.end()) {
        return 0.0f;
    }
    const float value = found->second.asFloat();
    return std::isfinite(value) ? value : 0.0f;
}

// Joins the prefix to four suffixes: "startColor" reads startColorRed, startColorGreen,
// startColorBlue and startColorAlpha. A missing channel is 0, alpha included.
ParticleColor color(const ValueMap& map, const std::string& prefix) {
    return {number(map, (prefix + "Red").c_str()), number(map, (prefix + "Green").c_str()),
            number(map, (prefix + "Blue").c_str()), number(map, (prefix + "Alpha").c_str())};
}

// Keeps the trailing slash so that a file name can be appended directly: "fx/fire.plist" gives
// "fx/", and "fire.plist" gives an empty string.
std::string directoryOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

ParticleSystem::ParticleSystem() = default;
ParticleSystem::~ParticleSystem() = default;

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    return createObjectWith(&ParticleSystem::initWithFile, plistFile);
}

ParticleSystem* ParticleSystem::createWithDictionary(const ValueMap& dictionary,
                                                     const std::string& directory) {
    return createObjectWith(&ParticleSystem::initWithDictionary, dictionary, directory);
}

ParticleSystem* ParticleSystem::createWithTotalParticles(int totalParticles) {
    return createObjectWith(&ParticleSystem::initWithTotalParticles, totalParticles);
}

bool ParticleSystem::init() {
    return initWithTotalParticles(150);
}

// The base init must succeed before any field is set. The count is stored as given, without a
// range check.
bool ParticleSystem::initWithTotalParticles(int totalParticles) {
    if (!Node::init()) {
        return false;
    }
    totalParticles_ = totalParticles;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

bool ParticleSystem::initWithFile(const std::string& plistFile) {
    const FileUtils& files = FileUtils::getInstance();
    const std::string path = files.fullPathForFilename(plistFile);
    if (path.empty()) {
        logWarning("particle file \"%s\": file not found", plistFile.c_str());
        return false;
    }
    // The reader names the file in its own warning when the text is not a property list.
    const Value root = PropertyList::parse(files.getStringFromFile(path), path);
    if (root.isNull()) {
        return false;
    }
    // A list whose root is an array or a single value parses well but has no keys to read, so it
    // is refused before the map is taken from it.
    if (root.getType() != Value::Type::Map) {
        logWarning("particle file \"%s\": the root is not a dictionary", path.c_str());
        return false;
    }
    return initWithDictionary(root.asValueMap(), directoryOf(path));
}

bool ParticleSystem::initWithDictionary(const ValueMap& d, const std::string& directory) {
    // Has to run before the fields are read, because the emission rate below divides the stored
    // particle count. The fraction of maxParticles is dropped.
    if (!initWithTotalParticles(static_cast<int>(number(d, "maxParticles")))) {
        return false;
    }
    duration_ = number(d, "duration");
    // Only 1 after truncation selects Radius; a missing key reads as 0 and gives Gravity.
    mode_ = static_cast<int>(number(d, "emitterType")) == 1 ? Mode::Radius : Mode::Gravity;
    switch (static_cast<int>(number(d, "positionType"))) {
        case 1:
            positionType_ = PositionType::Relative;
            break;
        case 2:
            positionType_ = PositionType::Grouped;
            break;
        default:
            positionType_ = PositionType::Free;
            break;
    }
    sourcePosition_ = Vec2(number(d, "sourcePositionx"), number(d, "sourcePositiony"));
    positionVariance_ =
        Vec2(number(d, "sourcePositionVariancex"), number(d, "sourcePositionVariancey"));
    angle_ = number(d, "angle");
    angleVariance_ = number(d, "angleVariance");
    life_ = number(d, "particleLifespan");
    lifeVariance_ = number(d, "particleLifespanVariance");
    // Spreads the full count over one mean lifespan: 100 particles living 2 seconds give 50 per
    // second. A zero or negative lifespan gives rate 0 instead of a division by zero. The lifespan
    // variance plays no part.
    emissionRate_ = life_ > 0.0f ? static_cast<float>(totalParticles_) / life_ : 0.0f;
    yCoordFlipped_ = number(d, "yCoordFlipped") == 1.0f;

    startSize_ = number(d, "startParticleSize");
    startSizeVariance_ = number(d, "startParticleSizeVariance");
    endSize_ = number(d, "finishParticleSize");
    endSizeVariance_ = number(d, "finishParticleSizeVariance");
    startSpin_ = number(d, "rotationStart");
    startSpinVariance_ = number(d, "rotationStartVariance");
    endSpin_ = number(d, "rotationEnd");
    endSpinVariance_ = number(d, "rotationEndVariance");
    startColor_ = color(d, "startColor");
    startColorVariance_ = color(d, "startColorVariance");
    endColor_ = color(d, "finishColor");
    endColorVariance_ = color(d, "finishColorVariance");
    // One key is enough to replace the pair, and the absent one then becomes 0. With neither key
    // the current blend stays.
    if (d.contains("blendFuncSource") || d.contains("blendFuncDestination")) {
        blend_ = {static_cast<std::uint32_t>(number(d, "blendFuncSource")),
                  static_cast<std::uint32_t>(number(d, "blendFuncDestination"))};
    }

    // The gravity and radius groups are both read whatever the mode, so the inactive group is
    // filled in too.
    gravity_ = Vec2(number(d, "gravityx"), number(d, "gravityy"));
    speed_ = number(d, "speed");
    speedVariance_ = number(d, "speedVariance");
    radialAcceleration_ = number(d, "radialAcceleration");
    radialAccelerationVariance_ = number(d, "radialAccelVariance");
    tangentialAcceleration_ = number(d, "tangentialAcceleration");
    tangentialAccelerationVariance_ = number(d, "tangentialAccelVariance");
    // Tested for presence, unlike the numbers, so that a missing key leaves the field as it was.
    if (const auto found = d.find("rotationIsDir"); found != d.end()) {
        rotationIsDir_ = found->second.asBool();
    }

    // The maximum radius is where a particle starts and the minimum where it ends.
    startRadius_ = number(d, "maxRadius");
    startRadiusVariance_ = number(d, "maxRadiusVariance");
    endRadius_ = number(d, "minRadius");
    endRadiusVariance_ = number(d, "minRadiusVariance");
    rotatePerSecond_ = number(d, "rotatePerSecond");
    rotatePerSecondVariance_ = number(d, "rotatePerSecondVariance");

    if (const auto found = d.find("textureFileName"); found != d.end()) {
        textureFileName_ = found->second.asString();
    }
    loadTexture(directory);
    return true;
}

// Tries the name beside the property list first, then falls back to the bare name. With directory
// "fx/" and name "dot.png" it looks up "fx/dot.png"; if that resolves to nothing, the cache is
// asked for "dot.png". Names starting with a slash skip the first step.
void ParticleSystem::loadTexture(const std::string& directory) {
    if (textureFileName_.empty()) {
        return;
    }
    const FileUtils& files = FileUtils::getInstance();
    std::string path;
    if (!directory.empty() && textureFileName_.front() != '/') {
        path = files.fullPathForFilename(directory + textureFileName_);
    }
    // A missing picture leaves the system without a texture; the cache warns.
    texture_ = TextureCache::getInstance()->addImage(path.empty() ? textureFileName_ : path);
}

void ParticleSystem::setTexture(Texture2D* texture) {
    texture_ = texture;
}

std::string ParticleSystem::describe() const {
    // The longest text, with an 11-character count, "gravity" and " stopped", takes 38 characters,
    // so it fits with its terminator. Recheck the size when adding a field, since snprintf cuts
    // off what does not fit.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, " particles=%d %s%s", totalParticles_,
                  mode_ == Mode::Gravity ? "gravity" : "radius", active_ ? "" : " stopped");
    return Node::describe() + buffer;
}

}  // namespace eng
