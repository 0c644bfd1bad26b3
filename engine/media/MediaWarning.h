#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace eng {

// Media loaders report bad input here instead of failing loudly: one line per problem,
// naming the file. Without a sink the line goes to standard error.
using MediaWarningSink = std::function<void(const std::string& message)>;

// Replaces the sink; an empty function restores standard error. Answers the previous sink
// so a test can put it back.
MediaWarningSink setMediaWarningSink(MediaWarningSink sink);

void mediaWarning(const std::string& message);

// The text in double quotes, for naming files, keys and values in warnings.
std::string quoteForWarning(std::string_view text);

}  // namespace eng
