/*
 * Holds the process's one set of reward hooks and supplies the day number that decides when a
 * prize is due.
 */
#include "packages/dailyreward/DailyRewardHooks.h"

#include <chrono>

namespace gw {

DailyRewardHooks& DailyRewardHooks::Instance() {
  static DailyRewardHooks hooks;
  return hooks;
}

int32_t DailyRewardHooks::Today() const {
  if (today) return today();
  auto days = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
  return static_cast<int32_t>(days.time_since_epoch().count());
}

}  // namespace gw
