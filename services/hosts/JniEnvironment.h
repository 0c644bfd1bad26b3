#pragma once

#include <jni.h>

#include <map>
#include <mutex>
#include <string>

namespace LL {

// The Java VM the library runs in and the host classes it calls, kept from the library's load
// to its unload. Class references are resolved once, on the thread that loads the library,
// whose class loader knows the application's classes (threads attached later only know the
// system's).
class JniEnvironment {
public:
    // Keeps the VM and resolves every class of the host's tables as a global reference. A class
    // the host lacks is left out: its methods are absent.
    static void start(JavaVM* vm, JNIEnv* env);
    // Releases the class references; later calls find no VM.
    static void stop(JNIEnv* env);

    static JavaVM* vm();
    // A global reference to the class at that path ("java/util/HashMap" included), or null.
    static jclass findClass(const std::string& classPath);

private:
    static std::mutex mutex_;
    static JavaVM* vm_;
    static std::map<std::string, jclass> classes_;
};

// The JNIEnv of the calling thread for the life of the scope: a thread that is not attached to
// the VM is attached, and detached again at the end of the scope; a thread that was attached
// stays so.
class JniThreadScope {
public:
    JniThreadScope();
    ~JniThreadScope();
    JniThreadScope(const JniThreadScope&) = delete;
    JniThreadScope& operator=(const JniThreadScope&) = delete;

    // Null without a VM or when the thread cannot be attached.
    JNIEnv* env() const { return env_; }
    bool attachedHere() const { return attachedHere_; }

private:
    JavaVM* vm_ = nullptr;
    JNIEnv* env_ = nullptr;
    bool attachedHere_ = false;
};

// Takes the pending Java exception, if any, clears it and answers its description (the
// exception's own `toString()`); empty when none was pending.
std::string takeJavaException(JNIEnv* env);

}  // namespace LL
