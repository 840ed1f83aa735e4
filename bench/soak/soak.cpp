// bench/soak --game-hours H [--seed N]: plays headless with random input and checks the game's
// invariants every frame (SoakRun.h); prints one closing line of figures. Exit status 1 when an
// invariant broke.
#include <charconv>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

#include "bench/soak/SoakRun.h"

int main(int argc, char** argv) {
  gw::SoakOptions options;
  for (int i = 1; i < argc; ++i) {
    std::string option = argv[i];
    bool hasValue = i + 1 < argc;
    if (option == "--game-hours" && hasValue) {
      options.gameHours = std::atof(argv[++i]);
    } else if (option == "--seed" && hasValue) {
      const char* value = argv[++i];
      std::from_chars(value, value + std::strlen(value), options.seed);
    } else {
      std::cerr << "usage: soak --game-hours H [--seed N]\n";
      return 2;
    }
  }
  if (!(options.gameHours > 0)) {
    std::cerr << "soak: --game-hours needs a positive number\n";
    return 2;
  }
  gw::SoakFigures figures = gw::RunSoak(options);
  for (const std::string& violation : figures.violations) std::cout << violation << '\n';
  std::cout << gw::SoakSummary(figures) << std::endl;
  return figures.violationCount == 0 ? 0 : 1;
}
