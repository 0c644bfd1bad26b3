#pragma once

#include <string>
#include <vector>

namespace eng {

// What a request got back.
struct HttpResponse {
    // A complete answer: for http and https a status from 200 to 299, for file a file read.
    bool succeeded = false;
    // The HTTP status; 0 when no HTTP answer came (file URLs, refused or failed transfers).
    long responseCode = 0;
    // The answer's bytes, also for an HTTP error status; empty when the transfer failed.
    std::vector<unsigned char> body;
    // Why the request failed; empty when it succeeded.
    std::string errorText;
    // The tag the request was sent with.
    std::string tag;
};

}  // namespace eng
