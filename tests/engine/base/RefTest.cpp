/*
 * Checks when reference-counted objects die. Objects from createObject start with one reference
 * that belongs to the shared autorelease pool, and the test classes write to gLog as they are
 * destroyed, so the log shows both the moment and the order of destruction. The tests then vary
 * who else holds a reference: a RefPtr, a RefVector, another object or a deferred deletion scope.
 * Pool and log are shared by all tests here, so the fixture resets both.
 */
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
        // The name is stored before the result is decided, so an object whose init fails still
        // logs "destroyed fail".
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
        // Drain before clearing: leftovers from earlier code may log as they die, and those
        // entries must not reach the test.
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
    // The count went from 1 to 2 with the RefPtr and back to 1 when the pool let go.
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    kept.reset();
    EXPECT_EQ(gLog, std::vector<std::string>{"destroyed kept"});
}

TEST_F(RefTest, ObjectsAutoreleasedDuringADrainWaitForTheNext) {
    // Chained logs nothing itself. Its destructor puts "late" into the pool in the middle of the
    // first drain, so one object is left for the second.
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
    // One reference is the pool's and two are the vector's, as the same object fills two slots.
    // Erasing it removes one slot, which leaves 2.
    EXPECT_EQ(probe->getReferenceCount(), 3u);
    EXPECT_TRUE(vector.eraseObject(probe));
    EXPECT_EQ(probe->getReferenceCount(), 2u);
    eng::AutoreleasePool::shared().drain();
    EXPECT_TRUE(gLog.empty());
    vector.clear();
    EXPECT_EQ(gLog, std::vector<std::string>{"destroyed v"});
}

class Releasing : public eng::Ref {
public:
    ~Releasing() override {
        gLog.push_back("destroyed releasing");
        if (held != nullptr) {
            // Gives back the reference taken in init. The log entry above comes first, so the
            // owner appears before the object it held.
            held->release();
        }
    }
    bool init(Probe* probe) {
        held = probe;
        held->retain();
        return true;
    }
    Probe* held = nullptr;
};

TEST_F(RefTest, DeferredDeletionKeepsReleasedObjectsUntilTheOutermostScopeEnds) {
    Probe* first = eng::createObject<Probe>("first");
    Probe* second = eng::createObject<Probe>("second");
    first->retain();
    second->retain();
    // Takes away the pool's references, so the retains above are the last ones and a single
    // release brings the count to zero.
    eng::AutoreleasePool::shared().drain();
    {
        eng::DeferredDeletionScope outer;
        first->release();
        {
            eng::DeferredDeletionScope inner;
            second->release();
        }
        // Still readable: only the outermost scope destroys.
        EXPECT_EQ(first->name, "first");
        EXPECT_EQ(second->name, "second");
        EXPECT_TRUE(gLog.empty());
    }
    EXPECT_EQ(gLog, (std::vector<std::string>{"destroyed first", "destroyed second"}));

    // Without a scope an object goes at once.
    Probe* third = eng::createObject<Probe>("third");
    third->retain();
    eng::AutoreleasePool::shared().drain();
    third->release();
    EXPECT_EQ(gLog.back(), "destroyed third");
}

TEST_F(RefTest, ObjectsReleasedByADeferredDestructorGoToo) {
    Probe* probe = eng::createObject<Probe>("held");
    auto* owner = eng::createObject<Releasing>(probe);
    owner->retain();
    eng::AutoreleasePool::shared().drain();
    {
        eng::DeferredDeletionScope scope;
        // The owner's destructor runs when the scope ends and releases the probe at that point, so
        // the scope has to handle objects that arrive while it is already deleting.
        owner->release();
    }
    EXPECT_EQ(gLog, (std::vector<std::string>{"destroyed releasing", "destroyed held"}));
}

}  // namespace
