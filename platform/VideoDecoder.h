#pragma once

#include <memory>
#include <string>
#include <vector>

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;

namespace platform {

// The pictures of a video file's first video stream, in order, as RGBA rows from the top.
// Sound streams are skipped.
class VideoDecoder {
public:
    // Null, with the reason, when the file cannot be read or has no decodable video.
    static std::unique_ptr<VideoDecoder> open(const std::string& path, std::string& error);
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    int width() const;
    int height() const;
    // How long one picture shows, from the stream's frame rate.
    double frameSeconds() const { return frameSeconds_; }
    // The next picture and when it is due, in seconds from the start; false at the end of the
    // stream (or at a fault in it, which ends it too).
    bool nextFrame(std::vector<unsigned char>& rgba, double& seconds);

private:
    VideoDecoder() = default;
    bool convert(std::vector<unsigned char>& rgba);

    AVFormatContext* format_ = nullptr;
    AVCodecContext* codec_ = nullptr;
    AVFrame* frame_ = nullptr;
    AVPacket* packet_ = nullptr;
    SwsContext* scaler_ = nullptr;
    int stream_ = -1;
    double timeBase_ = 0.0;
    double lastSeconds_ = 0.0;
    double origin_ = 0.0;
    bool started_ = false;
    double frameSeconds_ = 1.0 / 30.0;
    bool draining_ = false;
};

}  // namespace platform
