#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

// SDL started with some of its subsystems, stopped again at destruction.
class SdlContext {
public:
    enum Subsystems : std::uint32_t { VIDEO = 1, AUDIO = 2 };

    // Null, with SDL's reason in `error`, when a subsystem cannot start (no display, no sound
    // device). `offscreen` forces SDL's offscreen video driver, which needs no display.
    static std::unique_ptr<SdlContext> start(std::uint32_t subsystems, bool offscreen,
                                             std::string& error);
    ~SdlContext();
    SdlContext(const SdlContext&) = delete;
    SdlContext& operator=(const SdlContext&) = delete;

    // The video driver in use ("x11", "wayland", "offscreen", ...), empty without video.
    std::string videoDriver() const;

private:
    explicit SdlContext(std::uint32_t sdlFlags) : sdlFlags_(sdlFlags) {}

    std::uint32_t sdlFlags_;
};

}  // namespace platform
