/*
 * Gives fuzz targets a per-process directory made on first use, a way to empty the log, and a
 * splitter for cutting one input into parts.
 */
#include "fuzz/FuzzScratch.h"

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>

#include "engine/core/Log.h"

namespace gw {

const std::filesystem::path& FuzzScratch() {
  // Never destroyed: the handler that removes it runs after the static destructors.
  static const std::filesystem::path& scratch = *new std::filesystem::path([] {
    std::filesystem::path base = std::filesystem::is_directory("/dev/shm")
                                     ? std::filesystem::path("/dev/shm")
                                     : std::filesystem::temp_directory_path();
    // The process id keeps parallel runs apart; clearing first drops leftovers from an earlier
    // process with the same id.
    std::filesystem::path dir = base / ("gravewick-fuzz-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::atexit([] {
      // The error-code overload keeps a failed removal from throwing out of an exit handler, which
      // would terminate the process.
      std::error_code ignored;
      std::filesystem::remove_all(FuzzScratch(), ignored);
    });
    return dir;
  }());
  return scratch;
}

void DropLogLines() {
  Log::Drain();
}

std::pair<std::string_view, std::string_view> SplitAt(std::string_view data,
                                                      std::string_view separator) {
  size_t at = data.find(separator);
  // Without a separator the second view has null data; "a\n" split at "\n" gives an empty one with
  // non-null data, and the console target tells the two apart.
  if (at == std::string_view::npos) return {data, {}};
  return {data.substr(0, at), data.substr(at + separator.size())};
}

}  // namespace gw
