// The intro film: a few seconds of drawn frames encoded as MPEG-4 video in an .mp4 file.
#include "tools/content/ArtKit.h"
#include "tools/content/Canvas.h"
#include "tools/content/Jobs.h"
#include "tools/content/Options.h"
#include "tools/content/PngFile.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace content {

namespace {

constexpr int kWidth = 960;
constexpr int kHeight = 540;
constexpr int kFps = 24;
// Four seconds, 96 pictures.
constexpr int kFrames = kFps * 4;

// A frog hops across a meadow while the eight coloured frogs pop up to greet it.
void drawIntroFrame(const Canvas& c, int frame) {
    // Runs from 0 on the first frame to exactly 1 on the last (95 / 95), so the motions below
    // reach their final pose.
    const double t = static_cast<double>(frame) / (kFrames - 1);
    const double w = c.width();
    const double h = c.height();
    c.roundedRect(0, 0, w, h, 0);
    c.fillVertical(Color::hex(0x5bc0eb), Color::hex(0xc7ecfa), 0, h * 0.7);
    drawCloud(c, w * (0.2 + 0.1 * t), h * 0.18, w * 0.18, colors::white);
    drawCloud(c, w * (0.75 - 0.05 * t), h * 0.12, w * 0.14, colors::white);
    c.roundedRect(0, h * 0.68, w, h * 0.32, 0);
    c.fill(colors::grass);
    for (int i = 0; i < kFrogColorCount; ++i) {
        // Frogs start 0.05 of the film apart (0.08 / 1.6) and take 0.625 of it to rise: frog 0
        // rises from t = 0 to 0.625, frog 7 from 0.35 to 0.975, so the row is up before the end.
        const double appear = std::clamp(t * 1.6 - i * 0.08, 0.0, 1.0);
        if (appear <= 0) {
            continue;
        }
        FrogLook look;
        look.body = frogColors()[i].color;
        look.symbol = frogColors()[i].symbol;
        look.mouth = appear > 0.9 ? 0.5 : 0;
        drawFrog(c, w * (0.08 + i * 0.12), h * (1.05 - 0.15 * appear), h * 0.16, look);
    }
    const double hops = 3;
    const double phase = t * hops;
    // The absolute sine gives three arches that touch the ground at t = 0, 1/3, 2/3 and 1.
    const double lift = std::abs(std::sin(phase * std::numbers::pi));
    FrogLook hero;
    // Near the ground the squash is a fixed 0.4; in the air it turns negative in step with the
    // height, down to -0.4 at the top.
    hero.squash = lift < 0.15 ? 0.4 : -0.4 * lift;
    hero.mouth = t > 0.85 ? 0.8 : 0.2;
    // Forward motion stops at mid-width when t reaches 1 / 1.2, about 0.83, while the hopping goes
    // on to t = 1.
    drawFrog(c, w * (0.15 + 0.35 * std::min(t * 1.2, 1.0)), h * (0.62 - 0.25 * lift), h * 0.36,
             hero);
}

// Owns the FFmpeg objects so that a throw from check() releases whatever exists by then; the free
// calls accept null. The output file is closed before the context holding its handle is freed.
struct Encoder {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* scaler = nullptr;
    AVStream* stream = nullptr;
    ~Encoder() {
        sws_freeContext(scaler);
        av_packet_free(&packet);
        av_frame_free(&frame);
        avcodec_free_context(&codec);
        if (format != nullptr) {
            if (format->pb != nullptr) {
                avio_closep(&format->pb);
            }
            avformat_free_context(format);
        }
    }
};

void check(int status, const std::string& path, const char* step) {
    if (status < 0) {
        char message[AV_ERROR_MAX_STRING_SIZE] = {};
        av_strerror(status, message, sizeof message);
        throw std::runtime_error("\"" + path + "\": " + step + ": " + message);
    }
}

// Writes the packets the encoder has ready. EAGAIN means it wants another picture and EOF that
// flushing is complete, so both end the loop normally; other negative codes throw.
void drain(Encoder& e, const std::string& path) {
    while (true) {
        const int status = avcodec_receive_packet(e.codec, e.packet);
        if (status == AVERROR(EAGAIN) || status == AVERROR_EOF) {
            return;
        }
        check(status, path, "encoding");
        // Every picture shows for one frame; without that the container's length ends where
        // the last picture starts, a frame short of what players decode.
        e.packet->duration = 1;
        // Writing the header may change the stream's time base, so timestamps and duration are
        // converted from 1/24 second ticks to the one in force.
        av_packet_rescale_ts(e.packet, e.codec->time_base, e.stream->time_base);
        e.packet->stream_index = e.stream->index;
        // Takes over the packet's data and leaves the packet blank for the next receive.
        check(av_interleaved_write_frame(e.format, e.packet), path, "writing");
    }
}

}  // namespace

