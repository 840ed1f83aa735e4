#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace gw {

struct SoakOptions {
  double gameHours = 1;
  uint64_t seed = 1;
  // The resident size may grow by this much after the first hour of game time before it counts
  // as a leak (allocators keep some slack).
  double allowedGrowthMb = 16;
};

struct SoakFigures {
  double gameHours = 0;
  uint64_t frames = 0;
  uint64_t sceneLoads = 0;
  uint64_t restarts = 0;  // the game quit (a quit button) and was started again
  uint64_t clicks = 0;
  double rssAtOneHourMb = 0;  // 0 when the run was shorter
  double rssAtEndMb = 0;
  double realSeconds = 0;
  std::vector<std::string> violations;  // the first few, each with its frame
  uint64_t violationCount = 0;
};

// Plays the game headless for that much game time with random input: random keys, axes and
// presses of whatever buttons are on screen, focus loss, and now and then a scene of the build
// list loaded with a random hand-over (quick-match variants, team modes, story levels). After every
// frame it checks what must always hold: no stored counter below zero and the kill count never
// falling, at most one of each manager, a time scale of 0 or 1, no objects left behind by a
// scene load, and a resident size that stays flat after the first hour.
SoakFigures RunSoak(const SoakOptions& options);

// "soak: 24.00 game hours, ... 0 violations".
std::string SoakSummary(const SoakFigures& figures);

}  // namespace gw
