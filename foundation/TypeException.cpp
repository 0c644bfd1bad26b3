/*
 * Gives each TypeException the same fixed message, readable through what().
 */
#include "foundation/TypeException.h"

namespace LL {

TypeException::TypeException() : std::logic_error("A Node was used as the wrong type") {}

}  // namespace LL
