#pragma once

#include <string>
#include <string_view>

namespace eng {

// Media loaders report bad input here instead of failing loudly: one line per problem,
// naming the file. The line is an engine log warning (`eng::logWarning`), so one log hook
// sees every warning of the engine.
void mediaWarning(const std::string& message);

// The text in double quotes, for naming files, keys and values in warnings.
std::string quoteForWarning(std::string_view text);

}  // namespace eng
