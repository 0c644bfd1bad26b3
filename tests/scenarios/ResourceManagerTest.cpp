// The resource manager's caches of animations, tile maps and particle settings.
#include <gtest/gtest.h>

#include <string>

#include "engine/files/FileUtils.h"
#include "engine/media/Animation.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TmxMapInfo.h"
#include "engine/nodes/ParticleSystem.h"
#include "shell/ll/ResourceManager.h"
#include "support/ShellScenario.h"

namespace scenario {
namespace {

// Asks the shared resource manager for animations, tile maps and particle systems and checks what
// it builds, what it keeps and what cleanCache drops. Caching is seen in two ways: the same
// request returns the same pointer, or a file changed on disk has no effect until the cache is
// cleaned. The fixture launches the game first, then loads the main screen's sprite frames, which
// the animation test relies on. Maps and particle settings come from small files that the tests
// write themselves.
class ResourceManagerTest : public ShellScenario {
protected:
    void SetUp() override {
        ShellScenario::SetUp();
        launchToMainScreen();
        resources_ = LL::ResourceManager::shared();
        eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("main_screen.plist");
    }

    // A file in the writable directory, named by its absolute path.
    std::string writeFile(const std::string& name, const std::string& text) {
        const std::string path = harness().writablePath() + name;
        // A failed write is reported here but does not stop the test, so later checks may fail as
        // a result.
        EXPECT_TRUE(eng::FileUtils::getInstance().writeStringToFile(text, path));
        return path;
    }

    // Builds a property list in which every real-valued key has the same value, so a test can tell
    // a scaled setting from an unscaled one by comparing with that number. The emitter type is
    // written apart, as an integer.
    static std::string particleSettings(int emitterType, float scaleOne) {
        const std::string value = std::to_string(scaleOne);
        std::string body;
        for (const char* key :
             {"sourcePositionx", "sourcePositiony", "sourcePositionVariancex",
              "sourcePositionVariancey", "startParticleSize", "startParticleSizeVariance",
              "finishParticleSize", "finishParticleSizeVariance", "speed", "speedVariance",
              "maxRadius", "maxRadiusVariance", "minRadius", "angle"}) {
            body += std::string("<key>") + key + "</key><real>" + value + "</real>";
        }
        body += "<key>emitterType</key><integer>" + std::to_string(emitterType) + "</integer>";
        return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>" + body + "</dict></plist>";
    }

    LL::ResourceManager* resources_ = nullptr;
};

// The %.4i pads the number to four digits, so frame 1 is main_screen_frog_blink_0001.png.
constexpr const char* kBlink = "main_screen_frog_blink_%.4i.png";

TEST_F(ResourceManagerTest, AnimationsTakeTheFramesUpToTheFirstMissingOneAndAreCached) {
    // An end of -1 sets no upper limit, so frames are taken from 1 until a number is missing.
    // Eight are found.
    eng::Animation* all = resources_->animationWithPattern(kBlink, 0.5f, 1, -1);
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(all->getFrameCount(), 8u);
    EXPECT_FLOAT_EQ(all->getDelayPerUnit(), 0.5f);
    EXPECT_EQ(all->getLoops(), 1u);
    EXPECT_EQ(resources_->animationWithPattern(kBlink, 0.5f, 1, -1), all);
    // The delay is part of what identifies a cached animation: the same frames at another speed
    // must be a separate object, or one user would change another's timing.
    EXPECT_NE(resources_->animationWithPattern(kBlink, 0.25f, 1, -1), all);

    // The start is included and the end is not, so 3 to 6 gives frames 3, 4 and 5. From 6 to 100
    // the frames run out after 8, which gives 6, 7 and 8.
    EXPECT_EQ(resources_->animationWithPattern(kBlink, 0.5f, 3, 6)->getFrameCount(), 3u);
    EXPECT_EQ(resources_->animationWithPattern(kBlink, 0.5f, 6, 100)->getFrameCount(), 3u);

    // Nothing found is an empty animation, cached like any other.
    eng::Animation* none = resources_->animationWithPattern("no_such_frame_%i.png", 0.5f, 1, -1);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->getFrameCount(), 0u);
    EXPECT_EQ(resources_->animationWithPattern("no_such_frame_%i.png", 0.5f, 1, -1), none);

    // A pattern that is no frame pattern is refused with a warning naming it.
    EXPECT_EQ(resources_->animationWithPattern("bad_%s.png", 0.5f, 1, -1)->getFrameCount(), 0u);
    EXPECT_EQ(logLinesWith("\"bad_%s.png\"").size(), 1u);

