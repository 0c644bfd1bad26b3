#pragma once

#include <string>

namespace platform {

// dlopen's handle for `file`, or null with the reason in `error`.
void* openSharedLibrary(const char* file, std::string& error);
// The symbol `name` of `handle`, or null with the reason in `error`.
void* findSharedSymbol(void* handle, const char* file, const char* name, std::string& error);

// Sets `function` to the function `name` of `handle`; false, with the reason, when it is missing.
template <typename Function>
bool findSharedFunction(void* handle, const char* file, const char* name, Function& function,
                        std::string& error) {
    function = reinterpret_cast<Function>(findSharedSymbol(handle, file, name, error));
    return function != nullptr;
}

// A table of a library's functions, loaded on the first call and kept for the life of the
// process: `resolve(handle, table, error)` fills it. Null, with the reason, when the library or
// one of its functions is missing.
template <typename Table, typename Resolve>
const Table* loadSharedLibraryOnce(const char* file, Resolve resolve, std::string& error) {
    struct Loaded {
        Table table;
        std::string error;
        bool ok = false;
    };
    static const Loaded loaded = [&] {
        Loaded result;
        void* handle = openSharedLibrary(file, result.error);
        result.ok = handle != nullptr && resolve(handle, result.table, result.error);
        return result;
    }();
    if (!loaded.ok) {
        error = loaded.error;
        return nullptr;
    }
    return &loaded.table;
}

}  // namespace platform
