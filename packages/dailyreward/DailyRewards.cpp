/*
 * Works out whether a prize is due today and which one, from two saved numbers: the day of the
 * last claim and the length of the run. CanClaim and DayOfRun read them, ClaimPrize updates them
 * together with the currency, and Refresh brings the button and text in line. The component itself
 * holds no claim state.
 */
#include "packages/dailyreward/DailyRewards.h"

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Saturating.h"
#include "engine/data/Describer.h"
#include "engine/runtime/Prefs.h"
#include "engine/ui/Text.h"
#include "packages/dailyreward/DailyRewardHooks.h"

namespace gw {
namespace {

// Lies before any real day, so a first claim passes CanClaim. DayOfRun tests for it before relying
// on the difference in days.
constexpr int32_t kNeverClaimed = std::numeric_limits<int32_t>::min();

int32_t LastClaimDay(const World& world) {
  return Prefs::GetInt(world, DailyRewards::kLastClaimDayKey, kNeverClaimed);
}

}  // namespace

void DailyRewards::Describe(Describer& d) {
  d.Field("prizes", prizes);
  d.Field("currencyKey", currencyKey);
  d.Field("claimButton", claimButton);
  d.Field("prizeText", prizeText);
  d.Field("claimedText", claimedText);
  d.Operation("CanClaim", &DailyRewards::CanClaim);
  d.Operation("ClaimPrize", &DailyRewards::ClaimPrize);
  d.Operation("PrizeOfToday", &DailyRewards::PrizeOfToday);
  d.Operation("Refresh", &DailyRewards::Refresh);
}

void DailyRewards::Start() {
  Refresh();
}

bool DailyRewards::CanClaim() const {
  return !prizes.empty() && DailyRewardHooks::Instance().Today() > LastClaimDay(world());
}

size_t DailyRewards::DayOfRun() const {
  int32_t last = LastClaimDay(world());
  int32_t streak = Prefs::GetInt(world(), kStreakKey, 0);
  // The run goes on only when yesterday was claimed.
  bool continues = last != kNeverClaimed && DailyRewardHooks::Instance().Today() - last == 1;
  if (!continues || streak < 0) return 0;
  // With 7 prizes a streak of 3 picks index 3, the fourth prize, and a streak of 7 wraps to index
  // 0. The list must not be empty here; both callers check CanClaim first.
  return static_cast<size_t>(streak) % prizes.size();
}

int32_t DailyRewards::PrizeOfToday() const {
  return CanClaim() ? prizes[DayOfRun()] : 0;
}

int32_t DailyRewards::ClaimPrize() {
  if (!CanClaim()) return 0;
  // Must be read before the keys are written: once the last claim day is today, the run no longer
  // counts as continuing and this would give 0.
  size_t day = DayOfRun();
  int32_t amount = prizes[day];
  Prefs::SetInt(world(), currencyKey,
                SaturatingAdd(Prefs::GetInt(world(), currencyKey, 0), amount));
  Prefs::SetInt(world(), kLastClaimDayKey, DailyRewardHooks::Instance().Today());
  Prefs::SetInt(world(), kStreakKey, static_cast<int32_t>(day) + 1);
  Refresh();
  // Called last, so the hook finds the new balance and streak already stored.
  if (const auto& paid = DailyRewardHooks::Instance().prizePaid) paid(amount);
  return amount;
}

void DailyRewards::Refresh() {
  bool claimable = CanClaim();
  if (GameObject* button = claimButton.Get()) button->SetActive(claimable);
  // An empty prize list offers nothing, so there is nothing to have claimed either.
  std::string idle = prizes.empty() ? "" : claimedText;
  if (Text* text = prizeText.Get())
    text->SetText(claimable ? std::to_string(PrizeOfToday()) : idle);
}

}  // namespace gw
