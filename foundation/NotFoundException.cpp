/*
 * Gives the exception one fixed message, whichever name or index was missing.
 */
#include "foundation/NotFoundException.h"

namespace LL {

NotFoundException::NotFoundException() : std::out_of_range("The node could not be found") {}

}  // namespace LL
