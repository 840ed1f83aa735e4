#include <iostream>
#include <string>
#include <vector>

#include "app/Runner.h"
#include "app/RunnerOptions.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  gw::ParsedOptions parsed = gw::ParseRunnerOptions(args, gw::SystemEnvironment);
  if (!parsed.error.empty()) {
    std::cerr << "gravewick: " << parsed.error << "\nTry 'gravewick --help'.\n";
    return 2;
  }
  if (parsed.options.help) {
    std::cout << gw::RunnerUsage();
    return 0;
  }
  if (!parsed.options.console)
    return gw::Runner(parsed.options, std::cout, std::cerr).Run(std::cin);

  // Answers get standard output to themselves: anything else written to std::cout during the
  // session lands on standard error.
  std::ostream answers(std::cout.rdbuf());
  std::streambuf* original = std::cout.rdbuf(std::cerr.rdbuf());
  int code = gw::Runner(parsed.options, answers, std::cerr).Run(std::cin);
  std::cout.rdbuf(original);
  return code;
}
