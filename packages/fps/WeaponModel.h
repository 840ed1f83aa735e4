#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "packages/fps/FoundInParent.h"
#include "packages/fps/WeaponKind.h"
#include "packages/fps/WeaponViewMotion.h"

namespace gw {

class PlayerController;
class Transform;
class WeaponController;

// The first-person look of the gun on this object: the model of its kind built from shapes under
// a "Model" child, which bobs while the player walks, kicks back at every shot, dips through a
// reload and rises when the gun is drawn; a muzzle flash at each shot, a tracer to where the shot
// went, sparks or blood there, and a spent shell thrown out. It only reads the gun's state.
class WeaponModel : public Component {
  GW_COMPONENT(WeaponModel)

 public:
  WeaponKind kind = WeaponKind::Auto;
  float flashTime = 0.05f;
  float drawTime = 0.2f;
  bool ejectShells = true;

  void Describe(Describer& d) override;
  void Awake() override;
  void OnEnable() override;
  void LateUpdate() override;

  // The kind drawn: `kind`, or for Auto the default of the gun's inventory slot.
  WeaponKind shownKind() const { return shown_; }
  const WeaponViewMotion& motion() const { return motion_; }
  Transform* pivot() const { return pivot_.Get(); }
  bool flashVisible() const;

 private:
  void Build();
  void ShowShot(const WeaponController& gun);
  WeaponController* Gun() const;

  WeaponKind shown_ = WeaponKind::Pistol;
  WeaponBlueprint blueprint_;
  WeaponViewMotion motion_;
  Ref<Transform> pivot_;
  Ref<GameObject> flash_;
  mutable Ref<WeaponController> gun_;
  FoundInParent<PlayerController> player_;
  int seenShots_ = 0;
  float flashLeft_ = 0;
  float drawLeft_ = 0;
  float reloadElapsed_ = 0;
  bool hasLastCarrierPosition_ = false;
  Vector3 lastCarrierPosition_;
};

}  // namespace gw
