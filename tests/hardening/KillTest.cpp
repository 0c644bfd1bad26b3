// The real game, headless, killed by SIGKILL at system calls of its file writes drawn from a
// fixed seed, then started again on the same profile directory.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/files/DurableWrite.h"
#include "foundation/FileReader.h"
#include "foundation/Object.h"
#include "foundation/ProfileManager.h"
#include "tests/common/TemporaryDirectory.h"

namespace {

namespace fs = std::filesystem;
using test_common::readBytes;

// The keys the script changes: levels won, gems spent, settings switched, cards merged.
const char* const kWatchedKeys[] = {
    "GemsCount",           "SoundEnabled", "musicEnabled",   "CurrentLevelNumber", "BestScore",
    "CurrentRankProgress", "Rank",         "CollectedCards", "MissionsProgress",   "UpgradeCard",
};

// What the profile holds before the run, which no moment of it may lose.
const char* const kStartingKeys[] = {"GemsCount", "CollectedCards"};

constexpr long kGameSeed = 11;

long environmentNumber(const char* name, long fallback) {
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::strtol(text, nullptr, 10) : fallback;
}

struct Run {
    int status = 0;
    std::string errors;

    bool killed() const { return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL; }
    bool succeeded() const { return WIFEXITED(status) && WEXITSTATUS(status) == 0; }
};

// bolo --headless with `arguments`, its output thrown away and its errors kept.
Run runGame(const std::vector<std::string>& arguments, const std::string& errorsFile) {
    std::vector<std::string> all = {BOLO_EXECUTABLE, "--headless", "--seed",
                                    std::to_string(kGameSeed)};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : all) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    // Spawned, not forked: a sanitized test process is large, and copying its page tables
    // for every start would cost more than the game's run.
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, errorsFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0) {
        return Run{-1, "cannot start " + all.front()};
    }
    Run run;
    waitpid(child, &run.status, 0);
    run.errors = readBytes(errorsFile);
    return run;
}

// The last version of each file that the run put in place, from its "index".
std::map<std::string, std::string> lastVersions(const std::string& versions) {
    std::map<std::string, std::string> last;
    std::ifstream index(versions + "/index");
    std::string line;
    while (std::getline(index, line)) {
        const std::size_t tab = line.find('\t');
        if (tab != std::string::npos) {
            last[line.substr(tab + 1)] = versions + "/" + line.substr(0, tab);
        }
    }
    return last;
}

std::vector<std::string> filesBelow(const fs::path& root, bool (*wanted)(const std::string&)) {
    std::vector<std::string> found;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root, error)) {
        if (wanted(entry.path().filename().string())) {
            found.push_back(fs::relative(entry.path(), root).string());
        }
    }
    return found;
}

bool isUnreadableCopy(const std::string& name) {
    return name.find(".unreadable") != std::string::npos;
}

// The watched keys of the profile in `directory`, read from a copy so that nothing the reading
// writes lands there; `unreadable` says what could not be read.
eng::ValueMap watchedValues(const std::string& directory, const std::string& copy,
                            std::string& unreadable) {
    unreadable.clear();
    const std::string profile = directory + "/Default.profile";
    eng::ValueMap values;
    if (!fs::exists(profile)) {
        return values;
    }
    LL::Object root;
    LL::FileReader reader(profile);
    if (!reader.Read(root) || reader.EndedOpen()) {
        unreadable = reader.GetError().empty() ? "objects left open" : reader.GetError();
        return values;
    }
    fs::create_directories(copy);
    fs::copy_file(profile, copy + "/Default.profile");
    LL::ProfileManager store(false, copy.c_str());
    for (const char* key : kWatchedKeys) {
        bool missing = true;
        const eng::Value& value = store.getValue(key, &missing);
        if (!missing) {
            values[key] = value;
        }
    }
    return values;
}

// A script for the second start that checks, in its first frame, that the game reads every
// watched key as the kill left it, then lets the launch write what it writes.
std::string checkScript(const eng::ValueMap& profile) {
    std::string script = "step 1\n";
    // A key the profile does not hold yet is the game's to fill with its default.
    for (const auto& [key, stored] : profile) {
        const eng::Value::Type type = stored.getType();
        const std::string value =
            type == eng::Value::Type::Integer ? std::to_string(stored.asInt64())
            : type == eng::Value::Type::Boolean || type == eng::Value::Type::String
                ? stored.asString()
                : stored.getDescription();
        std::ostringstream line;
        // The script's quotes: \" and \\ inside them.
        line << "expect profile " << key << " " << std::quoted(value) << "\n";
        script += line.str();
    }
    return script + "advance 1\n";
}

// A player some way into the game: gems to spend and pairs of cards to merge.
void startingProfile(const std::string& directory) {
    fs::create_directories(directory);
    LL::ProfileManager store(false, directory.c_str());
    eng::ValueVector cards;
    for (const int type : {1, 1, 2, 2, 3, 3}) {
        cards.emplace_back(eng::ValueVector{eng::Value(type), eng::Value(1)});
    }
    store.setValue(eng::Value(std::move(cards)), "CollectedCards");
    store.setValue(300, "GemsCount");
}

struct Trial {
    // What the kill or the second start did wrong; empty when nothing.
    std::string problems;
    // The kill came in the middle of a write and left its temporary file.
    bool leftTemporary = false;
};

