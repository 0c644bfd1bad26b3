#pragma once

#include <memory>
#include <string>

struct SDL_Renderer;
struct SDL_Window;

namespace platform {

struct WindowSettings {
    std::string title = "bolo";
    int width = 1136;
    int height = 640;
    // Hidden, drawn by SDL's software renderer: screenshots without a display.
    bool offscreen = false;
};

// A window and the SDL renderer that draws into it.
class SdlWindow {
public:
    // Null, with SDL's reason in `error`, when either cannot be made. Needs a started
    // `SdlContext` with video.
    static std::unique_ptr<SdlWindow> open(const WindowSettings& settings, std::string& error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    // The drawable size in pixels, which may exceed the window's size on a dense display.
    void outputSize(int& width, int& height) const;
    // The window's size in the units of its mouse events.
    void windowSize(int& width, int& height) const;
    // The renderer's name ("software", "opengl", ...).
    std::string rendererName() const;

private:
    SdlWindow(SDL_Window* window, SDL_Renderer* renderer) : window_(window), renderer_(renderer) {}

    SDL_Window* window_;
    SDL_Renderer* renderer_;
};

}  // namespace platform
