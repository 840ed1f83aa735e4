#pragma once

#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector.h"
#include "engine/data/Codec.h"
#include "engine/scene/Shape.h"

namespace gw {

// The look of a gun: which first-person model it gets and how it kicks. `Auto` picks the kind
// from the gun's slot in the inventory (see DefaultKindForSlot).
enum class WeaponKind {
  Auto,
  Pistol,
  HeavyPistol,
  Revolver,
  Rifle,
  Carbine,
  Smg,
  Shotgun,
  Sniper,
  MachineGun
};

const char* WeaponKindName(WeaponKind kind);
// Every kind that has a model (all but Auto), in declaration order.
const std::vector<WeaponKind>& ModelledWeaponKinds();

// Written by name in scene files ("Pistol", "Shotgun", ...).
template <>
struct Codec<WeaponKind> {
  static constexpr const char* kKind = "weapon kind";
  static Json Write(const WeaponKind& kind, const WriteContext&) { return WeaponKindName(kind); }
  static Error Read(const Json& j, WeaponKind& kind, ReadContext& ctx);
};

// The shop's table puts its guns in fixed inventory slots (pistol 15, revolver 1, heavy pistol 2,
// rifles 4 to 6, shotgun 10, sniper 12, minigun 19); the slots no shop row names (those gun game
// hands out) get a kind by the nearest of them, so every slot has a model.
WeaponKind DefaultKindForSlot(int slot);

// One primitive of a gun model, in the model's space: x right, y up, z along the barrel, the
// origin at the grip. `euler` turns the part (degrees); capsules stand along y before turning.
struct WeaponPart {
  ShapeKind shape = ShapeKind::Box;
  Vector3 center;
  Vector3 size = Vector3::One();
  Vector3 euler;
  Color color = Color::White();
};

// A gun model and how it behaves on screen.
struct WeaponBlueprint {
  std::vector<WeaponPart> parts;
  Vector3 muzzle;            // where the flash and the tracer start
  Vector3 ejectPort;         // where spent shells leave, to the right
  float recoilKick = 0.04f;  // metres the gun moves back at a shot
  float recoilPitch = 6;     // degrees the muzzle climbs at a shot
  float flashSize = 0.08f;
  // Where the model sits from the gun's place in first person: long guns further out, so that
  // the stock stays at the edge of the view.
  Vector3 hold;
};

WeaponBlueprint WeaponModelFor(WeaponKind kind);

}  // namespace gw
