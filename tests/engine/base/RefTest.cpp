#include "engine/base/Ref.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> gLog;

class Probe : public eng::Ref {
public:
    ~Probe() override { gLog.push_back("destroyed " + name); }
    bool init(std::string n) {
        name = std::move(n);
        return name != "fail";
    }
    std::string name;
};

class Chained : public eng::Ref {
public:
    ~Chained() override {
        // A destructor that autoreleases something new must not disturb the running drain.
        auto* late = eng::createObject<Probe>("late");
        (void)late;
    }
    bool init() { return true; }
};

class RefTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::AutoreleasePool::shared().drain();
        gLog.clear();
    }
    void TearDown() override { eng::AutoreleasePool::shared().drain(); }
};

TEST_F(RefTest, CreateAutoreleasesAndDrainDestroys) {
    Probe* probe = eng::createObject<Probe>("a");
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->getReferenceCount(), 1u);
    EXPECT_TRUE(eng::AutoreleasePool::shared().contains(probe));
    eng::AutoreleasePool::shared().drain();
    EXPECT_EQ(gLog, std::vector<std::string>{"destroyed a"});
}

TEST_F(RefTest, FailedInitAnswersNullAndFreesTheObject) {
    EXPECT_EQ(eng::createObject<Probe>("fail"), nullptr);
    EXPECT_EQ(gLog, std::vector<std::string>{"destroyed fail"});
    EXPECT_EQ(eng::AutoreleasePool::shared().size(), 0u);
}

TEST_F(RefTest, RetainedObjectSurvivesTheDrain) {
    eng::RefPtr<Probe> kept = eng::createObject<Probe>("kept");
    eng::AutoreleasePool::shared().drain();
    EXPECT_TRUE(gLog.empty());
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    kept.reset();
    EXPECT_EQ(gLog, std::vector<std::string>{"destroyed kept"});
}

TEST_F(RefTest, ObjectsAutoreleasedDuringADrainWaitForTheNext) {
    eng::createObject<Chained>();
    eng::AutoreleasePool::shared().drain();
    EXPECT_TRUE(gLog.empty());
    EXPECT_EQ(eng::AutoreleasePool::shared().size(), 1u);
    eng::AutoreleasePool::shared().drain();
    EXPECT_EQ(gLog, std::vector<std::string>{"destroyed late"});
}

TEST_F(RefTest, RefVectorHoldsOneReferencePerElement) {
    Probe* probe = eng::createObject<Probe>("v");
    eng::RefVector<Probe> vector;
    vector.pushBack(probe);
    vector.pushBack(probe);
    EXPECT_EQ(probe->getReferenceCount(), 3u);
    EXPECT_TRUE(vector.eraseObject(probe));
    EXPECT_EQ(probe->getReferenceCount(), 2u);
    eng::AutoreleasePool::shared().drain();
    EXPECT_TRUE(gLog.empty());
    vector.clear();
    EXPECT_EQ(gLog, std::vector<std::string>{"destroyed v"});
}

}  // namespace
