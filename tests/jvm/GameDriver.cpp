// The native side of the JVM tests' driver (class jvmtest.GameDriver): boots the game headless
// with the JNI host on the generated resources, steps it, calls host methods as the game's
// platform classes do, and reports what the game did with the host's callbacks.
#include <jni.h>

#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/media/Image.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/testing/Harness.h"
#include "host/Host.h"
#include "host/HostNativeMethods.h"
#include "services/CrossPromoManager.h"
#include "services/FyberManager.h"
#include "services/SuperSonicManager.h"
#include "services/SuperSonicManagerDelegate.h"
#include "services/hosts/JniCallbacks.h"
#include "services/hosts/JniEnvironment.h"
#include "services/hosts/JniHost.h"
#include "services/hosts/JniNatives.h"
#include "services/hosts/JniValues.h"
#include "shell/AppDelegate.h"
#include "state/GameContext.h"
#include "state/Player.h"

namespace {

using namespace LL;

// Offerwall rewards as the ad manager hands them to the game, with the thread they came on.
class RewardRecorder : public SuperSonicManagerDelegate {
public:
    // Recording keeps two things: the amounts in arrival order and one sticky flag for the thread.
    // The driver's reward queries read both fields directly from the Game.
    virtual ~RewardRecorder() = default;
    void offerwallGemsEarned(int gems) override {
        gems_.push_back(gems);
        // The flag can only fall: after one reward on another thread it stays false, whatever
        // thread later ones use. With no rewards it is still true.
        allOnMainThread_ = allOnMainThread_ && std::this_thread::get_id() == mainThread_;
    }
    bool backgroundMusicWanted() override { return false; }

