#pragma once

#include <stdexcept>

namespace LL {

// Thrown when a value is read as a type it does not hold (a string read as a number, a
// number read as a bool).
class ValueException : public std::logic_error {
public:
    ValueException();
};

}  // namespace LL
