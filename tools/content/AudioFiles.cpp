/*
 * Turns a Sound into a compressed Ogg Vorbis file or a plain WAV file. Both writers collect the
 * complete file in a byte vector and pass it to writeBinaryFile() as their last step, so a refused
 * encoder setting leaves no partial file. The Ogg path feeds float samples to libvorbis and wraps
 * the resulting packets into pages with libogg; the WAV path writes a fixed header and then the
 * 16-bit samples. The small append helpers fix the byte layout, and no state is kept between
 * calls.
 */
#include "tools/content/AudioFiles.h"

#include "tools/content/PngFile.h"

#include <vorbis/vorbisenc.h>

#include <stdexcept>
#include <vector>

namespace content {

namespace {

// Copies the bytes at once, which matters for Ogg pages: they point into the stream's own buffers
// and do not outlive its next calls.
void append(std::vector<std::uint8_t>& out, const unsigned char* data, long length) {
    for (long i = 0; i < length; ++i) {
        out.push_back(data[i]);
    }
}

// The closing zero is left out, since chunk tags in a WAV file are bare characters.
void appendTag(std::vector<std::uint8_t>& out, const char* tag) {
    for (const char* c = tag; *c != '\0'; ++c) {
        out.push_back(static_cast<std::uint8_t>(*c));
    }
}

// Writes the lowest byte first whatever the host's byte order: 0x0102 in two bytes becomes 02 01.
// `bytes` may be at most 4, the size of the value.
void appendLittle(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

}  // namespace

void writeOggVorbis(const std::string& path, const Sound& sound, std::uint32_t serial) {
    vorbis_info info;
    vorbis_info_init(&info);
    // The 1 is the channel count and 0.3 the quality. On refusal `info` is cleared by hand before
    // the throw, as these C structs have no destructors.
    if (vorbis_encode_init_vbr(&info, 1, Sound::kSampleRate, 0.3f) != 0) {
        vorbis_info_clear(&info);
        throw std::runtime_error("\"" + path + "\": the Vorbis encoder refused its settings");
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    // libogg takes the serial as an int; the mask drops the top bit so that it cannot become
    // negative.
    ogg_stream_init(&stream, static_cast<int>(serial & 0x7fffffff));

    std::vector<std::uint8_t> out;
    ogg_packet header;
    ogg_packet headerComment;
    ogg_packet headerCode;
    // A Vorbis stream must open with these three packets in this order: identification, comments,
    // codebooks.
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    ogg_page page;
    // Flushing forces out pages that are not yet full, so that the audio starts on a fresh page,
    // as the format demands.
    while (ogg_stream_flush(&stream, &page) != 0) {
        append(out, page.header, page.header_len);
        append(out, page.body, page.body_len);
    }

    const auto& samples = sound.samples();
    const std::size_t chunk = 1024;
    bool done = false;
    std::size_t position = 0;
    while (!done) {
        if (position >= samples.size()) {
            // Writing 0 samples tells the encoder that the input has ended. 2500 samples go in as
            // 1024, 1024 and 452, and the next pass sends this signal. The loop itself ends only
            // when the page marked as last comes out.
            vorbis_analysis_wrote(&dsp, 0);
        } else {
            const std::size_t count = std::min(chunk, samples.size() - position);
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
            std::copy(samples.begin() + static_cast<long>(position),
                      samples.begin() + static_cast<long>(position + count), buffer[0]);
            vorbis_analysis_wrote(&dsp, static_cast<int>(count));
            position += count;
        }
        // One chunk may complete no block or several, so each stage is drained before more samples
        // go in.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    append(out, page.header, page.header_len);
                    append(out, page.body, page.body_len);
                    if (ogg_page_eos(&page) != 0) {
                        done = true;
                    }
                }
            }
        }
    }
    // Cleared in the reverse order of setup, because the block depends on the encoder state and
    // that state on `info`.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    writeBinaryFile(path, out);
}

void writeWav(const std::string& path, const Sound& sound) {
    const auto pcm = sound.pcm16();
    const auto dataBytes = static_cast<std::uint32_t>(pcm.size() * 2);
    std::vector<std::uint8_t> out;
    appendTag(out, "RIFF");
    // The RIFF size leaves out its own 8 leading bytes, hence 36 of the 44 header bytes plus the
    // data. Three samples make 6 data bytes, a size of 42 and a file of 50 bytes.
    appendLittle(out, 36 + dataBytes, 4);
    appendTag(out, "WAVEfmt ");
    appendLittle(out, 16, 4);
    appendLittle(out, 1, 2);  // PCM
    appendLittle(out, 1, 2);  // mono
    appendLittle(out, Sound::kSampleRate, 4);
    // Bytes per second, then bytes per sample frame and bits per sample. All three follow from
    // mono 16-bit data and must change together.
    appendLittle(out, Sound::kSampleRate * 2, 4);
    appendLittle(out, 2, 2);
    appendLittle(out, 16, 2);
    appendTag(out, "data");
    appendLittle(out, dataBytes, 4);
    for (std::int16_t sample : pcm) {
        appendLittle(out, static_cast<std::uint16_t>(sample), 2);
    }
    writeBinaryFile(path, out);
}

}  // namespace content
