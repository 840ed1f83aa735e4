#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace gw {

class GameObject;
class Text;

// A calendar of daily prizes: one claim per calendar day, the prize of the day growing along a
// run of consecutive days and the run starting over after a missed day or after its last day.
// A claimed prize is added to the host's currency key (one read-modify-write, default 0), and
// then DailyRewardHooks::prizePaid is told.
//
// The package keeps its own two keys in the settings store, DailyRewards.lastClaimDay and
// DailyRewards.streak; a clock set back before the last claim allows no claim until that day has
// passed again.
class DailyRewards : public Component {
  GW_COMPONENT(DailyRewards)

 public:
  static constexpr const char* kLastClaimDayKey = "DailyRewards.lastClaimDay";
  static constexpr const char* kStreakKey = "DailyRewards.streak";

  // Prize of each day of a run, in order. An empty list pays nothing and allows no claim.
  std::vector<int32_t> prizes{100, 200, 300, 400, 500, 750, 1000};
  std::string currencyKey = "coins";
  // Shown while a prize can be claimed; may be absent.
  Ref<GameObject> claimButton;
  // Shows the prize that a claim now would pay, or `claimedText` once today's is claimed; may be
  // absent.
  Ref<Text> prizeText;
  std::string claimedText = "Claimed: more tomorrow";

  void Describe(Describer& d) override;
  void Start() override;

  bool CanClaim() const;
  // Pays today's prize when it has not been claimed yet; returns the amount paid, 0 otherwise.
  int32_t ClaimPrize();
  // The prize a claim today pays (0 when nothing can be claimed).
  int32_t PrizeOfToday() const;
  // Shows or hides the claim button and the prize text for today.
  void Refresh();

 private:
  // Position in `prizes` of today's prize.
  size_t DayOfRun() const;
};

}  // namespace gw
