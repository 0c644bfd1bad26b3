/*
 * Keeps the Java VM and global references to the classes that native code calls, and lends threads
 * a JNI environment. `start` must run before `findClass` or a `JniThreadScope` can be of use, and
 * `stop` releases it all. Classes are looked up up front because `FindClass` on a natively
 * attached thread may not see the application's classes.
 */
#include "services/hosts/JniEnvironment.h"

#include <set>

#include "host/HostMethods.h"
#include "host/HostNativeMethods.h"
#include "services/hosts/JniValues.h"

namespace LL {

std::mutex JniEnvironment::mutex_;
JavaVM* JniEnvironment::vm_ = nullptr;
std::map<std::string, jclass> JniEnvironment::classes_;

namespace {

// The host's classes and the library classes the calls use.
std::set<std::string> classPathsToResolve() {
    // A set, since many methods share a class and each needs one lookup.
    std::set<std::string> paths{"java/util/HashMap"};
    for (const HostMethod& method : HostMethods::all()) {
        paths.insert(method.classPath);
    }
    for (const HostMethod& method : HostNativeMethods::all()) {
        paths.insert(method.classPath);
    }
    return paths;
}

}  // namespace

void JniEnvironment::start(JavaVM* vm, JNIEnv* env) {
    std::lock_guard<std::mutex> lock(mutex_);
    vm_ = vm;
    for (const std::string& path : classPathsToResolve()) {
        // A repeated `start` keeps the references it has and retries only the classes that were
        // missing.
        if (classes_.count(path) != 0) {
            continue;
        }
        jclass local = env->FindClass(path.c_str());
        // A missing class leaves NoClassDefFoundError pending.
        takeJavaException(env);
        if (local == nullptr) {
            continue;
        }
        // A local reference ends with the native call and belongs to one thread; the global one
        // lasts until `stop`.
        classes_[path] = static_cast<jclass>(env->NewGlobalRef(local));
        env->DeleteLocalRef(local);
    }
}

void JniEnvironment::stop(JNIEnv* env) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& [path, global] : classes_) {
        env->DeleteGlobalRef(global);
    }
    classes_.clear();
    vm_ = nullptr;
}

JavaVM* JniEnvironment::vm() {
    std::lock_guard<std::mutex> lock(mutex_);
    return vm_;
}

// Null for a class that `start` did not find. The reference stays owned by the map, so callers
// must not delete it or use it after `stop`.
jclass JniEnvironment::findClass(const std::string& classPath) {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto found = classes_.find(classPath);
    return found != classes_.end() ? found->second : nullptr;
}

JniThreadScope::JniThreadScope() : vm_(JniEnvironment::vm()) {
    if (vm_ == nullptr) {
        return;
    }
    void* env = nullptr;
    const jint state = vm_->GetEnv(&env, JNI_VERSION_1_6);
    // The thread is already attached, by Java or an outer scope, so this scope must not detach it.
    if (state == JNI_OK) {
        env_ = static_cast<JNIEnv*>(env);
    } else if (state == JNI_EDETACHED &&
               vm_->AttachCurrentThread(reinterpret_cast<void**>(&env_), nullptr) == JNI_OK) {
        attachedHere_ = true;
    } else {
        env_ = nullptr;
    }
}

JniThreadScope::~JniThreadScope() {
    // Only the scope that attached the thread detaches it; the environment is invalid from then
    // on.
    if (attachedHere_) {
        vm_->DetachCurrentThread();
    }
}

// Clears the pending exception and returns its text, or an empty string when none was pending.
std::string takeJavaException(JNIEnv* env) {
    if (!env->ExceptionCheck()) {
        return {};
    }
    jthrowable thrown = env->ExceptionOccurred();
    // Must come before the calls below, as most JNI functions may not be called with an exception
    // pending.
    env->ExceptionClear();
    std::string description = "a Java exception";
    jclass type = env->GetObjectClass(thrown);
    jmethodID toString = env->GetMethodID(type, "toString", "()Ljava/lang/String;");
    if (toString != nullptr) {
        auto text = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
        // `toString` can itself throw, in which case the general description stands.
        if (!env->ExceptionCheck() && text != nullptr) {
            description = String(env, text).get();
        }
        if (text != nullptr) {
            env->DeleteLocalRef(text);
        }
    }
    // A failure of the description itself is not reported further.
    env->ExceptionClear();
    env->DeleteLocalRef(type);
    env->DeleteLocalRef(thrown);
    return description;
}

}  // namespace LL
