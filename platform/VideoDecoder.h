#pragma once

#include <memory>
#include <string>
#include <vector>

namespace platform {

// The pictures of a video file's first video stream, in order, as RGBA rows from the top.
// Sound streams are skipped.
//
// The decoding libraries are large and only a film needs them, so the decoder lives in a
// module of its own that the first `open` loads.
class VideoDecoder {
public:
    // Null, with the reason, when the decoding module cannot be loaded, or the file cannot be
    // read or has no decodable video.
    static std::unique_ptr<VideoDecoder> open(const std::string& path, std::string& error);
    virtual ~VideoDecoder() = default;

    virtual int width() const = 0;
    virtual int height() const = 0;
    // How long one picture shows, from the stream's frame rate.
    virtual double frameSeconds() const = 0;
    // The next picture and when it is due, in seconds from the start; false at the end of the
    // stream (or at a fault in it, which ends it too).
    virtual bool nextFrame(std::vector<unsigned char>& rgba, double& seconds) = 0;

protected:
    VideoDecoder() = default;
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;
};

// The module's one entry point: a new decoder for `path`, or null with `*error` set.
using OpenVideoDecoderFunction = VideoDecoder* (*)(const char* path, std::string* error);
inline constexpr const char* kOpenVideoDecoderSymbol = "boloOpenVideoDecoder";

}  // namespace platform
