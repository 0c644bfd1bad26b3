#include "platform/SdlContext.h"
#include "platform/SdlLibrary.h"

#include <SDL.h>

namespace platform {

std::unique_ptr<SdlContext> SdlContext::start(std::uint32_t subsystems, bool offscreen,
                                              std::string& error) {
    if (SdlLibrary::load(error) == nullptr) {
        return nullptr;
    }
    Uint32 flags = SDL_INIT_EVENTS;
    if ((subsystems & VIDEO) != 0) {
        flags |= SDL_INIT_VIDEO;
        if (offscreen) {
            sdl().SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
            // The software renderer draws straight into the window's memory; otherwise SDL
            // would bring up a GPU driver just to copy that memory to a window nobody sees.
            sdl().SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
            sdl().SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        }
    }
    if ((subsystems & AUDIO) != 0) {
        flags |= SDL_INIT_AUDIO;
    }
    // Fingers and the mouse arrive as themselves: neither is made up from the other, so one
    // press is never two touches.
    sdl().SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    sdl().SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (sdl().SDL_InitSubSystem(flags) != 0) {
        error = sdl().SDL_GetError();
        sdl().SDL_QuitSubSystem(flags);
        return nullptr;
    }
    return std::unique_ptr<SdlContext>(new SdlContext(flags));
}

SdlContext::~SdlContext() {
    sdl().SDL_QuitSubSystem(sdlFlags_);
    if (sdl().SDL_WasInit(SDL_INIT_EVERYTHING) == 0) {
        sdl().SDL_Quit();
    }
}

std::string SdlContext::videoDriver() const {
    const char* name = sdl().SDL_GetCurrentVideoDriver();
    return name != nullptr ? name : "";
}

}  // namespace platform
