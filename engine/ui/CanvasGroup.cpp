/*
 * Combines the groups found on an object and its ancestors into one opacity and two input
 * permissions. ForEachGroup owns the climb and its stopping rule; the three static queries differ
 * only in what they gather and whether they end early. They take any object, which needs no group
 * of its own: with none found, the result is opaque and allowed.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/data/Describer.h"

namespace gw {
namespace {

// Visits the enabled groups that apply to `object`, nearest first, until `visit` returns false
// or a group ignores its parents.
template <class Fn>
void ForEachGroup(const GameObject& object, Fn&& visit) {
  for (const GameObject* o = &object; o; o = o->parent()) {
    bool stop = false;
    for (CanvasGroup* group : o->GetComponents<CanvasGroup>()) {
      if (!group->enabled()) continue;
      if (!visit(*group)) return;
      // Only noted here, so that the remaining groups on the same object still count before the
      // climb ends.
      stop = stop || group->ignoreParentGroups;
    }
    if (stop) return;
  }
}

}  // namespace

void CanvasGroup::Describe(Describer& d) {
  d.Field("alpha", alpha);
  d.Field("interactable", interactable);
  d.Field("blocksRaycasts", blocksRaycasts);
  d.Field("ignoreParentGroups", ignoreParentGroups);
  d.Operation("SetAlpha", &CanvasGroup::SetAlpha);
  d.Operation("SetInteractable", &CanvasGroup::SetInteractable);
  d.Operation("SetBlocksRaycasts", &CanvasGroup::SetBlocksRaycasts);
}

float CanvasGroup::clampedAlpha() const {
  // std::clamp would hand a NaN back unchanged, and it would spread through the whole product in
  // EffectiveAlpha.
  if (std::isnan(alpha)) return 1;
  return std::clamp(alpha, 0.0f, 1.0f);
}

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
  float product = 1;
  ForEachGroup(object, [&](const CanvasGroup& g) {
    // An alpha of 0.5 under a parent's 0.5 gives 0.25; if the nearer group ignores its parents, it
    // stays 0.5.
    product *= g.clampedAlpha();
    return true;
  });
  return product;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
  bool allowed = true;
  // The assignment is also the return value: the first group that refuses stores false and ends
  // the visit.
  ForEachGroup(object, [&](const CanvasGroup& g) { return allowed = g.interactable; });
  return allowed;
}

bool CanvasGroup::AllowsRaycasts(const GameObject& object) {
  bool allowed = true;
  ForEachGroup(object, [&](const CanvasGroup& g) { return allowed = g.blocksRaycasts; });
  return allowed;
}

}  // namespace gw
