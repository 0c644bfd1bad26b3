#pragma once

#include <jni.h>

#include <cstdint>
#include <string>
#include <vector>

namespace eng {
class Image;
}  // namespace eng

namespace LL {

// Values that come in from Java, copied at once into C++ values that outlive the call.

class Bool {
public:
    explicit Bool(jboolean value) : value_(value != JNI_FALSE) {}
    bool get() const { return value_; }

private:
    bool value_;
};

class Int32 {
public:
    explicit Int32(jint value) : value_(value) {}
    std::int32_t get() const { return value_; }

private:
    std::int32_t value_;
};

class Int64 {
public:
    explicit Int64(jlong value) : value_(value) {}
    std::int64_t get() const { return value_; }

private:
    std::int64_t value_;
};

// A UTF-8 copy; a null string reads as empty.
class String {
public:
    String(JNIEnv* env, jstring value);
    const std::string& get() const { return value_; }

private:
    std::string value_;
};

// A byte copy; a null array reads as empty.
class CharArray {
public:
    CharArray(JNIEnv* env, jbyteArray value);
    const std::vector<unsigned char>& get() const { return value_; }

private:
    std::vector<unsigned char> value_;
};

// A copy as signed chars, as Java's bytes are; a null array reads as empty.
class Vector8 {
public:
    Vector8(JNIEnv* env, jbyteArray value);
    const std::vector<signed char>& get() const { return value_; }

private:
    std::vector<signed char> value_;
};

// Values that go out to Java. Those that make a Java object hold a local reference, released
// on destruction; `get()` is null when the VM could not make the object (an exception is then
// pending).

class JBoolean {
public:
    explicit JBoolean(bool value) : value_(value ? JNI_TRUE : JNI_FALSE) {}
    jboolean get() const { return value_; }

private:
    jboolean value_;
};

class JInt {
public:
    explicit JInt(std::int32_t value) : value_(value) {}
    jint get() const { return value_; }

private:
    jint value_;
};

class JLong {
public:
    explicit JLong(std::int64_t value) : value_(value) {}
    jlong get() const { return value_; }

private:
    jlong value_;
};

// Owns one local reference.
class JLocalReference {
public:
    JLocalReference(JNIEnv* env, jobject object) : env_(env), object_(object) {}
    ~JLocalReference();
    JLocalReference(const JLocalReference&) = delete;
    JLocalReference& operator=(const JLocalReference&) = delete;

    jobject object() const { return object_; }

private:
    JNIEnv* env_;
    jobject object_;
};

class JString {
public:
    JString(JNIEnv* env, const std::string& utf8);
    jstring get() const { return static_cast<jstring>(reference_.object()); }

private:
    JLocalReference reference_;
};

class JByteArray {
public:
    JByteArray(JNIEnv* env, const std::vector<std::uint8_t>& bytes);
    jbyteArray get() const { return static_cast<jbyteArray>(reference_.object()); }

private:
    JLocalReference reference_;
};

class JByteArrayVector8 {
public:
    JByteArrayVector8(JNIEnv* env, const std::vector<signed char>& bytes);
    jbyteArray get() const { return static_cast<jbyteArray>(reference_.object()); }

private:
    JLocalReference reference_;
};

// Saves the image as the file `name` in the writable directory and passes its full path; the
// path is empty for a null or empty image, an empty name, or an image that could not be saved.
class JImage {
public:
    JImage(JNIEnv* env, const eng::Image* image, const std::string& name);
    const std::string& path() const { return path_; }
    jstring get() const { return string_.get(); }

private:
    static std::string save(const eng::Image* image, const std::string& name);

    std::string path_;
    JString string_;
};

}  // namespace LL
