/*
 * Fills a table of SDL_mixer function pointers from the shared library, loaded at run time.
 */
#include "platform/MixerLibrary.h"

#include "platform/SharedLibrary.h"

namespace platform {

const MixerLibrary* MixerLibrary::load(std::string& error) {
    return loadSharedLibraryOnce<MixerLibrary>(
        BOLO_SDL_MIXER_LIBRARY,
        [](void* handle, MixerLibrary& library, std::string& reason) {
// Expanded for each name in the header's list, so the first function not found ends the load with
// its reason.
#define BOLO_MIXER_RESOLVE(name)                                                            \
    if (!findSharedFunction(handle, BOLO_SDL_MIXER_LIBRARY, #name, library.name, reason)) { \
        return false;                                                                       \
    }
            BOLO_MIXER_FUNCTIONS(BOLO_MIXER_RESOLVE)
#undef BOLO_MIXER_RESOLVE
            return true;
        },
        error);
}

}  // namespace platform
