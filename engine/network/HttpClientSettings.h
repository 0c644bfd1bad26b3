#pragma once

#include <chrono>
#include <cstddef>

namespace eng {

// Bounds of a network client: no answer can take longer, grow larger or pile up further.
struct HttpClientSettings {
    std::chrono::milliseconds connectTimeout{10'000};
    // The whole transfer, connection included.
    std::chrono::milliseconds totalTimeout{30'000};
    // A larger answer fails, so that a hostile server cannot fill the memory.
    std::size_t maxBodyBytes = 8 * 1024 * 1024;
    // Transfers running at once; later requests wait their turn.
    std::size_t maxConcurrentTransfers = 4;
    // Requests sent and not yet answered; beyond this a request fails at once.
    std::size_t maxPendingRequests = 64;
    long maxRedirects = 5;
};

}  // namespace eng
