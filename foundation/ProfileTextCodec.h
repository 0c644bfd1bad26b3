#pragma once

#include <memory>

#include "engine/base/Value.h"

namespace LL {

class Node;

// Converts between the engine's values and the data tree of the text profile form.
//
//   integer                   number with its decimal text            -> integer
//   float, double             number, six significant digits          -> integer when
//                                                                        integral, else double
//   boolean                   bool                                    -> boolean
//   string                    string, byte for byte                   -> string
//   vector                    array                                   -> vector
//   map, integer-keyed map    object ("%i" names for integer keys)    -> map
//   none, byte                not convertible; left out of containers
//
// A null node reads as none. Strings are stored as they are, not unescaped: a backslash
// sequence in a stored text comes back unchanged.
class ProfileTextCodec {
public:
    // Null for a value that cannot be converted.
    static std::unique_ptr<Node> toNode(const eng::Value& value);
    static eng::Value toValue(const Node& node);
};

}  // namespace LL