    // Set by recordRewards to the thread that calls it. A default id equals no running thread's
    // id, so a reward recorded before it is set would clear the flag.
    std::thread::id mainThread_;
    std::vector<int> gems_;
    bool allOnMainThread_ = true;
};

// Everything one boot creates or replaces, kept together so that shutdown can undo it. The log
// hook and the previous host are what was in place before, held here to be put back.
struct Game {
    // The game's log lines are kept, not printed: the callbacks the tests fire on purpose
    // make many warnings.
    std::vector<std::string> log;
    eng::LogHook previousLogHook;
    std::unique_ptr<JniHost> host;
    Host* previousHost = nullptr;
    // Declared after the host, so that even plain member destruction would take the harness down
    // before the host it runs on; shutdown resets it explicitly for the same order.
    std::unique_ptr<eng::testing::Harness> harness;
    std::map<std::string, int> events;
    RewardRecorder rewards;
};

// Null except between boot and shutdown. The log hook and the event listeners reach the game
// through this variable rather than a capture, so it must be set while they can run.
std::unique_ptr<Game> game;

// Events the callbacks end in, counted from the boot.
const char* const kCountedEvents[] = {"ShareControllerCompleted", "ShareControllerDone",
                                      "SuperSonicWatchVideoEvent", "SuperSonicWatchOfferwallEvent"};

// Two lowercase digits a byte, so the text that crosses to Java is plain ASCII whatever the bytes
// are: the UTF-8 bytes of "é" become "c3a9". Reading through unsigned char matters, since a
// negative char would be widened and print as "ffffffc3".
std::string hex(const std::string& bytes) {
    std::string out;
    char digits[3];
    for (unsigned char byte : bytes) {
        std::snprintf(digits, sizeof digits, "%02x", byte);
        out += digits;
    }
    return out;
}

// Reads a Java argument as the host bridge's argument of the same kind.
std::optional<HostArgument> toArgument(JNIEnv* env, jobject value) {
    // IsInstanceOf answers true for a null object whatever the class, so a null argument matches
    // the String test, which comes first.
    auto isA = [env, value](const char* classPath) {
        const JLocalReference type(env, env->FindClass(classPath));
        return type.object() != nullptr &&
               env->IsInstanceOf(value, static_cast<jclass>(type.object()));
    };
    // Looks up the method's id and leaves the call to the caller. The id outlives the class
    // reference released here, because an id stays valid while its class is loaded.
    auto callOn = [env, value](const char* classPath, const char* name, const char* signature) {
        const JLocalReference type(env, env->FindClass(classPath));
        return env->GetMethodID(static_cast<jclass>(type.object()), name, signature);
    };
    if (isA("java/lang/String")) {
        return HostArgument{String(env, static_cast<jstring>(value)).get()};
    }
    // Each unboxing is followed by the exception check the VM asks for.
    if (isA("java/lang/Boolean")) {
        // If the unboxing threw, the value returned is meaningless, so the argument becomes
        // nullopt and readCall reports it as having no host form.
        const bool unboxed =
            env->CallBooleanMethod(value, callOn("java/lang/Boolean", "booleanValue", "()Z")) !=
            JNI_FALSE;
        return takeJavaException(env).empty() ? std::optional(HostArgument{unboxed}) : std::nullopt;
    }
    if (isA("java/lang/Integer")) {
        // Integer and Long keep their own widths, as 32-bit and 64-bit arguments, so the Java
        // test's choice of box decides which kind the host receives.
        const auto unboxed = static_cast<std::int32_t>(
            env->CallIntMethod(value, callOn("java/lang/Integer", "intValue", "()I")));
        return takeJavaException(env).empty() ? std::optional(HostArgument{unboxed}) : std::nullopt;
    }
    if (isA("java/lang/Long")) {
        const auto unboxed = static_cast<std::int64_t>(
            env->CallLongMethod(value, callOn("java/lang/Long", "longValue", "()J")));
        return takeJavaException(env).empty() ? std::optional(HostArgument{unboxed}) : std::nullopt;
    }
    if (isA("[B")) {
        const std::vector<unsigned char> bytes =
            CharArray(env, static_cast<jbyteArray>(value)).get();
        return HostArgument{std::vector<std::uint8_t>(bytes.begin(), bytes.end())};
    }
    if (isA("[Ljava/lang/String;")) {
        // Keys and values in turn: the driver's form of a string map.
        auto array = static_cast<jobjectArray>(value);
        std::map<std::string, std::string> map;
        const jsize count = env->GetArrayLength(array);
        // A last key without a value is skipped: {"a", "1", "b"} gives just a = 1. A repeated key
        // keeps its last value, and an empty array gives an empty map.
        for (jsize i = 0; i + 1 < count; i += 2) {
            const JLocalReference key(env, env->GetObjectArrayElement(array, i));
            const JLocalReference text(env, env->GetObjectArrayElement(array, i + 1));
            map[String(env, static_cast<jstring>(key.object())).get()] =
                String(env, static_cast<jstring>(text.object())).get();
        }
        return HostArgument{map};
    }
    return std::nullopt;
}

// The prefix keeps kinds apart that would otherwise read alike, such as the string "1"
// ("string:31") and the integer 1 ("int:1"). "none" means the host gave no result at all, while
// "void" is a result that holds none of the three value kinds.
std::string describe(const std::optional<HostResult>& result) {
    if (!result) {
        return "none";
    }
    if (const auto* text = std::get_if<std::string>(&*result)) {
        return "string:" + hex(*text);
    }
    if (const auto* value = std::get_if<bool>(&*result)) {
        return *value ? "bool:true" : "bool:false";
    }
    if (const auto* value = std::get_if<std::int64_t>(&*result)) {
        return "int:" + std::to_string(*value);
    }
    return "void";
}

// Runs a host call with its warnings captured: the result, then each warning on a line.
std::string callHost(const HostMethod& method, const std::vector<HostArgument>& arguments) {
    std::string warnings;
    // While this hook is in place it stands in for the game's own, so lines logged during the call
    // do not go to the game's log, and those below or above warning level are dropped.
    const eng::LogHook previous =
        eng::setLogHook([&warnings](eng::LogLevel level, const std::string& line) {
            if (level == eng::LogLevel::Warning) {
                // The newline goes in front, so two warnings after a void call read "void", then
                // the first, then the second, with no trailing line break.
                warnings += "\n" + line;
            }
        });
    const std::string result = describe(Host::current().callStaticMethod(method, arguments));
    // Must happen before the return, because the hook holds a reference to the local string.
    eng::setLogHook(previous);
    return result + warnings;
}

struct Call {
    HostMethod method;
    std::vector<HostArgument> arguments;
    // Empty when the arguments were all converted; otherwise it is the text returned to Java in
    // place of a result, and the call is not made.
    std::string error;
};

Call readCall(JNIEnv* env, jstring classPath, jstring name, jstring signature,
              jobjectArray arguments) {
    // Everything is copied into native values on the Java caller's thread, so the finished call
    // holds no JNIEnv or Java reference and can be run on another thread.
    Call call{{String(env, classPath).get(), String(env, name).get(), String(env, signature).get()},
              {},
              {}};
    // A null array counts as no arguments.
    const jsize count = arguments != nullptr ? env->GetArrayLength(arguments) : 0;
    for (jsize i = 0; i < count; ++i) {
        const JLocalReference value(env, env->GetObjectArrayElement(arguments, i));
        std::optional<HostArgument> argument = toArgument(env, value.object());
        if (!argument) {
            // Positions are reported from one: a failure at index 0 reads "argument 1 has no host
            // form". The arguments after it are not read.
            call.error = "argument " + std::to_string(i + 1) + " has no host form";
            return call;
        }
        call.arguments.push_back(std::move(*argument));
    }
    return call;
}

jstring answer(JNIEnv* env, const std::string& text) {
    // The wrapper is a temporary that ends with this statement, so the string is returned through
    // a local reference of its own, which lasts until the native method returns to Java.
    return static_cast<jstring>(env->NewLocalRef(JString(env, text).get()));
}

}  // namespace

