#pragma once

#include "tools/content/Synth.h"

#include <cstdint>
#include <string>

namespace content {

// Ogg Vorbis, mono, variable bit rate. The stream serial number is fixed, so the same sound
// gives the same bytes.
void writeOggVorbis(const std::string& path, const Sound& sound, std::uint32_t serial);
// 16-bit PCM RIFF WAVE, mono.
void writeWav(const std::string& path, const Sound& sound);

}  // namespace content
