/*
 * Supplies the fixed message that what() returns for a wrong-type read.
 */
#include "foundation/ValueException.h"

namespace LL {

ValueException::ValueException() : std::logic_error("A Value was used as the wrong type") {}

}  // namespace LL
