#pragma once

#include <string_view>

namespace gw {

// Scene and template names become file names under the asset folder, and some of them arrive
// through the console: a name is one plain file-name segment, never a path that could leave the
// folder.
bool IsAssetName(std::string_view name);

}  // namespace gw
