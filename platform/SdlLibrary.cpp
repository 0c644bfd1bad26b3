/*
 * Fills a table of SDL function pointers from the shared library at run time, with one macro list
 * driving both the table's fields and the lookups, and hands it out through an accessor that ends
 * the process on failure.
 */
#include "platform/SdlLibrary.h"

#include "platform/SharedLibrary.h"

#include <cstdio>
#include <cstdlib>

namespace platform {

const SdlLibrary* SdlLibrary::load(std::string& error) {
    return loadSharedLibraryOnce<SdlLibrary>(
        BOLO_SDL_LIBRARY,
        [](void* handle, SdlLibrary& library, std::string& reason) {
#define BOLO_SDL_RESOLVE(name)                                                        \
    if (!findSharedFunction(handle, BOLO_SDL_LIBRARY, #name, library.name, reason)) { \
        return false;                                                                 \
    }
            BOLO_SDL_FUNCTIONS(BOLO_SDL_RESOLVE)
#undef BOLO_SDL_RESOLVE
            return true;
        },
        error);
}

const SdlLibrary& sdl() {
    // Initialised on the first call only; a failed load aborts inside, so the pointer dereferenced
    // below is never null.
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
