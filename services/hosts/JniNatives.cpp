// The native methods the host calls, exported under their JNI names. Each copies its arguments
// on the host's thread and queues the matching callback for the main thread; a callback whose
// arguments cannot be copied is dropped, and no C++ or Java exception escapes to the host.
#include <jni.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/HostMethods.h"
#include "host/HostNativeMethods.h"
#include "services/AdSupersonicCallbacks.h"
#include "services/ChartBoostHelperCallbacks.h"
#include "services/GameCenterScore.h"
#include "services/SavedGamesHelperCallbacks.h"
#include "services/VindletActivityCallbacks.h"
#include "services/hosts/JniCallbacks.h"
#include "services/hosts/JniEnvironment.h"
#include "services/hosts/JniNatives.h"
#include "services/hosts/JniValues.h"

namespace LL {

namespace {

// `copy` reads the arguments and answers the work that posts them.
template <class Copy>
void receive(JNIEnv* env, const Copy& copy) noexcept {
    // A C++ exception must not unwind into Java frames, and since the function is `noexcept`, one
    // leaving the handler's reach would end the process.
    try {
        // Runs at once, on the host's thread, while the argument references still hold: the VM
        // drops them when the native method returns. What `post` carries must therefore be plain
        // C++ values, not a `jstring` or the env.
        const auto post = copy();
        // A copy the VM could not make (out of memory) would hand the game wrong arguments.
        if (!takeJavaException(env).empty()) {
            return;
        }
        JniCallbacks::deliver(post);
    } catch (...) {
        // Out of memory while copying: the callback is lost, the host goes on.
        takeJavaException(env);
    }
}

std::string readStringField(JNIEnv* env, jobject object, jclass type, const char* name) {
    jfieldID field = env->GetFieldID(type, name, "Ljava/lang/String;");
    // GetFieldID leaves NoSuchFieldError pending. It is cleared here because the next field lookup
    // needs none pending, and because `receive` would otherwise drop the whole callback for one
    // missing field.
    if (field == nullptr) {
        takeJavaException(env);
        return {};
    }
    // Holds the field's local reference just for this read; otherwise each score could leave four
    // more behind until the native method returned.
    const JLocalReference value(env, env->GetObjectField(object, field));
    return String(env, static_cast<jstring>(value.object())).get();
}

bool readBooleanField(JNIEnv* env, jobject object, jclass type, const char* name) {
    // The lookup matches name and type exactly: a boxed `Boolean` field of this name is not found
    // and reads as false.
    jfieldID field = env->GetFieldID(type, name, "Z");
    if (field == nullptr) {
        takeJavaException(env);
        return false;
    }
    return Bool(env->GetBooleanField(object, field)).get();
}

// Zero when no such field exists. An `int` field does not match "J", so it too reads as 0 instead
// of being widened.
std::int64_t readLongField(JNIEnv* env, jobject object, jclass type, const char* name) {
    jfieldID field = env->GetFieldID(type, name, "J");
    if (field == nullptr) {
        takeJavaException(env);
        return 0;
    }
    return Int64(env->GetLongField(object, field)).get();
}

// The host's score objects, in array order; a null element is skipped, a missing field reads
// as its empty value.
std::vector<GameCenterScore> copyScores(JNIEnv* env, jobjectArray scores) {
    std::vector<GameCenterScore> copied;
    // GetArrayLength must not be given null, so a null array counts as length 0 and gives an empty
    // list.
    const jsize count = scores != nullptr ? env->GetArrayLength(scores) : 0;
    for (jsize i = 0; i < count; ++i) {
        // Released at the end of each pass. Without this the local references would grow with the
        // array, and the VM only guarantees room for a small number.
        const JLocalReference object(env, env->GetObjectArrayElement(scores, i));
        // Skipping closes the gap: an array of a, null, b gives two scores, with b at index 1, so
        // positions in the copy can differ from the host's.
        if (object.object() == nullptr) {
            continue;
        }
        // Asked of each element because a Java object array may mix classes, and a field ID
        // belongs to the class it was looked up in.
        const JLocalReference type(env, env->GetObjectClass(object.object()));
        auto* typeClass = static_cast<jclass>(type.object());
        GameCenterScore score;
        score.name = readStringField(env, object.object(), typeClass, "name");
        score.playerID = readStringField(env, object.object(), typeClass, "playerID");
        score.alias = readStringField(env, object.object(), typeClass, "alias");
        score.isMe = readBooleanField(env, object.object(), typeClass, "isMe");
        score.formattedValue = readStringField(env, object.object(), typeClass, "formattedValue");
        score.value = readLongField(env, object.object(), typeClass, "value");
        copied.push_back(std::move(score));
    }
    return copied;
}

}  // namespace

extern "C" {

// The VM calls this while loading the library. Answering JNI_ERR makes the load fail in Java with
// UnsatisfiedLinkError.
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    void* env = nullptr;
    if (vm->GetEnv(&env, JNI_VERSION_1_6) != JNI_OK) {
        return JNI_ERR;
    }
    // Must come before a JniHost is constructed, since that resolves its methods from the classes
    // kept here.
    JniEnvironment::start(vm, static_cast<JNIEnv*>(env));
    return JNI_VERSION_1_6;
}

JNIEXPORT void JNICALL JNI_OnUnload(JavaVM* vm, void* /*reserved*/) {
    // Comes before the class references are released, and outside the env check, so callbacks are
    // closed even on a thread with no env.
    JniCallbacks::close();
    void* env = nullptr;
    // Global references can only be deleted through an env; without one they are left alone.
    if (vm->GetEnv(&env, JNI_VERSION_1_6) == JNI_OK) {
        JniEnvironment::stop(static_cast<JNIEnv*>(env));
    }
}

// ---- The activity ----------------------------------------------------------------------------

JNIEXPORT void JNICALL
Java_com_quillory_bolo3_VindletActivity_authenticateCallback(JNIEnv* env, jclass, jboolean failed) {
    // The outer lambda may capture by reference because `receive` runs it before returning. The
    // inner one may run after that, so it holds its own values.
    receive(env, [&] {
        // The flags differ in sense by their parameter names, `failed` here but `loaded` and
        // `succeeded` elsewhere, and none is inverted on the way to its callback.
        return
            [value = Bool(failed).get()] { VindletActivityCallbacks::authenticateCallback(value); };
    });
}

// The VM finds an exported function by its name, built from package, class and method. A misspelt
// name still builds and fails in Java on the first call, with UnsatisfiedLinkError.
JNIEXPORT void JNICALL Java_com_quillory_bolo3_VindletActivity_loadImageCallback(JNIEnv* env,
                                                                                 jclass,
                                                                                 jstring playerId,
                                                                                 jbyteArray image) {
    receive(env, [&] {
        // The bytes are copied into the closure, so the host can reuse or drop its array as soon
        // as this returns.
        return [id = String(env, playerId).get(), bytes = CharArray(env, image).get()] {
            VindletActivityCallbacks::loadImageCallback(id, bytes);
        };
    });
}

JNIEXPORT void JNICALL Java_com_quillory_bolo3_VindletActivity_loadPlayerImageCallback(
    JNIEnv* env, jclass, jstring playerId, jboolean loaded) {
    receive(env, [&] {
        return [id = String(env, playerId).get(), value = Bool(loaded).get()] {
            VindletActivityCallbacks::loadPlayerImageCallback(id, value);
        };
    });
}

JNIEXPORT void JNICALL Java_com_quillory_bolo3_VindletActivity_shareCallback(JNIEnv* env, jclass,
                                                                             jboolean completed) {
    receive(env, [&] {
        return [value = Bool(completed).get()] { VindletActivityCallbacks::shareCallback(value); };
    });
}

JNIEXPORT void JNICALL Java_com_quillory_bolo3_VindletActivity_loadScoresCallback(
    JNIEnv* env, jclass, jobjectArray scores, jboolean failed) {
    receive(env, [&] {
        // List and flag travel in one closure, so the callback gets them together. A null array
        // with `failed` set arrives as an empty list and true.
        return [copied = copyScores(env, scores), value = Bool(failed).get()] {
            VindletActivityCallbacks::loadScoresCallback(copied, value);
        };
    });
}

// ---- The saved-games helper ------------------------------------------------------------------

JNIEXPORT void JNICALL
Java_com_quillory_bolo3_SavedGamesHelper_showSavesCallback(JNIEnv* env, jclass, jboolean selected) {
    receive(env, [&] {
        return
            [value = Bool(selected).get()] { SavedGamesHelperCallbacks::showSavesCallback(value); };
    });
}

JNIEXPORT void JNICALL Java_com_quillory_bolo3_SavedGamesHelper_saveCallback(JNIEnv* env, jclass,
                                                                             jstring slot) {
    receive(env, [&] {
        // The slot name is copied here because `slot` is a local reference and has no meaning on
        // another thread.
        return [name = String(env, slot).get()] { SavedGamesHelperCallbacks::saveCallback(name); };
    });
}

JNIEXPORT void JNICALL Java_com_quillory_bolo3_SavedGamesHelper_syncFinishedCallback(
    JNIEnv* env, jclass, jboolean succeeded) {
    receive(env, [&] {
        return [value = Bool(succeeded).get()] {
            SavedGamesHelperCallbacks::syncFinishedCallback(value);
        };
    });
}

JNIEXPORT void JNICALL Java_com_quillory_bolo3_SavedGamesHelper_loadCallback(JNIEnv* env, jclass,
                                                                             jstring slot,
                                                                             jbyteArray data) {
    receive(env, [&] {
        return [name = String(env, slot).get(), bytes = Vector8(env, data).get()] {
            SavedGamesHelperCallbacks::loadCallback(name, bytes);
        };
    });
}

JNIEXPORT void JNICALL Java_com_quillory_bolo3_SavedGamesHelper_mergeCallback(
    JNIEnv* env, jclass, jstring firstSlot, jstring secondSlot, jbyteArray firstData,
    jbyteArray secondData) {
    receive(env, [&] {
        // Slots come first, then data, each pair in first-second order. Both slots have one type
        // and both byte copies another, so swapping two of them would compile and join a slot to
        // the other's data.
        return [first = String(env, firstSlot).get(), second = String(env, secondSlot).get(),
                firstBytes = Vector8(env, firstData).get(),
                secondBytes = Vector8(env, secondData).get()] {
            SavedGamesHelperCallbacks::mergeCallback(first, second, firstBytes, secondBytes);
        };
    });
}

// ---- The rewarded-video network --------------------------------------------------------------

JNIEXPORT void JNICALL Java_com_quillory_bolo3_ads_AdSupersonic_startedCallback(JNIEnv* env,
                                                                                jclass) {
    // With no arguments to copy, the outer lambda only returns the work. The env is still passed,
    // for the check for a pending exception.
    receive(env, [] { return [] { AdSupersonicCallbacks::startedCallback(); }; });
}

JNIEXPORT void JNICALL Java_com_quillory_bolo3_ads_AdSupersonic_openedCallback(JNIEnv* env,
                                                                               jclass) {
    receive(env, [] { return [] { AdSupersonicCallbacks::openedCallback(); }; });
}

JNIEXPORT void JNICALL Java_com_quillory_bolo3_ads_AdSupersonic_rewardedCallback(JNIEnv* env,
                                                                                 jclass) {
    // Carries no amount, unlike offerwallRewardedCallback, so what the reward is has to be decided
    // on the C++ side.
    receive(env, [] { return [] { AdSupersonicCallbacks::rewardedCallback(); }; });
}

JNIEXPORT void JNICALL Java_com_quillory_bolo3_ads_AdSupersonic_failedCallback(JNIEnv* env,
                                                                               jclass) {
    receive(env, [] { return [] { AdSupersonicCallbacks::failedCallback(); }; });
}

JNIEXPORT void JNICALL Java_com_quillory_bolo3_ads_AdSupersonic_closedCallback(JNIEnv* env,
                                                                               jclass) {
    // No state is kept here about earlier calls: closing is passed on whether or not a reward was.
    receive(env, [] { return [] { AdSupersonicCallbacks::closedCallback(); }; });
}

JNIEXPORT void JNICALL
Java_com_quillory_bolo3_ads_AdSupersonic_offerwallAvailableCallback(JNIEnv* env, jclass) {
    receive(env, [] { return [] { AdSupersonicCallbacks::offerwallAvailableCallback(); }; });
}

JNIEXPORT void JNICALL Java_com_quillory_bolo3_ads_AdSupersonic_offerwallOpenedCallback(JNIEnv* env,
                                                                                        jclass) {
    receive(env, [] { return [] { AdSupersonicCallbacks::offerwallOpenedCallback(); }; });
}

JNIEXPORT void JNICALL Java_com_quillory_bolo3_ads_AdSupersonic_offerwallFailedCallback(JNIEnv* env,
                                                                                        jclass) {
    receive(env, [] { return [] { AdSupersonicCallbacks::offerwallFailedCallback(); }; });
}

JNIEXPORT void JNICALL Java_com_quillory_bolo3_ads_AdSupersonic_offerwallClosedCallback(JNIEnv* env,
                                                                                        jclass) {
    receive(env, [] { return [] { AdSupersonicCallbacks::offerwallClosedCallback(); }; });
}

JNIEXPORT void JNICALL
Java_com_quillory_bolo3_ads_AdSupersonic_offerwallRewardedCallback(JNIEnv* env, jclass, jint gems) {
    receive(env, [&] {
        return [value = Int32(gems).get()] {
            AdSupersonicCallbacks::offerwallRewardedCallback(value);
        };
    });
}

// ---- The cross-promotion ---------------------------------------------------------------------

JNIEXPORT void JNICALL Java_com_quillory_bolo3_ads_ChartBoostHelper_clickCallback(JNIEnv* env,
                                                                                  jclass) {
    receive(env, [] { return [] { ChartBoostHelperCallbacks::clickCallback(); }; });
}

JNIEXPORT void JNICALL Java_com_quillory_bolo3_ads_ChartBoostHelper_closeCallback(JNIEnv* env,
                                                                                  jclass) {
    receive(env, [] { return [] { ChartBoostHelperCallbacks::closeCallback(); }; });
}

}  // extern "C"

