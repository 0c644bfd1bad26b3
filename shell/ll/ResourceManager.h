#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/base/Value.h"

namespace eng {
class Animation;
class ParticleSystem;
class TmxMapInfo;
}  // namespace eng

namespace LL {

// Chooses, once at start-up, the prepared resource set that fits the screen, points the
// engine's file search at its directories and computes the two scales the rest of the game
// uses: the recommended scale (every screen and popup layer is scaled by it so that its
// design-space content fills the screen) and the base scale (a size factor against a
// 320 x 480 screen). Keeps caches of frame animations, tile-map descriptions and particle
// dictionaries, and answers the application's version strings.
class ResourceManager {
public:
    static constexpr const char* kFrameAnimationsCache = "FrameAnimationsCache";
    static constexpr const char* kTmxFilesCache = "TMXFilesCache";
    static constexpr const char* kDefaultVersion = "1.0";

    // Creates the platform's manager on first use.
    static ResourceManager* shared();
    static void destroy();

    // Takes the GL view's design resolution as screen size and recommended resolution.
    ResourceManager();
    ResourceManager(const ResourceManager&) = delete;
    ResourceManager& operator=(const ResourceManager&) = delete;

    // The device screen in design units once a set is chosen; every layer takes it as its
    // content size.
    virtual eng::Size getScreenSize() const;
    // The chosen candidate, oriented like the screen.
    virtual eng::Size getRecommendedResolution() const;
    virtual double getRecommendedScale() const;
    virtual eng::Size getBaseResolution() const;
    virtual double getBaseScale() const;
    virtual void setBaseScale(double scale);
    virtual ~ResourceManager();

    virtual std::string appVersion();
    virtual std::string buildVersion();

    // A new particle system from a particle property list (read once, then cached), its
    // positions and sizes multiplied by the base scale. Null, with a warning, when the file
    // is missing or not a dictionary.
    virtual eng::ParticleSystem* particleSystemWithFileName(const std::string& fileName);
    // Chooses the candidate whose area is nearest the screen's and installs the directory
    // list of the same position as the search paths.
    virtual void settingResourcePaths(const std::vector<eng::Size>& candidates,
                                      const std::vector<std::vector<std::string>>& directories);
    // Frames named by `pattern` (one integer conversion) from `first` up to `last` excluded,
    // or until a frame is missing when `last` is negative; cached by all four arguments. An
    // empty animation when no frame is found.
    virtual eng::Animation* animationWithPattern(const std::string& pattern, float delay, int first,
                                                 int last);
    // Parsed once per file name, then cached; an empty map for a missing or malformed file.
    virtual eng::TmxMapInfo* tmxMapInfo(const std::string& fileName);

    // Empties the animation and tile-map caches.
    void cleanCache();

    // Cached objects of a named cache, for inspection.
    std::size_t cachedObjectCount(const std::string& cacheName) const;

private:
    eng::Ref* cachedObject(const std::string& cacheName, const std::string& key) const;
    void cacheObject(const std::string& cacheName, const std::string& key, eng::Ref* object);

    eng::Size screenSize_;
    eng::Size recommendedResolution_;
    double recommendedScale_ = 1.0;
    eng::Size baseResolution_{320.0f, 480.0f};
    double baseScale_ = 1.0;
    std::map<std::string, eng::ValueMap> particleDictionaries_;
    std::map<std::string, std::map<std::string, eng::RefPtr<eng::Ref>>> caches_;
};

}  // namespace LL
