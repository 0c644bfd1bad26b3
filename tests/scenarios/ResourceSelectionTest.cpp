// The resource set, the scales and the layers' size follow the device's frame, in either
// orientation.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Director.h"
#include "engine/base/GLView.h"
#include "engine/files/FileUtils.h"
#include "engine/nodes/Sprite.h"
#include "shell/SplashScreen.h"
#include "shell/ll/ResourceManager.h"
#include "support/ShellScenario.h"

namespace scenario {
namespace {

// Launches the shell once per frame size and orientation and checks what the launch settled on:
// the view's landscape size, the resource set, the scales and the splash drawn with them. A table
// row carries a landscape frame and the values expected for it, so one row serves both
// orientations. In the rows the design size is the frame divided by the recommended scale: 800 x
// 480 over 0.75 gives 1066.67 x 640. The base scale is the square root of width times height over
// 153600: 1280 x 720 gives 6, so 2.449.
struct Screen {
    float width;
    float height;
    float chosenWidth;
    float chosenHeight;
    const char* textures;
    double recommendedScale;
    float designWidth;
    float designHeight;
    double baseScale;
};

// GoogleTest prints a failing case's parameter through this operator, found by its namespace;
// without it the struct would appear as raw bytes.
std::ostream& operator<<(std::ostream& out, const Screen& screen) {
    return out << screen.width << "x" << screen.height;
}

class ResourceSelectionTest : public ShellScenario,
                              public ::testing::WithParamInterface<std::tuple<Screen, bool>> {};

TEST_P(ResourceSelectionTest, ChoosesTheSetAndScalesOfTheLandscapeFrame) {
    const auto& [expected, portrait] = GetParam();
    LaunchSettings settings;
    // Portrait swaps only the frame handed to the launch. The expected values stay as they are, so
    // the view must report 1280 x 720 even when started as 720 x 1280.
    settings.frame = portrait ? eng::Size(expected.height, expected.width)
                              : eng::Size(expected.width, expected.height);
    launch(settings);

    eng::GLView* view = harness().director().getOpenGLView();
    EXPECT_EQ(view->getFrameSize(), eng::Size(expected.width, expected.height));
    EXPECT_EQ(view->getDesignResolutionSize(), eng::Size(expected.width, expected.height));

    LL::ResourceManager* resources = LL::ResourceManager::shared();
    EXPECT_EQ(resources->getRecommendedResolution(),
              eng::Size(expected.chosenWidth, expected.chosenHeight));
    // The table rounds to four decimals (1280 / 1136 is 1.12676, written 1.1268), hence the
    // tolerance.
    EXPECT_NEAR(resources->getRecommendedScale(), expected.recommendedScale, 1e-4);
    EXPECT_NEAR(resources->getScreenSize().width, expected.designWidth, 0.01);
    EXPECT_NEAR(resources->getScreenSize().height, expected.designHeight, 0.01);
    EXPECT_NEAR(resources->getBaseScale(), expected.baseScale, 1e-3);

    const std::vector<std::string> paths = eng::FileUtils::getInstance().getSearchPaths();
    const std::vector<std::string> directories = {"data", "fonts", "share", "media_android",
                                                  expected.textures};
    // The comparison covers the order of the paths too; just the last one depends on the frame.
    EXPECT_EQ(paths, directories);

    // The splash fills the frame: its design-space size times the recommended scale.
    auto* splash = screen<Bolo::SplashScreen>();
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->getContentSize(), resources->getScreenSize());
    EXPECT_FLOAT_EQ(splash->getScale(), static_cast<float>(resources->getRecommendedScale()));
    EXPECT_NEAR(splash->getContentSize().width * splash->getScale(), expected.width, 0.05);

    // The pictures come from the chosen set: the ultra-high set draws them at twice the size.
    const auto pictures = harness().findBySpriteFrame("splash.png");
    ASSERT_EQ(pictures.size(), 1u);
    const float pictureWidth =
        std::string(expected.textures).find("ultra") != std::string::npos ? 2300.0f : 1150.0f;
    EXPECT_EQ(pictures.front()->getContentSize().width, pictureWidth);
}

// The candidates are 960 x 640, 1136 x 640 (high definition), 2048 x 1536 and 2208 x 1242
// (ultra-high definition); a frame of exactly 1024 x 768 is its own only candidate.
const Screen kScreens[] = {
    {800, 480, 960, 640, "textures_high_definition", 0.75, 1066.67f, 640, 1.581},
    {1280, 720, 1136, 640, "textures_high_definition", 1.1268, 1136, 639, 2.449},
    {1920, 1080, 2208, 1242, "textures_ultra_high_definition", 0.8696, 2208, 1242, 3.674},
    {2560, 1600, 2048, 1536, "textures_ultra_high_definition", 1.25, 2048, 1280, 5.164},
    {1024, 768, 1024, 768, "textures_high_definition", 1.0, 1024, 768, 2.263},
    {1024, 769, 1136, 640, "textures_high_definition", 1.2016, 852.22f, 640, 2.264},
    {1136, 640, 1136, 640, "textures_high_definition", 1.0, 1136, 640, 2.176},
};

// Seven frames in two orientations make fourteen launches.
INSTANTIATE_TEST_SUITE_P(Frames, ResourceSelectionTest,
                         ::testing::Combine(::testing::ValuesIn(kScreens), ::testing::Bool()));

}  // namespace
}  // namespace scenario