namespace {

// The JNI signature code of a C parameter or result type.
template <class T>
struct JniTypeCode;
// The main template has no definition, so a callback using a type not listed here fails to compile
// instead of getting a wrong signature. `void` can only serve as the result.
template <>
struct JniTypeCode<void> {
    static constexpr std::string_view value = "V";
};
template <>
struct JniTypeCode<jboolean> {
    static constexpr std::string_view value = "Z";
};
template <>
struct JniTypeCode<jint> {
    static constexpr std::string_view value = "I";
};
template <>
struct JniTypeCode<jlong> {
    static constexpr std::string_view value = "J";
};
template <>
struct JniTypeCode<jstring> {
    static constexpr std::string_view value = "Ljava/lang/String;";
};
template <>
struct JniTypeCode<jbyteArray> {
    static constexpr std::string_view value = "[B";
};
// The C type does not tell the element class, so the Java method has to declare `Object[]`; a
// parameter such as `String[]` would have another signature and not match.
template <>
struct JniTypeCode<jobjectArray> {
    static constexpr std::string_view value = "[Ljava/lang/Object;";
};

// Derives the signature from the function's own type, so the two cannot disagree. The env and
// class come first in a static native method and are kept out of `Parameters`, as Java's signature
// omits them.
template <class Result, class... Parameters>
JniNative native(const char* classPath, const char* name,
                 Result (*function)(JNIEnv*, jclass, Parameters...)) {
    // The fold appends the codes from left to right. loadPlayerImageCallback, with `jstring` and
    // `jboolean`, gives "(Ljava/lang/String;Z)V"; a function without further parameters gives
    // "()V".
    std::string signature = "(";
    ((signature += JniTypeCode<Parameters>::value), ...);
    signature += ")";
    signature += JniTypeCode<Result>::value;
    return JniNative{HostMethod{classPath, name, signature}, reinterpret_cast<void*>(function)};
}

}  // namespace

