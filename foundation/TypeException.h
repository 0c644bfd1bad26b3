#pragma once

#include <stdexcept>

namespace LL {

// Thrown when a node is used as a kind it is not (a value asked for a child, an array asked
// for a name, a cast to the wrong class).
class TypeException : public std::logic_error {
public:
    TypeException();
};

}  // namespace LL
