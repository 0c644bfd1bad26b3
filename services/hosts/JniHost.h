#pragma once

#include <jni.h>

#include <map>
#include <optional>
#include <vector>

#include "host/Host.h"
#include "services/hosts/JniSignature.h"

namespace LL {

// The host of the phone build: the Java classes of the host application, called through JNI
// by the class path, name and signature of each entry of the host's method table. Needs the
// library loaded by the VM (`JNI_OnLoad` resolves the classes).
//
// Each call runs with the calling thread's JNIEnv, attaching a thread that is not attached for
// the length of the call. A call whose arguments do not fit the signature is not made; a call
// that throws in Java has its exception cleared and logged with the method's name, and answers
// none, as a method the host lacks does.
class JniHost : public Host {
public:
    // Resolves every method of the table, once.
    JniHost();
    ~JniHost() override;

    bool hasStaticMethod(const HostMethod& method) const override;
    std::optional<HostResult> callStaticMethod(const HostMethod& method,
                                               const std::vector<HostArgument>& arguments) override;

private:
    struct Resolved {
        jclass type;
        jmethodID id;
        JniSignature signature;
    };

    std::map<HostMethod, Resolved> methods_;
};

}  // namespace LL
