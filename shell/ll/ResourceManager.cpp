/*
 * Picks the asset resolution that suits the screen and serves cached animations, maps and particle
 * settings. settingResourcePaths() chooses a candidate, sets the search paths and derives the
 * scales and the logical screen size that other code lays out with; it belongs before the loading
 * calls, as these resolve names through the search paths and scale particles by baseScale_.
 * Animations and maps live in named caches of shared objects, whereas particles cache just their
 * dictionary and get a new system per call.
 */
#include "shell/ll/ResourceManager.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "engine/base/Director.h"
#include "engine/base/GLView.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/media/Animation.h"
#include "engine/media/SpriteFrame.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TmxMapInfo.h"
#include "engine/nodes/ParticleSystem.h"
#include "shell/ll/FramePattern.h"
#include "shell/ll/ResourceManagerAndroid.h"

namespace LL {

namespace {

std::unique_ptr<ResourceManager> sharedManager;

eng::Size currentDesignResolution() {
    eng::Director* director = eng::Director::getInstance();
    if (eng::GLView* view = director->getOpenGLView()) {
        return view->getDesignResolutionSize();
    }
    return director->getWinSize();
}

std::string directoryOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    // Keeps the slash: "fx/fire.plist" gives "fx/", and a bare file name gives an empty string.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string animationKey(const std::string& pattern, float delay, int first, int last) {
    // Large enough for any finite delay: at most 45 characters for the float and 11 for each int.
    char numbers[96];
    std::snprintf(numbers, sizeof numbers, "%.4f%i%i", static_cast<double>(delay), first, last);
    return pattern + numbers;
}

}  // namespace

ResourceManager* ResourceManager::shared() {
    // Created on first use. After destroy() the next call makes a new manager, so pointers kept
    // from before must not be used.
    if (!sharedManager) {
        sharedManager = std::make_unique<ResourceManagerAndroid>();
    }
    return sharedManager.get();
}

void ResourceManager::destroy() {
    sharedManager.reset();
}

// The second member copies the first, which works only while screenSize_ is declared before
// recommendedResolution_ in the class.
ResourceManager::ResourceManager()
    : screenSize_(currentDesignResolution()), recommendedResolution_(screenSize_) {}

ResourceManager::~ResourceManager() = default;

eng::Size ResourceManager::getScreenSize() const {
    return screenSize_;
}

eng::Size ResourceManager::getRecommendedResolution() const {
    return recommendedResolution_;
}

double ResourceManager::getRecommendedScale() const {
    return recommendedScale_;
}

eng::Size ResourceManager::getBaseResolution() const {
    return baseResolution_;
}

double ResourceManager::getBaseScale() const {
    return baseScale_;
}

void ResourceManager::setBaseScale(double scale) {
    baseScale_ = scale;
}

std::string ResourceManager::appVersion() {
    return kDefaultVersion;
}

std::string ResourceManager::buildVersion() {
    return kDefaultVersion;
}

void ResourceManager::settingResourcePaths(
    const std::vector<eng::Size>& candidates,
    const std::vector<std::vector<std::string>>& directories) {
    const eng::Size screen = currentDesignResolution();
    const float w = screen.width;
    const float h = screen.height;
    if (candidates.empty()) {
        eng::logWarning("ResourceManager: no candidate resolution; keeping the search paths");
        return;
    }

    std::size_t chosen = 0;
    float best = std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const eng::Size& c = candidates[i];
        // The relative difference in area: a candidate with twice the screen's area scores 0.5,
        // one with half of it scores 1, so the larger one wins there.
        const float distance = std::fabs(w * h / (c.width * c.height) - 1.0f);
        // The later candidate wins a tie.
        if (distance <= best) {
            best = distance;
            chosen = i;
        }
    }
    // The directory lists run parallel to the candidates; a candidate without a list leaves the
    // search paths as they are.
    if (chosen < directories.size()) {
        eng::FileUtils::getInstance().setSearchPaths(directories[chosen]);
    }

    const eng::Size& size = candidates[chosen];
    // Candidates are expected in landscape form, so width and height are swapped for a portrait
    // screen.
    const eng::Size r = w >= h ? size : eng::Size(size.height, size.width);
    recommendedResolution_ = r;
    const float shortRatio = std::fmin(w, h) / std::fmin(r.width, r.height);
    const float longRatio = std::fmax(w, h) / std::fmax(r.width, r.height);
    // Up to a height of 600 the smaller ratio makes the whole resolution fit; above that the
    // larger one makes it cover the screen. For 1280x720 and a 1024x768 candidate the ratios are
    // 0.9375 and 1.25, and 1.25 is taken.
    recommendedScale_ =
        h <= 600.0f ? std::fmin(shortRatio, longRatio) : std::fmax(shortRatio, longRatio);
    // The square root turns an area ratio into a length ratio: a screen with four times the base
    // area gets scale 2.
    baseScale_ =
        static_cast<double>(std::sqrt(w * h / (baseResolution_.width * baseResolution_.height)));
    // This comes to 1 / recommendedScale_. At 1.25, a 1280x720 screen becomes 1024x576 logical
    // units.
    const float factor = r.width / (r.width * static_cast<float>(recommendedScale_));
    screenSize_ = eng::Size(w * factor, h * factor);
}

