#include "platform/MixerLibrary.h"

#include <dlfcn.h>

namespace platform {

const MixerLibrary* MixerLibrary::load(std::string& error) {
    struct Loaded {
        MixerLibrary library;
        std::string error;
        bool ok = false;
    };
    static const Loaded loaded = [] {
        Loaded result;
        void* handle = dlopen(BOLO_SDL_MIXER_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) {
            const char* reason = dlerror();
            result.error = std::string("cannot load ") + BOLO_SDL_MIXER_LIBRARY + ": " +
                           (reason != nullptr ? reason : "unknown reason");
            return result;
        }
#define BOLO_MIXER_RESOLVE(name)                                                     \
    result.library.name = reinterpret_cast<decltype(&::name)>(dlsym(handle, #name)); \
    if (result.library.name == nullptr) {                                            \
        result.error = std::string(BOLO_SDL_MIXER_LIBRARY) + " has no " #name;       \
        return result;                                                               \
    }
        BOLO_MIXER_FUNCTIONS(BOLO_MIXER_RESOLVE)
#undef BOLO_MIXER_RESOLVE
        result.ok = true;
        return result;
    }();
    if (!loaded.ok) {
        error = loaded.error;
        return nullptr;
    }
    return &loaded.library;
}

}  // namespace platform
