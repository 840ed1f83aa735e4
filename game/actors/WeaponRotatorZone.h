#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"

namespace gw {

// An area of the weapon shop that turns the shown weapon model when the player drags across it:
// the model spins about the world's vertical axis by the horizontal pointer movement ("Mouse X")
// × `rotattionSpeed` degrees per second; a drag to the right turns it anticlockwise seen from
// above. While a drag lasts, every WeaponRotator stops its idle turn.
class WeaponRotatorZone : public Component,
                          public IBeginDragHandler,
                          public IDragHandler,
                          public IEndDragHandler {
  GW_COMPONENT(WeaponRotatorZone)

 public:
  // The zone of the loaded menu scene: the first one created, until it is destroyed.
  static inline Ref<WeaponRotatorZone> instance;

  float rotattionSpeed = 100;
  // The model a drag turns; the shop sets it to the weapon it shows.
  Ref<GameObject> currentWeapon;
  // Run time.
  bool isDraging = false;

  void Describe(Describer& d) override;
  void Awake() override;

  void OnBeginDrag(const PointerEventData& eventData) override;
  void OnDrag(const PointerEventData& eventData) override;
  void OnEndDrag(const PointerEventData& eventData) override;
};

}  // namespace gw
