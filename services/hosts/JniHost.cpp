/*
 * Calls static Java methods of the host application through a table resolved once. The constructor
 * looks up each listed method and keeps the usable ones in `methods_`; nothing here changes that
 * map afterwards, so queries and calls only read it. A call finds its entry, converts the
 * arguments with CallArguments, lets `invoke` pick the JNI function by result type, then takes any
 * Java exception before it uses the answer. JniEnvironment must have been started before a JniHost
 * is built, or its map stays empty for good.
 */
#include "services/hosts/JniHost.h"

#include <deque>
#include <set>
#include <string>

#include "engine/base/Log.h"
#include "host/HostMethods.h"
#include "services/hosts/JniEnvironment.h"
#include "services/hosts/JniValues.h"

namespace LL {

namespace {

// Includes the signature because overloads share path and name: "a/B", "c" and "(I)V" give
// "a/B.c(I)V".
std::string nameOf(const HostMethod& method) {
    return method.classPath + "." + method.name + method.signature;
}

void reportFailure(const HostMethod& method, const std::string& why) {
    eng::logWarning("host method %s failed: %s", nameOf(method).c_str(), why.c_str());
}

// The Java values of one call's arguments, and the objects made for them, released when the
// call is over.
class CallArguments {
public:
    // Borrows the env, which is valid only on its own thread, so the object must stay within the
    // JniThreadScope it was made under.
    explicit CallArguments(JNIEnv* env) : env_(env) {}

    // Adds `argument` as a value of the signature's type `type`; false when it does not fit or
    // the VM could not make the object.
    bool add(const std::string& type, const HostArgument& argument) {
        jvalue value{};
        // Type code and held alternative must both match, with no widening: a 32-bit integer given
        // for "J" falls through to the refusal.
        if (type == "Z" && std::holds_alternative<bool>(argument)) {
            value.z = JBoolean(std::get<bool>(argument)).get();
        } else if (type == "I" && std::holds_alternative<std::int32_t>(argument)) {
            value.i = JInt(std::get<std::int32_t>(argument)).get();
        } else if (type == "J" && std::holds_alternative<std::int64_t>(argument)) {
            value.j = JLong(std::get<std::int64_t>(argument)).get();
        } else if (type == "Ljava/lang/String;" && std::holds_alternative<std::string>(argument)) {
            // A deque keeps its elements in place as it grows at the end, so the wrappers behind
            // earlier references are not moved.
            value.l = strings_.emplace_back(env_, std::get<std::string>(argument)).get();
        } else if (type == "[B" && std::holds_alternative<std::vector<std::uint8_t>>(argument)) {
            value.l =
                arrays_.emplace_back(env_, std::get<std::vector<std::uint8_t>>(argument)).get();
        } else if (type == "Ljava/util/Map;" &&
                   std::holds_alternative<std::map<std::string, std::string>>(argument)) {
            value.l = makeMap(std::get<std::map<std::string, std::string>>(argument));
        } else {
            return false;
        }
        // Only object types have codes longer than one character, so a zero for "I" is not taken
        // for a null object.
        if (env_->ExceptionCheck() || (type.size() > 1 && value.l == nullptr)) {
            return false;
        }
        values_.push_back(value);
        return true;
    }

    // Stays valid only until the next `add`, which may move the vector's storage.
    const jvalue* values() const { return values_.data(); }

private:
    // Null on failure, possibly with a Java exception pending; `add` then answers false and
    // callStaticMethod takes the exception.
    jobject makeMap(const std::map<std::string, std::string>& entries) {
        jclass type = JniEnvironment::findClass("java/util/HashMap");
        if (type == nullptr) {
            return nullptr;
        }
        jmethodID create = env_->GetMethodID(type, "<init>", "()V");
        jmethodID put = env_->GetMethodID(
            type, "put", "(Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;");
        if (create == nullptr || put == nullptr) {
            return nullptr;
        }
        // Stored before it is filled, so the reference has an owner on the early returns as well
        // as through the call.
        jobject map = maps_.emplace_back(env_, env_->NewObject(type, create)).object();
        if (map == nullptr) {
            return nullptr;
        }
        for (const auto& [key, text] : entries) {
            const JString javaKey(env_, key);
            const JString javaText(env_, text);
            if (javaKey.get() == nullptr || javaText.get() == nullptr) {
                return nullptr;
            }
            // `put` answers the value it replaces, a new local reference.
            const JLocalReference replaced(
                env_, env_->CallObjectMethod(map, put, javaKey.get(), javaText.get()));
            // JNI forbids most calls while an exception is pending, so the loop must stop before
            // making the next strings.
            if (env_->ExceptionCheck()) {
                return nullptr;
            }
        }
        return map;
    }

