// Prints the host's tables for the JVM tests, one method a line:
// "static|native CLASS_PATH NAME SIGNATURE".
#include <iostream>

#include "host/HostMethods.h"
#include "host/HostNativeMethods.h"

int main() {
    for (const LL::HostMethod& method : LL::HostMethods::all()) {
        std::cout << "static " << method.classPath << ' ' << method.name << ' ' << method.signature
                  << '\n';
    }
    for (const LL::HostMethod& method : LL::HostNativeMethods::all()) {
        std::cout << "native " << method.classPath << ' ' << method.name << ' ' << method.signature
                  << '\n';
    }
    return 0;
}
