#pragma once

#include <cstdint>
#include <functional>

namespace gw {

// The fixed points where the daily-reward package meets its host. The game installs them once at
// start-up; each may be empty.
struct DailyRewardHooks {
  // After a claimed prize has been added to the currency key, with the amount paid.
  std::function<void(int32_t amount)> prizePaid;
  // Today as a day number (whole days since 1970-01-01, UTC); empty: the system clock. Tests set
  // it to step through days.
  std::function<int32_t()> today;

  static DailyRewardHooks& Instance();
  // Today by `today`, or by the system clock when it is empty.
  int32_t Today() const;
};

}  // namespace gw
