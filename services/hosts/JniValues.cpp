/*
 * Copies strings and byte arrays across the JNI boundary in both directions. Constructors of
 * incoming types copy the Java data at once, so no pointer into VM memory is kept. Outgoing types
 * create a Java object and give its local reference to a JLocalReference, which deletes it on
 * destruction. Text goes through the modified UTF-8 conversion each way.
 */
#include "services/hosts/JniValues.h"

#include <string_view>

#include "engine/files/FileUtils.h"
#include "engine/media/Image.h"
#include "services/hosts/ModifiedUtf8.h"

namespace LL {

namespace {

// The bytes of a Java byte array; empty for null.
template <class Byte>
std::vector<Byte> copyBytes(JNIEnv* env, jbyteArray array) {
    if (array == nullptr) {
        return {};
    }
    std::vector<Byte> bytes(static_cast<std::size_t>(env->GetArrayLength(array)));
    if (!bytes.empty()) {
        env->GetByteArrayRegion(array, 0, static_cast<jsize>(bytes.size()),
                                reinterpret_cast<jbyte*>(bytes.data()));
    }
    return bytes;
}

template <class Byte>
jbyteArray makeByteArray(JNIEnv* env, const std::vector<Byte>& bytes) {
    const auto length = static_cast<jsize>(bytes.size());
    jbyteArray array = env->NewByteArray(length);
    // A failed allocation leaves an exception pending, and the region call must not be made then;
    // the null goes back to the caller.
    if (array != nullptr && length > 0) {
        env->SetByteArrayRegion(array, 0, length, reinterpret_cast<const jbyte*>(bytes.data()));
    }
    return array;
}

std::string copyString(JNIEnv* env, jstring value) {
    if (value == nullptr) {
        return {};
    }
    const char* chars = env->GetStringUTFChars(value, nullptr);
    // Null means the VM could not supply the characters, so there is nothing to release.
    if (chars == nullptr) {
        return {};
    }
    // Counts bytes of modified UTF-8, not UTF-16 units: "é" counts as 2.
    const auto length = static_cast<std::size_t>(env->GetStringUTFLength(value));
    std::string utf8 = fromModifiedUtf8(std::string_view(chars, length));
    env->ReleaseStringUTFChars(value, chars);
    return utf8;
}

}  // namespace

String::String(JNIEnv* env, jstring value) : value_(copyString(env, value)) {}

CharArray::CharArray(JNIEnv* env, jbyteArray value)
    : value_(copyBytes<unsigned char>(env, value)) {}

Vector8::Vector8(JNIEnv* env, jbyteArray value) : value_(copyBytes<signed char>(env, value)) {}

JLocalReference::~JLocalReference() {
    // A local reference belongs to the thread that made it, so the object must be destroyed there,
    // while env_ is still valid.
    if (object_ != nullptr) {
        env_->DeleteLocalRef(object_);
    }
}

// The encoded text holds no zero byte, since U+0000 becomes C0 80, so c_str() passes all of it.
JString::JString(JNIEnv* env, const std::string& utf8)
    : reference_(env, env->NewStringUTF(toModifiedUtf8(utf8).c_str())) {}

JByteArray::JByteArray(JNIEnv* env, const std::vector<std::uint8_t>& bytes)
    : reference_(env, makeByteArray(env, bytes)) {}

JByteArrayVector8::JByteArrayVector8(JNIEnv* env, const std::vector<signed char>& bytes)
    : reference_(env, makeByteArray(env, bytes)) {}

// string_ reads path_, so path_ must stay declared before it in the class.
JImage::JImage(JNIEnv* env, const eng::Image* image, const std::string& name)
    : path_(save(image, name)), string_(env, path_) {}

std::string JImage::save(const eng::Image* image, const std::string& name) {
    if (image == nullptr || image->isEmpty() || name.empty()) {
        return {};
    }
    const std::string path = eng::FileUtils::getInstance().getWritablePath() + name;
    return image->saveToFile(path) ? path : std::string();
}

}  // namespace LL
