#include "platform/VideoDecoder.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <string>

namespace platform {

namespace {

// The directory of the running program, where the module is built beside it.
std::string programDirectory() {
    char path[PATH_MAX] = {};
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) {
        return {};
    }
    std::string directory(path, static_cast<std::size_t>(length));
    const std::size_t slash = directory.rfind('/');
    return slash == std::string::npos ? std::string() : directory.substr(0, slash);
}

struct Module {
    OpenVideoDecoderFunction open = nullptr;
    std::string error;
};

// Loaded once, on the first film, and kept for the life of the process. The module is looked
// for beside the program, then where the build put it, never on the library search path.
const Module& module() {
    static const Module loaded = [] {
        Module result;
        std::string reasons;
        for (const std::string& directory : {programDirectory(), std::string(BOLO_MODULE_DIR)}) {
            if (directory.empty()) {
                continue;
            }
            const std::string file = directory + "/" + BOLO_VIDEO_MODULE_FILE;
            void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
            if (handle == nullptr) {
                const char* reason = dlerror();
                reasons += (reasons.empty() ? "" : "; ") + std::string(reason ? reason : file);
                continue;
            }
            result.open =
                reinterpret_cast<OpenVideoDecoderFunction>(dlsym(handle, kOpenVideoDecoderSymbol));
            if (result.open == nullptr) {
                result.error = file + " has no " + kOpenVideoDecoderSymbol;
            }
            return result;
        }
        result.error = "the video decoding module cannot be loaded: " + reasons;
        return result;
    }();
    return loaded;
}

}  // namespace

std::unique_ptr<VideoDecoder> VideoDecoder::open(const std::string& path, std::string& error) {
    const Module& decoding = module();
    if (decoding.open == nullptr) {
        error = decoding.error;
        return nullptr;
    }
    return std::unique_ptr<VideoDecoder>(decoding.open(path.c_str(), &error));
}

}  // namespace platform
