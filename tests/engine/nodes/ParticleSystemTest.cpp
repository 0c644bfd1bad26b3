/*
 * Checks how a ParticleSystem is built from a property list, either a file on disk or a dictionary
 * in memory. The fixture points FileUtils at a temporary directory, so a test first writes its
 * plist and picture there and then loads them by a path relative to that root. The text of the
 * gravity files comes from a small builder fed with key and value strings. Warnings raised while
 * loading are captured, which lets the tests tell a clean load, a partial load and a refusal
 * apart.
 */
#include "engine/base/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/media/Texture2D.h"
#include "engine/nodes/ParticleSystem.h"
#include "tests/engine/support/SpriteSheetFiles.h"
#include "tests/common/TemporaryDirectory.h"
#include "tests/engine/support/WarningCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace {

using eng::ParticleColor;
using eng::ParticleSystem;
using eng::Vec2;

// Values go in unescaped and as real elements, even whole ones such as maxParticles, so the loader
// has to turn a real 120 into an integer count. An empty texture leaves the textureFileName key
// out altogether.
std::string particlePlist(const std::map<std::string, std::string>& numbers,
                          const std::string& texture) {
    std::string body;
    for (const auto& [key, value] : numbers) {
        body += "<key>" + key + "</key><real>" + value + "</real>\n";
    }
    if (!texture.empty()) {
        body += "<key>textureFileName</key><string>" + texture + "</string>\n";
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n" + body +
           "</dict></plist>\n";
}

// Sizes, spins, speeds and their variances hold different numbers, so a getter that reads the
// wrong key shows up. Keys left out, such as finishColorVarianceRed, are expected to read as zero.
const std::map<std::string, std::string> kGravityFile = {
    {"maxParticles", "120"},
    {"duration", "-1"},
    {"emitterType", "0"},
    {"angle", "90"},
    {"angleVariance", "15"},
    {"particleLifespan", "1.5"},
    {"particleLifespanVariance", "0.25"},
    {"startParticleSize", "32"},
    {"startParticleSizeVariance", "4"},
    {"finishParticleSize", "-1"},
    {"finishParticleSizeVariance", "2"},
    {"sourcePositionx", "160"},
    {"sourcePositiony", "240"},
    {"sourcePositionVariancex", "7"},
    {"sourcePositionVariancey", "3"},
    {"rotationStart", "10"},
    {"rotationEndVariance", "20"},
    {"startColorRed", "1"},
    {"startColorGreen", "0.5"},
    {"startColorBlue", "0.25"},
    {"startColorAlpha", "1"},
    {"finishColorVarianceAlpha", "0.5"},
    {"blendFuncSource", "770"},
    {"blendFuncDestination", "1"},
    {"gravityx", "0"},
    {"gravityy", "-300"},
    {"speed", "200"},
    {"speedVariance", "30"},
    {"radialAcceleration", "-10"},
    {"tangentialAccelVariance", "5"},
};

class ParticleSystemTest : public ::testing::Test {
protected:
    void SetUp() override { eng::FileUtils::getInstance().setResourceRoot(root.withSlash()); }
    void TearDown() override {
        eng::Director::destroyInstance();
        eng::FileUtils::destroyInstance();
        // Drained last, once both singletons are gone, to let go of what the create calls of the
        // test left in the pool.
        eng::AutoreleasePool::shared().drain();
    }

    test_common::TemporaryDirectory root;
    eng::test::WarningCapture warnings;
};

TEST_F(ParticleSystemTest, AGravityFileGivesEveryProperty) {
    std::filesystem::create_directories(root.path() / "share");
    ASSERT_TRUE(eng::test::writePng((root.path() / "share" / "spark.png").string(), 16, 16));
    // The plist names its texture as plain spark.png while both files lie in share, so the picture
    // has to be found beside the plist and not at the resource root.
    root.write("share/burst.plist", particlePlist(kGravityFile, "spark.png"));

    ParticleSystem* system = ParticleSystem::create("share/burst.plist");
    ASSERT_NE(system, nullptr) << warnings.text();
    EXPECT_EQ(system->getTotalParticles(), 120);
    EXPECT_EQ(system->getDuration(), ParticleSystem::kDurationInfinity);
    EXPECT_EQ(system->getEmitterMode(), ParticleSystem::Mode::Gravity);
    // No key gives the rate. It follows from 120 particles over a life of 1.5 seconds, which makes
    // 80 a second; the life variance plays no part.
    EXPECT_FLOAT_EQ(system->getEmissionRate(), 80.0f);
    EXPECT_EQ(system->getAngle(), 90.0f);
    EXPECT_EQ(system->getAngleVar(), 15.0f);
    EXPECT_EQ(system->getLife(), 1.5f);
    EXPECT_EQ(system->getLifeVar(), 0.25f);
    EXPECT_EQ(system->getStartSize(), 32.0f);
    EXPECT_EQ(system->getStartSizeVar(), 4.0f);
    // The -1 in the file is a marker and must come through unchanged, not clamped to a size of
    // zero.
    EXPECT_EQ(system->getEndSize(), ParticleSystem::kStartSizeEqualToEndSize);
    EXPECT_EQ(system->getEndSizeVar(), 2.0f);
    EXPECT_EQ(system->getSourcePosition(), Vec2(160, 240));
    EXPECT_EQ(system->getPosVar(), Vec2(7, 3));
    EXPECT_EQ(system->getStartSpin(), 10.0f);
    EXPECT_EQ(system->getEndSpinVar(), 20.0f);
    EXPECT_EQ(system->getStartColor(), (ParticleColor{1.0f, 0.5f, 0.25f, 1.0f}));
    // The file gives just the alpha variance; the three absent channels stay at 0.
    EXPECT_EQ(system->getEndColorVar(), (ParticleColor{0, 0, 0, 0.5f}));
    // The source and destination factors 770 and 1 together must equal the additive preset.
    EXPECT_EQ(system->getBlendFunc(), eng::BlendFunc::ADDITIVE);
    EXPECT_EQ(system->getGravity(), Vec2(0, -300));
    EXPECT_EQ(system->getSpeed(), 200.0f);
    EXPECT_EQ(system->getSpeedVar(), 30.0f);
    EXPECT_EQ(system->getRadialAccel(), -10.0f);
    EXPECT_EQ(system->getTangentialAccelVar(), 5.0f);
    // The name is kept as the file wrote it, without the share directory in which the picture was
    // found.
    EXPECT_EQ(system->getTextureFileName(), "spark.png");
    ASSERT_NE(system->getTexture(), nullptr);
    EXPECT_EQ(system->getTexture()->getPixelsWide(), 16);
    EXPECT_TRUE(system->isActive());
    EXPECT_TRUE(warnings.lines().empty()) << warnings.text();
}

TEST_F(ParticleSystemTest, RadiusModeTakesTheStartRadiusFromMaxRadius) {
    // Particles start at maxRadius and end at minRadius, so 100 and 5 come back as start and end
    // radius. The values arrive already typed, integers beside doubles, without going through the
    // plist parser.
    eng::ValueMap dictionary = {{"maxParticles", eng::Value(50)},
                                {"emitterType", eng::Value(1)},
                                {"maxRadius", eng::Value(100.0)},
                                {"maxRadiusVariance", eng::Value(10.0)},
                                {"minRadius", eng::Value(5.0)},
                                {"rotatePerSecond", eng::Value(45.0)},
                                {"rotatePerSecondVariance", eng::Value(4.5)}};
    ParticleSystem* system = ParticleSystem::createWithDictionary(dictionary);
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getEmitterMode(), ParticleSystem::Mode::Radius);
    EXPECT_EQ(system->getStartRadius(), 100.0f);
    EXPECT_EQ(system->getStartRadiusVar(), 10.0f);
    EXPECT_EQ(system->getEndRadius(), 5.0f);
    EXPECT_EQ(system->getRotatePerSecond(), 45.0f);
    EXPECT_EQ(system->getRotatePerSecondVar(), 4.5f);
    // The dictionary has no lifespan, so the rate can't be 50 particles divided by their life; it
    // has to be 0 and not infinite.
    EXPECT_EQ(system->getEmissionRate(), 0.0f);
    EXPECT_EQ(system->getTexture(), nullptr);
    system->stopSystem();
    EXPECT_FALSE(system->isActive());
}