    JNIEnv* env_;
    std::vector<jvalue> values_;
    std::deque<JString> strings_;
    std::deque<JByteArray> arrays_;
    std::deque<JLocalReference> maps_;
};

// Whether the bridge carries every type of the signature: the host arguments' and results' kinds.
bool carries(const JniSignature& signature) {
    // These sets must agree with the branches of `add` and `invoke`. Byte arrays and maps go in
    // but not out: "()[B" is refused.
    static const std::set<std::string> parameters{
        "Z", "I", "J", "[B", "Ljava/lang/String;", "Ljava/util/Map;"};
    static const std::set<std::string> results{"V", "Z", "I", "J", "Ljava/lang/String;"};
    for (const std::string& type : signature.parameters) {
        if (parameters.count(type) == 0) {
            return false;
        }
    }
    return results.count(signature.result) != 0;
}

// Calls the method and converts its answer; none for a result type the bridge does not carry.
std::optional<HostResult> invoke(JNIEnv* env, jclass type, jmethodID id, const std::string& result,
                                 const jvalue* values) {
    // An empty HostResult means the call was made; `nullopt` is kept for a type with no branch
    // here.
    if (result == "V") {
        env->CallStaticVoidMethodA(type, id, values);
        return HostResult{};
    }
    if (result == "Z") {
        return HostResult{env->CallStaticBooleanMethodA(type, id, values) != JNI_FALSE};
    }
    if (result == "I") {
        // Widened so that "I" and "J" answers reach the caller as the same 64-bit kind.
        return HostResult{static_cast<std::int64_t>(env->CallStaticIntMethodA(type, id, values))};
    }
    if (result == "J") {
        return HostResult{static_cast<std::int64_t>(env->CallStaticLongMethodA(type, id, values))};
    }
    if (result == "Ljava/lang/String;") {
        const JLocalReference answer(env, env->CallStaticObjectMethodA(type, id, values));
        if (answer.object() == nullptr || env->ExceptionCheck()) {
            // A null string is no string.
            return HostResult{};
        }
        return HostResult{String(env, static_cast<jstring>(answer.object())).get()};
    }
    return std::nullopt;
}

}  // namespace

JniHost::JniHost() {
    const JniThreadScope scope;
    JNIEnv* env = scope.env();
    if (env == nullptr) {
        eng::logWarning("no Java VM: every host method is absent");
        return;
    }
    for (const HostMethod& method : HostMethods::all()) {
        // A global reference, so it can be kept in `methods_` and used from other threads after
        // this scope ends.
        jclass type = JniEnvironment::findClass(method.classPath);
        std::optional<JniSignature> signature = JniSignature::parse(method.signature);
        if (type == nullptr) {
            continue;
        }
        if (!signature || !carries(*signature)) {
            eng::logWarning("host method %s is left out: the bridge does not carry its types",
                            nameOf(method).c_str());
            continue;
        }
        jmethodID id = env->GetStaticMethodID(type, method.name.c_str(), method.signature.c_str());
        // A missing method leaves NoSuchMethodError pending.
        takeJavaException(env);
        if (id != nullptr) {
            methods_.emplace(method, Resolved{type, id, std::move(*signature)});
        }
    }
}

JniHost::~JniHost() = default;

bool JniHost::hasStaticMethod(const HostMethod& method) const {
    return methods_.count(method) != 0;
}

std::optional<HostResult> JniHost::callStaticMethod(const HostMethod& method,
                                                    const std::vector<HostArgument>& arguments) {
    const auto found = methods_.find(method);
    if (found == methods_.end()) {
        return std::nullopt;
    }
    const Resolved& resolved = found->second;
    const JniThreadScope scope;
    JNIEnv* env = scope.env();
    if (env == nullptr) {
        reportFailure(method, "this thread has no Java environment");
        return std::nullopt;
    }
    const std::vector<std::string>& types = resolved.signature.parameters;
    // JNI does not check the count, so a short list would make the VM read past the values.
    if (types.size() != arguments.size()) {
        reportFailure(method, std::to_string(arguments.size()) + " arguments given");
        return std::nullopt;
    }
    std::optional<HostResult> result;
    std::string exception;
    {
        // Declared after the thread scope, so its references are released before the thread may be
        // detached.
        CallArguments values(env);
        for (std::size_t i = 0; i < types.size(); ++i) {
            if (!values.add(types[i], arguments[i])) {
                exception = takeJavaException(env);
                reportFailure(method, "argument " + std::to_string(i + 1) + " does not fit " +
                                          types[i] + (exception.empty() ? "" : ": " + exception));
                return std::nullopt;
            }
        }
        result =
            invoke(env, resolved.type, resolved.id, resolved.signature.result, values.values());
        // Taken before the answer is looked at: after a throw, even a "Z" or "I" method gives
        // `invoke` some value, which means nothing.
        exception = takeJavaException(env);
    }
    if (!exception.empty()) {
        reportFailure(method, exception);
        return std::nullopt;
    }
    if (!result) {
        reportFailure(method, "its result type " + resolved.signature.result + " is not carried");
    }
    return result;
}

}  // namespace LL
