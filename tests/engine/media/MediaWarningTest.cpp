#include "engine/media/MediaWarning.h"

#include "tests/engine/support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

TEST(MediaWarningTest, ReachesTheEngineLogAsOneWarningLineVerbatim) {
    eng::test::LogCapture log;
    // A '%' in a file name must not be read as a format directive.
    eng::mediaWarning("texture \"100%s_done.png\": file not found");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, eng::LogLevel::Warning);
    EXPECT_EQ(log.lines()[0].text, "texture \"100%s_done.png\": file not found");
}

}  // namespace
