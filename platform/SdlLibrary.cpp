#include "platform/SdlLibrary.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

namespace platform {

const SdlLibrary* SdlLibrary::load(std::string& error) {
    struct Loaded {
        SdlLibrary library;
        std::string error;
        bool ok = false;
    };
    static const Loaded loaded = [] {
        Loaded result;
        void* handle = dlopen(BOLO_SDL_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) {
            const char* reason = dlerror();
            result.error = std::string("cannot load ") + BOLO_SDL_LIBRARY + ": " +
                           (reason != nullptr ? reason : "unknown reason");
            return result;
        }
#define BOLO_SDL_RESOLVE(name)                                                       \
    result.library.name = reinterpret_cast<decltype(&::name)>(dlsym(handle, #name)); \
    if (result.library.name == nullptr) {                                            \
        result.error = std::string(BOLO_SDL_LIBRARY) + " has no " #name;             \
        return result;                                                               \
    }
        BOLO_SDL_FUNCTIONS(BOLO_SDL_RESOLVE)
#undef BOLO_SDL_RESOLVE
        result.ok = true;
        return result;
    }();
    if (!loaded.ok) {
        error = loaded.error;
        return nullptr;
    }
    return &loaded.library;
}

const SdlLibrary& sdl() {
    static const SdlLibrary* const library = [] {
        std::string error;
        const SdlLibrary* found = SdlLibrary::load(error);
        if (found == nullptr) {
            std::fprintf(stderr, "bolo: %s\n", error.c_str());
            std::abort();
        }
        return found;
    }();
    return *library;
}

}  // namespace platform