eng::Animation* ResourceManager::animationWithPattern(const std::string& pattern, float delay,
                                                      int first, int last) {
    const std::string key = animationKey(pattern, delay, first, last);
    // A missing entry and one of another type both give null here and lead to a rebuild.
    if (auto* cached = dynamic_cast<eng::Animation*>(cachedObject(kFrameAnimationsCache, key))) {
        return cached;
    }

    std::vector<eng::SpriteFrame*> frames;
    eng::SpriteFrameCache* frameCache = eng::SpriteFrameCache::getInstance();
    // `last` is exclusive; a negative one means to go on until a frame is missing. A gap in the
    // numbering ends the animation in either case.
    for (int i = first; last < 0 || i < last; ++i) {
        const std::optional<std::string> name = formatFramePattern(pattern, i);
        if (!name) {
            eng::logWarning(
                "ResourceManager: frame pattern \"%s\" needs exactly one integer conversion",
                pattern.c_str());
            break;
        }
        eng::SpriteFrame* frame = frameCache->findSpriteFrame(*name);
        if (frame == nullptr) {
            break;
        }
        frames.push_back(frame);
        // Leaves before ++i could overflow, which an open-ended range would otherwise allow.
        if (i == std::numeric_limits<int>::max()) {
            break;
        }
    }
    eng::Animation* animation = eng::Animation::createWithSpriteFrames(frames, delay, 1);
    if (animation != nullptr) {
        cacheObject(kFrameAnimationsCache, key, animation);
    }
    return animation;
}

eng::TmxMapInfo* ResourceManager::tmxMapInfo(const std::string& fileName) {
    if (auto* cached = dynamic_cast<eng::TmxMapInfo*>(cachedObject(kTmxFilesCache, fileName))) {
        return cached;
    }
    const std::string path = eng::FileUtils::getInstance().fullPathForFilename(fileName);
    // An unresolved name still goes to the parser, which answers an empty map and names the
    // file in its warning.
    eng::TmxMapInfo* info = eng::TmxMapInfo::create(path.empty() ? fileName : path);
    if (info != nullptr) {
        // Stored under the name as requested, not the resolved path, so the lookup above finds it
        // without touching the file system.
        cacheObject(kTmxFilesCache, fileName, info);
    }
    return info;
}

eng::ParticleSystem* ResourceManager::particleSystemWithFileName(const std::string& fileName) {
    eng::FileUtils& files = eng::FileUtils::getInstance();
    auto cached = particleDictionaries_.find(fileName);
    if (cached == particleDictionaries_.end()) {
        // The file utilities warn, naming the file, when it is missing or malformed; such a
        // file is read again next time rather than cached as nothing.
        eng::ValueMap dictionary = files.getValueMapFromFile(fileName);
        if (dictionary.empty()) {
            return nullptr;
        }
        cached = particleDictionaries_.emplace(fileName, std::move(dictionary)).first;
    }
    const std::string path = files.fullPathForFilename(fileName);
    eng::ParticleSystem* system =
        eng::ParticleSystem::createWithDictionary(cached->second, directoryOf(path));
    if (system == nullptr) {
        return nullptr;
    }
    // The cached dictionary stays unscaled and the factor is applied to the new system alone, so
    // repeated calls do not multiply it up.
    const float scale = static_cast<float>(baseScale_);
    system->setSourcePosition(system->getSourcePosition() * scale);
    system->setPosVar(system->getPosVar() * scale);
    system->setStartSize(system->getStartSize() * scale);
    system->setStartSizeVar(system->getStartSizeVar() * scale);
    system->setEndSize(system->getEndSize() * scale);
    system->setEndSizeVar(system->getEndSizeVar() * scale);
    // Speeds belong to gravity mode and radii to the other one, so only the lengths of the active
    // mode are scaled.
    if (system->getEmitterMode() == eng::ParticleSystem::Mode::Gravity) {
        system->setSpeed(system->getSpeed() * scale);
        system->setSpeedVar(system->getSpeedVar() * scale);
    } else {
        system->setStartRadius(system->getStartRadius() * scale);
        system->setStartRadiusVar(system->getStartRadiusVar() * scale);
        system->setEndRadius(system->getEndRadius() * scale);
    }
    return system;
}

void ResourceManager::cleanCache() {
    // Later requests build or read everything again, which is needed for changed search paths or a
    // changed base scale in map lookups and particle files to start from fresh data.
    caches_.clear();
    particleDictionaries_.clear();
}

std::size_t ResourceManager::cachedObjectCount(const std::string& cacheName) const {
    const auto cache = caches_.find(cacheName);
    return cache == caches_.end() ? 0 : cache->second.size();
}

eng::Ref* ResourceManager::cachedObject(const std::string& cacheName,
                                        const std::string& key) const {
    // Looked up with find(), so asking for an unknown cache does not create it; cacheObject()
    // creates it on the first store and replaces an entry with the same key.
    const auto cache = caches_.find(cacheName);
    if (cache == caches_.end()) {
        return nullptr;
    }
    const auto entry = cache->second.find(key);
    return entry == cache->second.end() ? nullptr : entry->second.get();
}

void ResourceManager::cacheObject(const std::string& cacheName, const std::string& key,
                                  eng::Ref* object) {
    caches_[cacheName][key] = object;
}

}  // namespace LL