extern "C" {

JNIEXPORT jboolean JNICALL Java_jvmtest_GameDriver_boot(JNIEnv* env, jclass, jstring resourceDir) {
    // A second boot without a shutdown changes nothing and answers false. A failed launch also
    // answers false but leaves the game set, so shutdown is still needed before another boot.
    if (game) {
        return JNI_FALSE;
    }
    game = std::make_unique<Game>();
    // The hook dereferences the global, which is why the Game is created first.
    game->previousLogHook =
        eng::setLogHook([](eng::LogLevel, const std::string& line) { game->log.push_back(line); });
    game->host = std::make_unique<JniHost>();
    // Made current before the harness and the app delegate are built, so host calls from their
    // construction onwards go to this host.
    game->previousHost = Host::setCurrent(game->host.get());
    eng::testing::HarnessOptions options;
    options.resourceRoot = String(env, resourceDir).get();
    options.seed = 7;
    game->harness =
        std::make_unique<eng::testing::Harness>(std::make_unique<Bolo::AppDelegate>(), options);
    // Listening starts before the callbacks open and the game launches, so events sent during the
    // launch are counted too.
    for (const char* event : kCountedEvents) {
        game->harness->eventDispatcher().addCustomEventListener(
            event, [name = std::string(event)](eng::EventCustom*) { ++game->events[name]; });
    }
    // The director is up: the host's callbacks may reach the game.
    JniCallbacks::open();
    const bool launched = game->harness->launch();
    game->harness->step();
    return launched ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_jvmtest_GameDriver_step(JNIEnv*, jclass, jint frames) {
    if (game) {
        game->harness->step(frames);
    }
}

JNIEXPORT void JNICALL Java_jvmtest_GameDriver_shutdown(JNIEnv*, jclass) {
    if (!game) {
        return;
    }
    // The reverse of boot: callbacks are closed while the game still exists, then the harness
    // goes, and the host and log hook are put back before the Game that owns their state is freed.
    JniCallbacks::close();
    // The recorder lives inside the Game, so leaving it as the delegate would leave a dangling
    // pointer after the reset below. Another delegate is left alone.
    if (SuperSonicManager::getDelegate() == &game->rewards) {
        SuperSonicManager::setDelegate(nullptr);
    }
    game->harness.reset();
    CrossPromoManager::destroy();
    FyberManager::destroy();
    Host::setCurrent(game->previousHost);
    eng::setLogHook(game->previousLogHook);
    game.reset();
}

JNIEXPORT jstring JNICALL Java_jvmtest_GameDriver_hostCall(JNIEnv* env, jclass, jstring classPath,
                                                           jstring name, jstring signature,
                                                           jobjectArray arguments) {
    const Call call = readCall(env, classPath, name, signature, arguments);
    return answer(env, call.error.empty() ? callHost(call.method, call.arguments) : call.error);
}

// The call made from a thread the VM does not know; the answer ends with whether that thread
// was left attached.
JNIEXPORT jstring JNICALL Java_jvmtest_GameDriver_hostCallFromNewThread(JNIEnv* env, jclass,
                                                                        jstring classPath,
                                                                        jstring name,
                                                                        jstring signature,
                                                                        jobjectArray arguments) {
    const Call call = readCall(env, classPath, name, signature, arguments);
    std::string result = call.error;
    if (call.error.empty()) {
        JavaVM* vm = JniEnvironment::vm();
        // A JNIEnv belongs to one thread, so the new thread uses the VM pointer and the converted
        // call instead of env. Capturing by reference works because the join comes before the
        // locals are read again or go out of scope.
        std::thread caller([&] {
            result = callHost(call.method, call.arguments);
            void* threadEnv = nullptr;
            // GetEnv attaches nothing, so asking does not alter the state being reported.
            result += vm->GetEnv(&threadEnv, JNI_VERSION_1_6) == JNI_EDETACHED ? "\nleft detached"
                                                                               : "\nleft attached";
        });
        caller.join();
    }
    return answer(env, result);
}

// Each exported native whose class path, name or signature differs from the host's native
// table, or that the VM refuses to bind to the host's class, one per line.
JNIEXPORT jstring JNICALL Java_jvmtest_GameDriver_nativeTableMismatches(JNIEnv* env, jclass) {
    std::string mismatches;
    const std::vector<HostMethod>& table = HostNativeMethods::all();
    const std::vector<JniNative>& natives = jniNatives();
    // Runs to the longer table's end, so surplus entries on either side are reported. Entries are
    // compared by position: one missing from the middle makes the following ones mismatch as well.
    for (std::size_t i = 0; i < std::max(table.size(), natives.size()); ++i) {
        if (i >= table.size() || i >= natives.size() || natives[i].method != table[i]) {
            // Past the end of the exported natives, the table's own entry is named instead.
            const HostMethod& shown = i < natives.size() ? natives[i].method : table[i];
            mismatches += "exported " + shown.classPath + "." + shown.name + shown.signature +
                          " is not the table's\n";
            continue;
        }
        const JniNative& native = natives[i];
        jclass type = JniEnvironment::findClass(native.method.classPath);
        const JNINativeMethod binding{const_cast<char*>(native.method.name.c_str()),
                                      const_cast<char*>(native.method.signature.c_str()),
                                      native.function};
        // Registering is a real binding: on success the class's native method now runs this
        // function.
        if (type == nullptr || env->RegisterNatives(type, &binding, 1) != JNI_OK) {
            // A refusal can leave a Java exception pending, and it has to be taken before the loop
            // goes on to more JNI calls.
            const std::string why = takeJavaException(env);
            mismatches += "cannot bind " + native.method.classPath + "." + native.method.name +
                          native.method.signature + ": " + why + "\n";
        }
    }
    return answer(env, mismatches);
}

JNIEXPORT jint JNICALL Java_jvmtest_GameDriver_gems(JNIEnv*, jclass) {
    // Without a game the answer is -1, which a test can tell from a player with zero gems.
    return game ? Bolo::GameContext::shared()->getGemsCount() : -1;
}

// The players the leaderboard made, each name's UTF-8 bytes in hexadecimal, one per line.
JNIEXPORT jstring JNICALL Java_jvmtest_GameDriver_playerNames(JNIEnv* env, jclass) {
    std::string names;
    if (game) {
        for (const auto& player : Bolo::GameContext::shared()->getPlayers()) {
            names += hex(player->getName()) + "\n";
        }
    }
    return answer(env, names);
}

JNIEXPORT jboolean JNICALL Java_jvmtest_GameDriver_hasPlayerPicture(JNIEnv* env, jclass,
                                                                    jstring playerId) {
    return eng::SpriteFrameCache::getInstance()->findSpriteFrame(String(env, playerId).get()) !=
                   nullptr
               ? JNI_TRUE
               : JNI_FALSE;
}

JNIEXPORT jint JNICALL Java_jvmtest_GameDriver_eventCount(JNIEnv* env, jclass, jstring event) {
    // Names outside the counted list, or not fired since boot, read as 0.
    return game ? game->events[String(env, event).get()] : 0;
}

// Puts a recorder in the game's place behind the offerwall's rewards, or the game back.
JNIEXPORT void JNICALL Java_jvmtest_GameDriver_recordRewards(JNIEnv*, jclass, jboolean record) {
    if (!game) {
        return;
    }
    if (record != JNI_FALSE) {
        // Assigning a fresh recorder clears earlier amounts and the thread flag but keeps the
        // address, which shutdown compares with the delegate. Switching recording off leaves the
        // amounts readable.
        game->rewards = RewardRecorder();
        game->rewards.mainThread_ = std::this_thread::get_id();
        SuperSonicManager::setDelegate(&game->rewards);
    } else {
        SuperSonicManager::setDelegate(Bolo::GameContext::shared());
    }
}

JNIEXPORT jintArray JNICALL Java_jvmtest_GameDriver_recordedRewards(JNIEnv* env, jclass) {
    const std::vector<int> gems = game ? game->rewards.gems_ : std::vector<int>();
    jintArray array = env->NewIntArray(static_cast<jsize>(gems.size()));
    // A null array means the VM could not allocate it; it is returned as it is, with the exception
    // pending for Java.
    if (array != nullptr && !gems.empty()) {
        env->SetIntArrayRegion(array, 0, static_cast<jsize>(gems.size()), gems.data());
    }
    return array;
}

JNIEXPORT jboolean JNICALL Java_jvmtest_GameDriver_rewardsOnMainThread(JNIEnv*, jclass) {
    // True before the first reward as well, so it says something only alongside a non-empty list
    // of recorded rewards.
    return game && game->rewards.allOnMainThread_ ? JNI_TRUE : JNI_FALSE;
}

// The path a JImage passes for the picture (null for none) saved under `name`.
JNIEXPORT jstring JNICALL Java_jvmtest_GameDriver_imagePath(JNIEnv* env, jclass, jbyteArray png,
                                                            jstring name) {
    const eng::Image* image =
        png != nullptr ? eng::Image::createWithImageData(CharArray(env, png).get(), "test picture")
                       : nullptr;
    const JImage path(env, image, String(env, name).get());
    // NewLocalRef of null gives null, so a null path reaches Java as null.
    return static_cast<jstring>(env->NewLocalRef(path.get()));
}

// The bytes copied in and handed back out, through the signed or the unsigned wrappers.
JNIEXPORT jbyteArray JNICALL Java_jvmtest_GameDriver_bytesRoundTrip(JNIEnv* env, jclass,
                                                                    jbyteArray bytes,
                                                                    jboolean asSigned) {
    // The two routes differ in how they hold bytes from 0x80 up: 0xff is -1 when signed and 255
    // when unsigned, yet both stand for the same Java byte.
    if (asSigned != JNI_FALSE) {
        const JByteArrayVector8 out(env, Vector8(env, bytes).get());
        return static_cast<jbyteArray>(env->NewLocalRef(out.get()));
    }
    const JByteArray out(env, CharArray(env, bytes).get());
    return static_cast<jbyteArray>(env->NewLocalRef(out.get()));
}

JNIEXPORT jlong JNICALL Java_jvmtest_GameDriver_droppedCallbacks(JNIEnv*, jclass) {
    return static_cast<jlong>(JniCallbacks::droppedCount());
}

}  // extern "C"