TEST_F(ParticleSystemTest, BadFilesGiveNullAndOneWarningNamingTheFile) {
    // This file breaks off inside its dict. The next one is well formed but has an array at its
    // root, where settings need a dictionary. absent.plist is not written at all.
    root.write("broken.plist", "<plist><dict><key>maxParticles</key>");
    root.write("list.plist", "<plist><array/></plist>");
    for (const std::string name : {"absent.plist", "broken.plist", "list.plist"}) {
        // Without this the count below would include the warnings of the names tried before.
        warnings.clear();
        EXPECT_EQ(ParticleSystem::create(name), nullptr) << name;
        ASSERT_EQ(warnings.lines().size(), 1u) << warnings.text();
        EXPECT_NE(warnings.lines()[0].find(name), std::string::npos) << warnings.text();
    }
}

TEST_F(ParticleSystemTest, AMissingTextureLeavesTheSettingsAndOneWarning) {
    root.write("burst.plist", particlePlist(kGravityFile, "gone.png"));
    ParticleSystem* system = ParticleSystem::create("burst.plist");
    ASSERT_NE(system, nullptr);
    // A lost picture doesn't make loading fail: the system comes back with its settings and the
    // name it looked for, just without a texture.
    EXPECT_EQ(system->getTexture(), nullptr);
    EXPECT_EQ(system->getTextureFileName(), "gone.png");
    EXPECT_EQ(system->getTotalParticles(), 120);
    ASSERT_EQ(warnings.lines().size(), 1u) << warnings.text();
    EXPECT_NE(warnings.lines()[0].find("gone.png"), std::string::npos);
}

}  // namespace