    // Holding a reference keeps the old animation's memory in use. If it were freed, the new
    // animation could be given the same address and the comparison would fail by chance.
    eng::RefPtr<eng::Animation> kept(all);
    resources_->cleanCache();
    EXPECT_NE(resources_->animationWithPattern(kBlink, 0.5f, 1, -1), all);
}

TEST_F(ResourceManagerTest, TileMapsAreParsedOnceUntilTheCacheIsCleaned) {
    const std::string path = writeFile(
        "grid.tmx",
        "<?xml version=\"1.0\"?><map version=\"1.0\" orientation=\"orthogonal\" width=\"2\" "
        "height=\"1\" tilewidth=\"8\" tileheight=\"8\"><layer name=\"g\" width=\"2\" "
        "height=\"1\"><data encoding=\"csv\">1,2</data></layer></map>");
    eng::TmxMapInfo* map = resources_->tmxMapInfo(path);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getMapWidth(), 2);
    EXPECT_EQ(resources_->tmxMapInfo(path), map);

    // Kept alive for the same reason as the animation above: the newly parsed map must not be able
    // to take the old one's address.
    eng::RefPtr<eng::TmxMapInfo> kept(map);
    resources_->cleanCache();
    eng::TmxMapInfo* again = resources_->tmxMapInfo(path);
    EXPECT_NE(again, map);
    EXPECT_EQ(again->getMapWidth(), 2);

    // A missing map is the parser's empty map.
    eng::TmxMapInfo* missing = resources_->tmxMapInfo("NoSuchGrids.tmx");
    // The result is an object even when the file is missing, so callers have to ask isEmpty rather
    // than test for null.
    ASSERT_NE(missing, nullptr);
    EXPECT_TRUE(missing->isEmpty());
}

TEST_F(ResourceManagerTest, ParticleSizesGrowWithTheBaseScale) {
    const float scale = static_cast<float>(resources_->getBaseScale());
    const std::string gravity = writeFile("gravity.plist", particleSettings(0, 2.0f));
    eng::ParticleSystem* system = resources_->particleSystemWithFileName(gravity);
    ASSERT_NE(system, nullptr);
    EXPECT_FLOAT_EQ(system->getSourcePosition().x, 2.0f * scale);
    EXPECT_FLOAT_EQ(system->getPosVar().y, 2.0f * scale);
    EXPECT_FLOAT_EQ(system->getStartSize(), 2.0f * scale);
    EXPECT_FLOAT_EQ(system->getEndSizeVar(), 2.0f * scale);
    EXPECT_FLOAT_EQ(system->getSpeed(), 2.0f * scale);
    EXPECT_FLOAT_EQ(system->getSpeedVar(), 2.0f * scale);
    // The angle is a direction and not a length, so it keeps the file's 2.0 while sizes, positions
    // and speeds are multiplied by the base scale.
    EXPECT_FLOAT_EQ(system->getAngle(), 2.0f);

    // The radius settings are checked with emitter type 1, and the first file uses type 0 for the
    // speeds. A value of 3.0 sets these results apart from the earlier 2.0.
    const std::string radius = writeFile("radius.plist", particleSettings(1, 3.0f));
    eng::ParticleSystem* circling = resources_->particleSystemWithFileName(radius);
    ASSERT_NE(circling, nullptr);
    EXPECT_FLOAT_EQ(circling->getStartRadius(), 3.0f * scale);
    EXPECT_FLOAT_EQ(circling->getStartRadiusVar(), 3.0f * scale);
    EXPECT_FLOAT_EQ(circling->getEndRadius(), 3.0f * scale);

    // The settings are read once: a changed file shows only after the cache is cleaned.
    writeFile("gravity.plist", particleSettings(0, 4.0f));
    // The file now says 4.0, but the cached settings still give 2.0 times the scale.
    EXPECT_FLOAT_EQ(resources_->particleSystemWithFileName(gravity)->getStartSize(), 2.0f * scale);
    resources_->cleanCache();
    EXPECT_FLOAT_EQ(resources_->particleSystemWithFileName(gravity)->getStartSize(), 4.0f * scale);

    // Unlike a missing map or animation, a missing particle file gives null, so callers must check
    // for it.
    EXPECT_EQ(resources_->particleSystemWithFileName("no_such_effect.plist"), nullptr);
}

}  // namespace
}  // namespace scenario
