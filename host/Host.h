#pragma once

#include <compare>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace LL {

// A static method of the host application, named as the host names it: class path, method
// name and JNI signature, e.g. {"com/quillory/bolo3/VindletActivity", "isAuthenticated", "()Z"}.
struct HostMethod {
    std::string classPath;
    std::string name;
    std::string signature;

    auto operator<=>(const HostMethod&) const = default;
};

// One argument of a host call.
using HostArgument = std::variant<std::string, bool, std::int32_t, std::int64_t,
                                  std::vector<std::uint8_t>, std::map<std::string, std::string>>;

// What a host method answers; none for a method without a result.
using HostResult = std::variant<std::monostate, std::string, bool, std::int64_t>;

// The bridge to the application that hosts the game (the Java activity on the phone, an
// emulation on the desktop, a script in tests). The platform classes of the service managers
// reach the host only through this interface. A method the host lacks is "not available":
// the caller then does what its service does without a host.
//
// Calls are made on the main thread. Answers that arrive later come back through the
// native callbacks, which post their work to the main-thread queue.
class Host {
public:
    Host() = default;
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;
    virtual ~Host();

    virtual bool hasStaticMethod(const HostMethod& method) const = 0;
    // None when the method is absent, in which case nothing was called, or when the host failed
    // the call (a JNI host whose Java method threw); either way the caller goes on as without
    // the method.
    virtual std::optional<HostResult> callStaticMethod(
        const HostMethod& method, const std::vector<HostArgument>& arguments) = 0;

    // The host in use: the null host until a platform installs another.
    static Host& current();
    // Installs `host` (null puts the null host back) and answers the one it replaces. The
    // caller keeps ownership and keeps the host alive while it is installed.
    static Host* setCurrent(Host* host);

    // Shorthands over the host in use, for the platform classes.
    static bool has(const HostMethod& method);
    static std::optional<HostResult> call(const HostMethod& method,
                                          const std::vector<HostArgument>& arguments = {});
    // False when the method is absent or did not answer a bool.
    static bool callBool(const HostMethod& method, const std::vector<HostArgument>& arguments = {});
    // None when the method is absent or did not answer an integer.
    static std::optional<std::int64_t> callInteger(const HostMethod& method,
                                                   const std::vector<HostArgument>& arguments = {});
    // None when the method is absent or answered null (anything but a string).
    static std::optional<std::string> callString(const HostMethod& method,
                                                 const std::vector<HostArgument>& arguments = {});
};

}  // namespace LL
