#pragma once

#include <stdexcept>

namespace LL {

// Thrown when an object has no pair of the asked name or an array no child at the asked index.
class NotFoundException : public std::out_of_range {
public:
    NotFoundException();
};

}  // namespace LL
