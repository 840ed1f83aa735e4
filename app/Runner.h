#pragma once

#include <iosfwd>

#include "app/RunnerOptions.h"

namespace gw {

// The game's run: sets up the engine and its services, starts the first scene and then either
// steps a fixed amount of time (reporting scene changes and log lines with their time) or
// serves the console on `in`. Returns the process exit code.
//
// Without the console, `out` gets the report. With it, `out` carries the answers and nothing
// else, and the report goes to `err`.
class Runner {
 public:
  Runner(RunnerOptions options, std::ostream& out, std::ostream& err);
  int Run(std::istream& in);

 private:
  RunnerOptions options_;
  std::ostream& out_;
  std::ostream& err_;
};

}  // namespace gw
