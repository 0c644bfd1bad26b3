/*
 * Thin wrappers over `dlopen` and `dlsym` that turn a null result into a readable message.
 */
#include "platform/SharedLibrary.h"

#include <dlfcn.h>

namespace platform {

void* openSharedLibrary(const char* file, std::string& error) {
    // `RTLD_NOW` makes unresolved symbols fail here, not at a later call; `RTLD_LOCAL` keeps the
    // library's symbols from resolving references in libraries loaded later.
    void* handle = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* reason = dlerror();
        error = std::string("cannot load ") + file + ": " +
                (reason != nullptr ? reason : "unknown reason");
    }
    return handle;
}

void* findSharedSymbol(void* handle, const char* file, const char* name, std::string& error) {
    void* symbol = dlsym(handle, name);
    if (symbol == nullptr) {
        error = std::string(file) + " has no " + name;
    }
    return symbol;
}

}  // namespace platform
