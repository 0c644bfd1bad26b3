/*
 * Decodes the picture stream of a video file into RGBA frames, each with its time in seconds from
 * the first one. Opening finds the stream, starts its codec and works out the time units; after
 * that each call for a frame feeds packets to the codec until a picture comes out, then converts
 * it. The exported function at the end hands a decoder to the program that loads this module.
 */
#include "platform/VideoDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

// The video decoder on the libav libraries, built as the module that VideoDecoder::open loads.
namespace platform {

namespace {

std::string describe(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

class LibavVideoDecoder final : public VideoDecoder {
public:
    static std::unique_ptr<LibavVideoDecoder> open(const std::string& path, std::string& error);
    ~LibavVideoDecoder() override;

    int width() const override;
    int height() const override;
    double frameSeconds() const override { return frameSeconds_; }
    bool nextFrame(std::vector<unsigned char>& rgba, double& seconds) override;

private:
    LibavVideoDecoder() = default;
    bool convert(std::vector<unsigned char>& rgba);

    // These five are owned here and released in the destructor. They start as null because opening
    // can stop before they are all made.
    AVFormatContext* format_ = nullptr;
    AVCodecContext* codec_ = nullptr;
    AVFrame* frame_ = nullptr;
    AVPacket* packet_ = nullptr;
    SwsContext* scaler_ = nullptr;
    int stream_ = -1;
    double timeBase_ = 0.0;
    // The stream time of the latest picture, from which the time of a picture without a stamp is
    // counted.
    double lastSeconds_ = 0.0;
    double origin_ = 0.0;
    bool started_ = false;
    // Kept when the stream gives no usable frame rate.
    double frameSeconds_ = 1.0 / 30.0;
    // Set once there are no more packets to read; from then on the codec only gives back what it
    // holds.
    bool draining_ = false;
};

std::unique_ptr<LibavVideoDecoder> LibavVideoDecoder::open(const std::string& path,
                                                           std::string& error) {
    // From here on each early return runs the destructor, which frees whatever was made so far.
    std::unique_ptr<LibavVideoDecoder> decoder(new LibavVideoDecoder());
    int result = avformat_open_input(&decoder->format_, path.c_str(), nullptr, nullptr);
    if (result < 0) {
        error = "cannot open video \"" + path + "\": " + describe(result);
        return nullptr;
    }
    result = avformat_find_stream_info(decoder->format_, nullptr);
    if (result < 0) {
        error = "cannot read video \"" + path + "\": " + describe(result);
        return nullptr;
    }
    const AVCodec* codec = nullptr;
    // Picks the stream and a decoder for it together; a picture stream that no built-in codec can
    // decode also gives a negative result.
    decoder->stream_ = av_find_best_stream(decoder->format_, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (decoder->stream_ < 0 || codec == nullptr) {
        error = "video \"" + path + "\" has no picture stream that can be decoded";
        return nullptr;
    }
    AVStream* stream = decoder->format_->streams[decoder->stream_];
    decoder->codec_ = avcodec_alloc_context3(codec);
    if (decoder->codec_ == nullptr) {
        error = "out of memory for video \"" + path + "\"";
        return nullptr;
    }
    result = avcodec_parameters_to_context(decoder->codec_, stream->codecpar);
    // The codec is opened only if the stream's parameters were copied, and both steps share the
    // error check below.
    if (result >= 0) {
        result = avcodec_open2(decoder->codec_, codec, nullptr);
    }
    if (result < 0) {
        error = "cannot decode video \"" + path + "\": " + describe(result);
        return nullptr;
    }
    if (decoder->codec_->width <= 0 || decoder->codec_->height <= 0) {
        error = "video \"" + path + "\" has no picture size";
        return nullptr;
    }
    // Stamps are counted in units of the time base: with 1/12800, a stamp of 512 means 0.04 s.
    decoder->timeBase_ = av_q2d(stream->time_base);
    const AVRational rate = av_guess_frame_rate(decoder->format_, stream, nullptr);
    if (rate.num > 0 && rate.den > 0) {
        // The inverse of the rate is the length of a frame: 25/1 becomes 1/25, or 0.04 s.
        decoder->frameSeconds_ = av_q2d(av_inv_q(rate));
    }
    decoder->frame_ = av_frame_alloc();
    decoder->packet_ = av_packet_alloc();
    if (decoder->frame_ == nullptr || decoder->packet_ == nullptr) {
        error = "out of memory for video \"" + path + "\"";
        return nullptr;
    }
    return decoder;
}

// The libav free functions accept null, so a decoder that failed halfway through opening is
// released the same way.
LibavVideoDecoder::~LibavVideoDecoder() {
    sws_freeContext(scaler_);
    av_packet_free(&packet_);
    av_frame_free(&frame_);
    avcodec_free_context(&codec_);
    avformat_close_input(&format_);
}

int LibavVideoDecoder::width() const {
    return codec_->width;
}

int LibavVideoDecoder::height() const {
    return codec_->height;
}

// Works from the size and format of the frame itself. The scaler is reused while these stay the
// same and replaced when they change in mid-stream.
bool LibavVideoDecoder::convert(std::vector<unsigned char>& rgba) {
    const int w = frame_->width;
    const int h = frame_->height;
    scaler_ = sws_getCachedContext(scaler_, w, h, static_cast<AVPixelFormat>(frame_->format), w, h,
                                   AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (scaler_ == nullptr) {
        return false;
    }
    // RGBA takes four bytes a pixel in one plane: 640x360 needs 921600 bytes, with rows of 2560.
    rgba.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    uint8_t* planes[4] = {rgba.data(), nullptr, nullptr, nullptr};
    int strides[4] = {w * 4, 0, 0, 0};
    return sws_scale(scaler_, frame_->data, frame_->linesize, 0, h, planes, strides) == h;
}

// Loops because one packet need not give one picture: the codec may want several first, or still
// hold some after the last. False means that no picture was delivered, at the end or on a failure.
bool LibavVideoDecoder::nextFrame(std::vector<unsigned char>& rgba, double& seconds) {
    for (;;) {
        const int received = avcodec_receive_frame(codec_, frame_);
        if (received == 0) {
            const int64_t stamp = frame_->best_effort_timestamp;
            // Pictures without stamps come at the nominal rate; the first one is due at once,
            // whatever the stream's own start time.
            double due = stamp != AV_NOPTS_VALUE ? static_cast<double>(stamp) * timeBase_
                                                 : lastSeconds_ + frameSeconds_;
            // The first picture sets the origin: stamps of 1.40 and 1.44 s are reported as 0 and
            // 0.04. Without stamps at 30 frames a second, 1/30 and 2/30 become 0 and 1/30.
            if (!started_) {
                started_ = true;
                origin_ = due;
            }
            lastSeconds_ = due;
            seconds = due - origin_;
            const bool converted = convert(rgba);
            // Released before the result is looked at, so the frame can be filled again whether or
            // not the conversion worked.
            av_frame_unref(frame_);
            if (!converted) {
                return false;
            }
            return true;
        }
        // EAGAIN asks for more input, which is no longer possible while draining. Other codes mean
        // the end or an error.
        if (received != AVERROR(EAGAIN) || draining_) {
            return false;
        }
        const int read = av_read_frame(format_, packet_);
        if (read < 0) {
            // The end of the file: the decoder gives up the pictures it still holds.
            draining_ = true;
            // A null packet tells the codec that no input follows, which makes it hand out its
            // delayed pictures.
            avcodec_send_packet(codec_, nullptr);
            continue;
        }
        // Packets of other streams, such as sound, are dropped, but their data still has to be
        // released below.
        if (packet_->stream_index == stream_) {
            avcodec_send_packet(codec_, packet_);
        }
        av_packet_unref(packet_);
    }
}

}  // namespace

}  // namespace platform

// C linkage keeps the name unmangled so that it can be looked up in the loaded module, and default
// visibility exports it even when the build hides symbols.
extern "C" __attribute__((visibility("default"))) platform::VideoDecoder* boloOpenVideoDecoder(
    const char* path, std::string* error);

platform::VideoDecoder* boloOpenVideoDecoder(const char* path, std::string* error) {
    std::string reason;
    std::unique_ptr<platform::LibavVideoDecoder> decoder =
        platform::LibavVideoDecoder::open(path, reason);
    if (!decoder && error != nullptr) {
        *error = reason;
    }
    // The caller takes ownership of the decoder; after a failure this is null.
    return decoder.release();
}