Trial killTrial(long call, const std::string& script) {
    test_common::TemporaryDirectory work(test_common::fastTemporaryParent());
    const std::string profileDir = work.file("profile");
    startingProfile(profileDir);
    const std::string versions = work.file("versions");
    const Run killed =
        runGame({"--profile-dir", profileDir, "--script", script, "--kill-at-file-call",
                 std::to_string(call), "--file-versions", versions},
                work.file("killed.err"));
    std::ostringstream problems;
    Trial trial;
    trial.leftTemporary = !filesBelow(profileDir, &eng::isDurableWriteTemporary).empty();
    if (!killed.killed() && !killed.succeeded()) {
        problems << "the run to kill failed: " << killed.errors;
    }
    // Each file holds the last version the run put in place: the old one when the kill came
    // before its rename, the new one after.
    for (const auto& [path, version] : lastVersions(versions)) {
        if (readBytes(path) != readBytes(version)) {
            problems << path << " is not its last version put in place (" << version << ")\n";
        }
    }
    std::string unreadable;
    const eng::ValueMap before =
        watchedValues(profileDir, work.file("read-after-kill"), unreadable);
    if (!unreadable.empty()) {
        problems << "the profile left by the kill is unreadable: " << unreadable << "\n";
    }
    for (const char* key : kStartingKeys) {
        if (before.count(key) == 0) {
            problems << key << ", which the profile held from the start, was lost\n";
        }
    }

    const std::string check = work.file("check.txt");
    test_common::writeBytes(check, checkScript(before));
    // Its file versions are not looked at: the option only spares the syncs, as for the kill.
    const Run again = runGame({"--profile-dir", profileDir, "--script", check, "--file-versions",
                               work.file("versions-again")},
                              work.file("again.err"));
    if (!again.succeeded()) {
        problems << "the game did not start again on the profile as the kill left it: "
                 << again.errors;
    }
    if (again.errors.find("could not be read") != std::string::npos) {
        problems << "the game could not read the profile: " << again.errors;
    }
    for (const std::string& copy : filesBelow(profileDir, &isUnreadableCopy)) {
        problems << "an unreadable profile was kept: " << copy << "\n";
    }
    for (const std::string& left : filesBelow(profileDir, &eng::isDurableWriteTemporary)) {
        problems << "a temporary file was left behind: " << left << "\n";
    }
    watchedValues(profileDir, work.file("read-after-start"), unreadable);
    if (!unreadable.empty()) {
        problems << "the profile after the second start is unreadable: " << unreadable << "\n";
    }
    trial.problems = problems.str();
    return trial;
}

// The system calls of a whole run that nothing kills.
long callsOfAWholeRun(const std::string& script) {
    test_common::TemporaryDirectory work(test_common::fastTemporaryParent());
    const std::string versions = work.file("versions");
    startingProfile(work.file("profile"));
    const Run run = runGame(
        {"--profile-dir", work.file("profile"), "--script", script, "--file-versions", versions},
        work.file("whole.err"));
    EXPECT_TRUE(run.succeeded()) << run.errors;
    return std::strtol(readBytes(versions + "/calls").c_str(), nullptr, 10);
}

// BOLO_KILL_TRIALS and BOLO_KILL_SEED change the number of trials and the seed of the kill
// moments, for long soaks; BOLO_KILL_JOBS how many trials run at once. The test command runs
// the defaults. The moments are drawn before any trial runs, so the verdict does not depend on
// the jobs.
TEST(KillTest, AKilledGameStartsAgainOnTheOldOrTheNewValueOfEveryKey) {
    const std::string script = BOLO_KILL_SCRIPT;
    const long trials = environmentNumber("BOLO_KILL_TRIALS", 50);
    const long jobs = std::max(1L, environmentNumber("BOLO_KILL_JOBS", 2));
    const long calls = callsOfAWholeRun(script);
    ASSERT_GT(calls, 100) << "the script writes too little to kill it in many places";
    std::mt19937 random(static_cast<unsigned>(environmentNumber("BOLO_KILL_SEED", 24)));
    std::uniform_int_distribution<long> moment(1, calls);
    std::vector<long> moments(static_cast<std::size_t>(std::max(0L, trials)));
    for (long& call : moments) {
        call = moment(random);
    }
    std::vector<Trial> results(moments.size());
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> workers;
    for (long job = 0; job < jobs; ++job) {
        workers.emplace_back([&] {
            for (std::size_t trial = next++; trial < moments.size(); trial = next++) {
                results[trial] = killTrial(moments[trial], script);
            }
        });
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
    long failures = 0;
    long temporaries = 0;
    for (std::size_t trial = 0; trial < moments.size(); ++trial) {
        temporaries += results[trial].leftTemporary ? 1 : 0;
        if (!results[trial].problems.empty()) {
            ++failures;
            ADD_FAILURE() << "killed at file call " << moments[trial] << " of " << calls << ":\n"
                          << results[trial].problems;
        }
    }
    std::printf(
        "kill trials: %ld, kill moments 1 to %ld; %ld kills left a temporary file; %ld "
        "trials lost a value or left a file unreadable or behind\n",
        trials, calls, temporaries, failures);
}

}  // namespace
