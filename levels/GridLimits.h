#pragma once

namespace Bolo {

// The largest grid a level builds from a layer of its tile map. Each cell may become a node,
// so a small file of a huge map would cost minutes of frames; no shipped map needs more. The
// data checker holds the shipped maps to the same limit.
inline constexpr int kMaxGridColumns = 16;
inline constexpr int kMaxGridRows = 16;

}  // namespace Bolo
