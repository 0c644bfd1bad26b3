#pragma once

#include <functional>
#include <string>

#include "engine/network/HttpResponse.h"

namespace eng {

using HttpCompletion = std::function<void(const HttpResponse&)>;

// A GET of `url`. The completion runs once on the main thread, unless the client is
// destroyed first; `tag` comes back in the response so one completion can serve many
// requests.
struct HttpRequest {
    std::string url;
    std::string tag;
    HttpCompletion completion;
};

}  // namespace eng
