/*
 * Opens a window with its renderer and owns both until destruction. `open` builds the pair in
 * steps and undoes the first when the second fails, so an `SdlWindow` that exists has both
 * handles.
 */
#include "platform/SdlWindow.h"
#include "platform/SdlLibrary.h"

#include <SDL.h>

namespace platform {

std::unique_ptr<SdlWindow> SdlWindow::open(const WindowSettings& settings, std::string& error) {
    Uint32 windowFlags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    Uint32 rendererFlags = SDL_RENDERER_TARGETTEXTURE;
    if (settings.offscreen) {
        // Replaces the flags rather than adding to them, so an offscreen window is neither
        // resizable nor high-DPI.
        windowFlags = SDL_WINDOW_HIDDEN;
        rendererFlags |= SDL_RENDERER_SOFTWARE;
    } else {
        rendererFlags |= SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC;
    }
    SDL_Window* window = sdl().SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                                SDL_WINDOWPOS_CENTERED, settings.width,
                                                settings.height, windowFlags);
    if (window == nullptr) {
        error = std::string("cannot open a window: ") + sdl().SDL_GetError();
        return nullptr;
    }
    SDL_Renderer* renderer = sdl().SDL_CreateRenderer(window, -1, rendererFlags);
    // Offscreen already asked for software, so a second try would gain nothing. The fallback keeps
    // render targets but does not ask for vsync.
    if (renderer == nullptr && !settings.offscreen) {
        // No usable GPU driver: the software renderer draws the same picture.
        renderer = sdl().SDL_CreateRenderer(window, -1,
                                            SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    if (renderer == nullptr) {
        // The reason is copied before the window is destroyed, as later SDL calls may change SDL's
        // error text.
        error = std::string("cannot make a renderer: ") + sdl().SDL_GetError();
        sdl().SDL_DestroyWindow(window);
        return nullptr;
    }
    // The constructor is private, so `std::make_unique` could not call it.
    return std::unique_ptr<SdlWindow>(new SdlWindow(window, renderer));
}

SdlWindow::~SdlWindow() {
    // The renderer draws into the window, so it is destroyed first.
    sdl().SDL_DestroyRenderer(renderer_);
    sdl().SDL_DestroyWindow(window_);
}

void SdlWindow::outputSize(int& width, int& height) const {
    // When the renderer cannot tell its size, the window's size stands in, which can be smaller on
    // a dense display.
    if (sdl().SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) {
        sdl().SDL_GetWindowSize(window_, &width, &height);
    }
}

void SdlWindow::windowSize(int& width, int& height) const {
    sdl().SDL_GetWindowSize(window_, &width, &height);
}

std::string SdlWindow::rendererName() const {
    SDL_RendererInfo info;
    if (sdl().SDL_GetRendererInfo(renderer_, &info) != 0 || info.name == nullptr) {
        return "";
    }
    return info.name;
}

}  // namespace platform
