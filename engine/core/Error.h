#pragma once

#include <optional>
#include <string>

// LogLevel::Error must be declared before the alias below, or g++ -Wshadow takes the enumerator
// for a shadowing declaration in every file that includes the log afterwards.
#include "engine/core/Log.h"

namespace gw {

// What went wrong, for a reader (it names the file, object and field where there is one), or
// nothing when all went well.
using Error = std::optional<std::string>;

}  // namespace gw
