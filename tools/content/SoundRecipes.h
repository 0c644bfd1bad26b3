#pragma once

#include "tools/content/Synth.h"

#include <string>

namespace content {

// The sound of a named effect or music track. Throws when no recipe knows the name, so a
// listed sound cannot ship as silence.
Sound makeSound(const std::string& name);

}  // namespace content
