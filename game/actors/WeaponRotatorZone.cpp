/*
 * Registers a shared zone and turns pointer drags into rotation of the shown weapon, raising
 * isDraging from the first drag event to the last.
 */
#include "game/actors/WeaponRotatorZone.h"

#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/Describer.h"
#include "engine/input/Input.h"

namespace gw {

void WeaponRotatorZone::Describe(Describer& d) {
  d.Field("rotattionSpeed", rotattionSpeed);
  d.Field("currentWeapon", currentWeapon);
  d.Field("isDraging", isDraging);
}

void WeaponRotatorZone::Awake() {
  if (!instance) instance = this;
  // A stored true would hold the idle turn still until some drag ended.
  isDraging = false;
}

void WeaponRotatorZone::OnBeginDrag(const PointerEventData&) {
  isDraging = true;
}

void WeaponRotatorZone::OnEndDrag(const PointerEventData&) {
  isDraging = false;
}

void WeaponRotatorZone::OnDrag(const PointerEventData&) {
  GameObject* model = currentWeapon.Get();
  if (!model) return;
  float x = world().service<Input>().GetAxis("Mouse X");
  // Movement 0.5 at speed 100 over a 0.02 s frame gives -1 degree.
  float degrees = -(x * rotattionSpeed * world().clock().deltaTime());
  Transform& t = model->transform();
  // Multiplying from the left keeps the axis vertical however the model is tilted.
  t.SetRotation(Quaternion::AngleAxis(degrees, Vector3::Up()) * t.rotation());
}

}  // namespace gw