const std::vector<JniNative>& jniNatives() {
    // The first argument of each `native` entry is one of these paths, and nothing here checks it
    // against the exported function's name, so the two must be kept in step by hand.
    static const char* const activity = HostMethods::kActivity;
    static const char* const saves = HostNativeMethods::kSavedGamesHelper;
    static const char* const ads = HostMethods::kAdSupersonic;
    static const char* const promo = HostMethods::kChartBoostHelper;
    // Built on the first call, once even if threads race, and kept to the program's end, so
    // callers may hold the reference. A new callback needs its exported function and an entry
    // here, at the place it has in the host's table.
    static const std::vector<JniNative> table{
        native(activity, "authenticateCallback",
               Java_com_quillory_bolo3_VindletActivity_authenticateCallback),
        native(activity, "loadImageCallback",
               Java_com_quillory_bolo3_VindletActivity_loadImageCallback),
        native(activity, "loadPlayerImageCallback",
               Java_com_quillory_bolo3_VindletActivity_loadPlayerImageCallback),
        native(activity, "shareCallback", Java_com_quillory_bolo3_VindletActivity_shareCallback),
        native(activity, "loadScoresCallback",
               Java_com_quillory_bolo3_VindletActivity_loadScoresCallback),
        native(saves, "showSavesCallback",
               Java_com_quillory_bolo3_SavedGamesHelper_showSavesCallback),
        native(saves, "saveCallback", Java_com_quillory_bolo3_SavedGamesHelper_saveCallback),
        native(saves, "syncFinishedCallback",
               Java_com_quillory_bolo3_SavedGamesHelper_syncFinishedCallback),
        native(saves, "loadCallback", Java_com_quillory_bolo3_SavedGamesHelper_loadCallback),
        native(saves, "mergeCallback", Java_com_quillory_bolo3_SavedGamesHelper_mergeCallback),
        native(ads, "startedCallback", Java_com_quillory_bolo3_ads_AdSupersonic_startedCallback),
        native(ads, "openedCallback", Java_com_quillory_bolo3_ads_AdSupersonic_openedCallback),
        native(ads, "rewardedCallback", Java_com_quillory_bolo3_ads_AdSupersonic_rewardedCallback),
        native(ads, "failedCallback", Java_com_quillory_bolo3_ads_AdSupersonic_failedCallback),
        native(ads, "closedCallback", Java_com_quillory_bolo3_ads_AdSupersonic_closedCallback),
        native(ads, "offerwallAvailableCallback",
               Java_com_quillory_bolo3_ads_AdSupersonic_offerwallAvailableCallback),
        native(ads, "offerwallOpenedCallback",
               Java_com_quillory_bolo3_ads_AdSupersonic_offerwallOpenedCallback),
        native(ads, "offerwallFailedCallback",
               Java_com_quillory_bolo3_ads_AdSupersonic_offerwallFailedCallback),
        native(ads, "offerwallClosedCallback",
               Java_com_quillory_bolo3_ads_AdSupersonic_offerwallClosedCallback),
        native(ads, "offerwallRewardedCallback",
               Java_com_quillory_bolo3_ads_AdSupersonic_offerwallRewardedCallback),
        native(promo, "clickCallback", Java_com_quillory_bolo3_ads_ChartBoostHelper_clickCallback),
        native(promo, "closeCallback", Java_com_quillory_bolo3_ads_ChartBoostHelper_closeCallback),
    };
    return table;
}

}  // namespace LL
