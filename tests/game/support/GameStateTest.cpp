/*
 * Gives each test its own isolated game and takes it apart again. SetUp points the engine's file
 * access at two new temporary directories, then replaces the clock, the audio backend and four
 * service managers. During a test the helpers write catalogues, step the scheduler and read the
 * profile back from disk. TearDown starts with the game context, goes on to the managers and
 * engine singletons, and removes the directories last. The managers own the mocks, so the
 * fixture's pointers to them are only borrowed.
 */
#include "GameStateTest.h"

#include <cstdlib>
#include <fstream>
#include <memory>
#include <stdexcept>

#include "PlistText.h"
#include "TestLevel.h"
#include "engine/base/Director.h"
#include "engine/base/Ref.h"
#include "engine/base/Scheduler.h"
#include "engine/files/FileUtils.h"
#include "engine/media/AudioEngine.h"
#include "foundation/LanguageManager.h"
#include "foundation/ProfileManager.h"
#include "services/CrossPromoManager.h"
#include "services/FriendPicture.h"
#include "services/FyberManager.h"
#include "services/SuperSonicManager.h"

namespace game_test {

namespace {

std::filesystem::path makeTemporaryDirectory(const char* purpose) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / (std::string("game-") + purpose + "-XXXXXX"))
            .string();
    // mkdtemp replaces the six X characters in place, so the string needs writable storage and
    // afterwards holds the real path, such as game-writable- followed by six generated characters.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary directory from " + pattern);
    }
    return pattern;
}

template <class Mock, class Manager>
Mock* installMock() {
    auto mock = std::make_unique<Mock>();
    // Taken before the move, which leaves the unique_ptr empty. The pointer stays usable only
    // while the manager keeps this mock as its shared instance.
    Mock* raw = mock.get();
    Manager::setShared(std::move(mock));
    return raw;
}

}  // namespace

void GameStateTest::SetUp() {
    writable_ = makeTemporaryDirectory("writable");
    resources_ = makeTemporaryDirectory("resources");
    eng::FileUtils& files = eng::FileUtils::getInstance();
    files.setWritablePath(writable_.string());
    files.setResourceRoot(resources_.string());
    files.setSearchPaths({});
    // The engine now holds a pointer to a member of this fixture, so TearDown has to reset it
    // before the fixture is destroyed.
    eng::Clock::setCurrent(&clock_);
    eng::AudioEngine::shared().setBackend(std::make_unique<eng::AudioRecorder>());
    gameCenter_ = installMock<testing::NiceMock<MockGameCenterManager>, LL::GameCenterManager>();
    analytics_ = installMock<testing::NiceMock<MockFlurryManager>, LL::FlurryManager>();
    notifications_ = installMock<testing::NiceMock<MockLocalNotificationsManager>,
                                 LL::LocalNotificationsManager>();
    backend_ = installMock<testing::NiceMock<MockParseManager>, LL::ParseManager>();
    // No test asks the real graph service for a friend's picture.
    LL::FriendPicture::setServiceBase("file://" + (writable_ / "graph").string());
    useTexts({});
}

void GameStateTest::TearDown() {
    // The context goes first, while the services and engine objects it was using still exist.
    Bolo::GameContext::destroy();
    eng::AutoreleasePool::shared().drain();
    // gmock checks a mock's expectations when the mock is destroyed, so unmet ones are reported
    // from these calls on.
    LL::GameCenterManager::destroy();
    LL::FlurryManager::destroy();
    LL::LocalNotificationsManager::destroy();
    LL::ParseManager::destroy();
    LL::SuperSonicManager::destroy();
    LL::CrossPromoManager::destroy();
    LL::FyberManager::destroy();
    LL::LanguageManager::destroy();
    eng::Director::destroyInstance();
    eng::FileUtils::destroyInstance();
    eng::Clock::setCurrent(nullptr);
    // With an error code, a directory that cannot be removed does not throw out of the tear-down.
    std::error_code ignored;
    std::filesystem::remove_all(writable_, ignored);
    std::filesystem::remove_all(resources_, ignored);
}

void GameStateTest::restart() {
    Bolo::GameContext::destroy();
    eng::AutoreleasePool::shared().drain();
}

void GameStateTest::writeData(const std::string& name, const eng::Value& root) {
    // The stream is a temporary, so the file is flushed and closed when this statement ends and
    // can be read straight after. Writing the same name again replaces the old contents.
    std::ofstream(resources_ / name, std::ios::binary | std::ios::trunc) << plistText(root);
}

eng::Value GameStateTest::storedOnDisk(const std::string& key) {
    // A second manager on the same directory reads the file itself, so values the game has set but
    // not yet flushed do not show up here.
    LL::ProfileManager reader(false, writable_.string().c_str());
    return reader.getValue(key);
}

void GameStateTest::useTexts(const eng::ValueMap& texts) {
    eng::ValueMap languages;
    languages["en"] = eng::Value(texts);
    LL::LanguageManager::shared()->selectLanguage("en", eng::Value(languages));
}

void GameStateTest::addLevels(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        // The name is captured by value because the creator can run long after this loop and the
        // caller's vector are gone.
        context().getLevelFactory().addCreator(name, [name] { return TestLevel::create(name); });
    }
}

void GameStateTest::tickSeconds(int seconds) {
    eng::Scheduler* scheduler = eng::Director::getInstance()->getScheduler();
    for (int second = 0; second < seconds; ++second) {
        // Only the scheduler is stepped here. A test that also depends on wall time has to move
        // clock_ itself.
        scheduler->update(1.0f);
    }
}

eng::AudioRecorder& GameStateTest::audio() {
    // The cast holds because SetUp installed an AudioRecorder; a test that sets another kind of
    // backend must not call this.
    return static_cast<eng::AudioRecorder&>(eng::AudioEngine::shared().getBackend());
}

eng::Value list(std::initializer_list<eng::Value> elements) {
    return eng::Value(eng::ValueVector(elements));
}

eng::Value dict(std::initializer_list<std::pair<const std::string, eng::Value>> members) {
    return eng::Value(eng::ValueMap(members));
}

}  // namespace game_test
