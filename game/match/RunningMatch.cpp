/*
 * Keeps the table through which the running match is found, and the death count that managers
 * share. Current returns the first place, in precedence order, whose holder still exists.
 */
#include "game/match/RunningMatch.h"

#include <array>

#include "engine/core/Ref.h"
#include "game/core/CommonInfo.h"
#include "game/match/MatchHud.h"

namespace gw {
namespace {

// One place per precedence; the holder reads absent once the manager is destroyed.
struct Published {
  Ref<Component> holder;
  RunningMatch* match = nullptr;
};

std::array<Published, 3>& Places() {
  static std::array<Published, 3> places;
  return places;
}

}  // namespace

RunningMatch* RunningMatch::Current() {
  for (const Published& place : Places())
    if (place.holder) return place.match;
  return nullptr;
}

void RunningMatch::Place(Component& holder, RunningMatch& match, Precedence precedence) {
  auto& place = Places()[static_cast<size_t>(precedence)];
  // The first live manager keeps its place; another with the same precedence is ignored until that
  // holder is destroyed.
  if (place.holder) return;
  place.holder = &holder;
  place.match = &match;
}

void RunningMatch::CountDeathInLevel(bool friendly, int32_t& enemiesAlive, bool clearingWins) {
  if (friendly) {
    CommonInfo::frindlyAlive -= 1;
  } else {
    // This is the caller's own counter, passed by reference, so the manager's field changes too.
    enemiesAlive -= 1;
  }
  if (enemiesAlive <= 0 && clearingWins)
    if (MatchHud* hud = MatchHud::Current()) hud->GameWin();
}

}  // namespace gw
