#pragma once

#include <filesystem>
#include <string_view>
#include <utility>

namespace gw {

// A directory of this process's own, empty at the start and removed at exit: the targets write
// the files they open under it. Memory-backed where there is such a place, since the store target
// syncs files millions of times.
const std::filesystem::path& FuzzScratch();

void DropLogLines();

std::pair<std::string_view, std::string_view> SplitAt(std::string_view data,
                                                      std::string_view separator);

}  // namespace gw