void runIntro(const Options& options) {
    const std::string path = options.get("root") + "/media_android/intro.mp4";
    Canvas::setTextFace(options.get("face"));
    makeParentDirectories(path);
    Encoder e;
    check(avformat_alloc_output_context2(&e.format, nullptr, "mp4", path.c_str()), path,
          "container");
    // No encoder version, creation time or other varying fields: the same frames give the
    // same file.
    e.format->flags |= AVFMT_FLAG_BITEXACT;
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    if (codec == nullptr) {
        throw std::runtime_error("\"" + path + "\": no MPEG-4 encoder in this libavcodec");
    }
    e.stream = avformat_new_stream(e.format, nullptr);
    e.codec = avcodec_alloc_context3(codec);
    e.codec->width = kWidth;
    e.codec->height = kHeight;
    e.codec->time_base = AVRational{1, kFps};
    e.codec->framerate = AVRational{kFps, 1};
    e.codec->pix_fmt = AV_PIX_FMT_YUV420P;
    e.codec->gop_size = kFps;
    e.codec->bit_rate = 1500000;
    e.codec->thread_count = 1;
    e.codec->flags |= AV_CODEC_FLAG_BITEXACT;
    // Such containers keep the codec's setup data in the file header. The flag has to be set
    // before the encoder opens.
    if ((e.format->oformat->flags & AVFMT_GLOBALHEADER) != 0) {
        e.codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    }
    check(avcodec_open2(e.codec, codec, nullptr), path, "opening the encoder");
    // Copied once the encoder is open and its setup data exists, and before the file header is
    // written from it.
    check(avcodec_parameters_from_context(e.stream->codecpar, e.codec), path, "stream parameters");
    e.stream->time_base = e.codec->time_base;
    check(avio_open(&e.format->pb, path.c_str(), AVIO_FLAG_WRITE), path, "opening");
    check(avformat_write_header(e.format, nullptr), path, "header");

    e.frame = av_frame_alloc();
    e.packet = av_packet_alloc();
    e.frame->format = AV_PIX_FMT_YUV420P;
    e.frame->width = kWidth;
    e.frame->height = kHeight;
    check(av_frame_get_buffer(e.frame, 0), path, "frame buffer");
    e.scaler = sws_getContext(kWidth, kHeight, AV_PIX_FMT_RGBA, kWidth, kHeight, AV_PIX_FMT_YUV420P,
                              SWS_BILINEAR | SWS_BITEXACT, nullptr, nullptr, nullptr);
    for (int i = 0; i < kFrames; ++i) {
        Canvas canvas(kWidth, kHeight, 1);
        drawIntroFrame(canvas, i);
        const auto rgba = canvas.rgba();
        const std::uint8_t* source[1] = {rgba.data()};
        const int stride[1] = {kWidth * 4};
        // The encoder may still hold the previous picture's buffer; in that case the frame gets a
        // new one instead of overwriting it.
        check(av_frame_make_writable(e.frame), path, "frame");
        sws_scale(e.scaler, source, stride, 0, kHeight, e.frame->data, e.frame->linesize);
        // Counted in the codec's time base, so picture 24 shows at one second.
        e.frame->pts = i;
        check(avcodec_send_frame(e.codec, e.frame), path, "encoding");
        drain(e, path);
    }
    // A null frame ends the input, letting the drain below collect packets still held back; they
    // must be written before the trailer.
    check(avcodec_send_frame(e.codec, nullptr), path, "flushing");
    drain(e, path);
    check(av_write_trailer(e.format), path, "trailer");
}

}  // namespace content
