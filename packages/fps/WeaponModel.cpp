/*
 * Builds a gun from shape primitives once, in Awake, then poses it after each frame's updates by
 * polling the gun's state. OnEnable takes the shot count as a baseline, and LateUpdate treats a
 * change from it as a shot to kick, flash and trace. Parts and flash hang under one pivot, so
 * moving that pivot carries the whole gun. The bob, kick and reload curves come from motion_,
 * while the draw movement is added here.
 */
#include "packages/fps/WeaponModel.h"

#include <algorithm>

#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/Describer.h"
#include "engine/scene/Shape.h"
#include "packages/fps/Effects.h"
#include "packages/fps/PlayerController.h"
#include "packages/fps/WeaponController.h"
#include "packages/fps/WeaponInventory.h"

namespace gw {
namespace {

GameObject& AddPart(World& world, Transform& parent, const char* name, const WeaponPart& part) {
  GameObject* object = world.CreateObject(name, &parent.gameObject());
  object->transform().SetLocalPositionAndRotation(part.center, Quaternion::Euler(part.euler));
  auto* shape = object->AddComponent<Shape>();
  shape->kind = part.shape;
  shape->size = part.size;
  shape->color = part.color;
  return *object;
}

}  // namespace

void WeaponModel::Describe(Describer& d) {
  d.Field("kind", kind);
  d.Field("flashTime", flashTime);
  d.Field("drawTime", drawTime);
  d.Field("ejectShells", ejectShells);
}

// The find is cached in the mutable gun_; while there is none, each call searches again.
WeaponController* WeaponModel::Gun() const {
  // The gun shares the model's object, so once found it stays the first of its kind there.
  if (WeaponController* gun = gun_.Get()) return gun;
  WeaponController* gun = GetComponent<WeaponController>();
  gun_ = gun;
  return gun;
}

// Settles the shown kind once, so a later change of `kind` does not rebuild the model. Auto stays
// Pistol when the inventory or gun is missing or no slot holds the gun; if several slots hold it,
// the last one decides.
void WeaponModel::Awake() {
  shown_ = kind;
  if (shown_ == WeaponKind::Auto) {
    shown_ = WeaponKind::Pistol;
    WeaponInventory* inventory = GetComponentInParent<WeaponInventory>();
    WeaponController* gun = Gun();
    if (inventory && gun)
      for (int slot = 0; slot < inventory->slotCount(); ++slot)
        if (inventory->weaponAt(slot) == gun) shown_ = DefaultKindForSlot(slot);
  }
  Build();
}

void WeaponModel::Build() {
  blueprint_ = WeaponModelFor(shown_);
  // The model replaces the plain block the object may carry.
  if (Shape* block = GetComponent<Shape>()) block->SetEnabled(false);
  GameObject* pivot = world().CreateObject("Model", &gameObject());
  pivot_ = &pivot->transform();
  for (const WeaponPart& part : blueprint_.parts)
    AddPart(world(), pivot->transform(), "Part", part);

  // The flash is centred half its size ahead of the muzzle: 0.04 m for a flashSize of 0.08.
  GameObject* flash = world().CreateObject("Muzzle Flash", pivot);
  flash->transform().SetLocalPosition(blueprint_.muzzle +
                                      Vector3{0, 0, blueprint_.flashSize * 0.5f});
  float s = blueprint_.flashSize;
  AddPart(world(), flash->transform(), "Flash Core",
          {ShapeKind::Sphere, {}, {s, s, s * 1.6f}, {}, Color(3, 2.6f, 1.3f, 0.95f)});
  // This bar and the next cross at right angles: at size 0.08 each is 0.104 long and about 0.011
  // thick.
  AddPart(world(), flash->transform(), "Flash Star",
          {ShapeKind::Box,
           {},
           {s * 1.3f, s * 0.14f, s * 0.14f},
           {0, 0, 0},
           Color(3, 1.8f, 0.6f, 0.8f)});
  AddPart(world(), flash->transform(), "Flash Star",
          {ShapeKind::Box,
           {},
           {s * 0.14f, s * 1.3f, s * 0.14f},
           {0, 0, 0},
           Color(3, 1.8f, 0.6f, 0.8f)});
  flash->SetActive(false);
  flash_ = flash;
}

// Forgetting the carrier's position keeps ground covered while disabled from counting as one
// frame's speed, and taking the current shot count keeps shots fired meanwhile from being shown
// late.
void WeaponModel::OnEnable() {
  drawLeft_ = drawTime;
  hasLastCarrierPosition_ = false;
  reloadElapsed_ = 0;
  if (WeaponController* gun = Gun()) seenShots_ = gun->shotsFired;
}

bool WeaponModel::flashVisible() const {
  GameObject* flash = flash_.Get();
  return flash && flash->activeSelf();
}

void WeaponModel::LateUpdate() {
  Transform* pivot = pivot_.Get();
  WeaponController* gun = Gun();
  if (!pivot || !gun) return;
  float dt = world().clock().deltaTime();

  // Speed is measured on the player when one is found, otherwise on this object.
  PlayerController* player = player_.Find(gameObject());
  Transform& carrier = player ? player->transform() : transform();
  Vector3 here = carrier.position();
  float groundSpeed = 0;
  if (hasLastCarrierPosition_ && dt > 0) {
    Vector3 moved = here - lastCarrierPosition_;
    // Height is dropped so that jumping or falling does not bob the gun; 0.1 m over the ground in
    // 0.02 s gives 5 m/s.
    moved.y = 0;
    groundSpeed = moved.Length() / dt;
  }
  lastCarrierPosition_ = here;
  hasLastCarrierPosition_ = true;
  motion_.Advance(dt, groundSpeed, player ? player->walkSpeed : 5.0f);

  // Several shots within one frame still make one kick and one flash.
  if (gun->shotsFired != seenShots_) {
    seenShots_ = gun->shotsFired;
    motion_.Kick();
    flashLeft_ = flashTime;
    // The tracer and impact need a record that belongs to the newest shot; without it only the
    // kick and flash appear.
    if (gun->lastShot.serial == gun->shotsFired) ShowShot(*gun);
  }
  flashLeft_ -= dt;
  if (GameObject* flash = flash_.Get()) {
    bool on = flashLeft_ > 0;
    // The roll changes only as the flash turns on, so it holds still while lit. Shots 1, 2 and 3
    // give 47, 4 and 51 degrees.
    if (on && !flash->activeSelf())
      flash->transform().SetLocalRotation(
          Quaternion::Euler(0, 0, static_cast<float>(seenShots_ * 47 % 90)));
    if (flash->activeSelf() != on) flash->SetActive(on);
  }

  // Below zero tells Pose that no reload is running.
  float reload = -1;
  if (gun->isReloading && gun->reloadTime > 0) {
    // Reload progress is timed here from the first frame that sees isReloading; the clamp holds it
    // at 1 if the reload outlasts reloadTime.
    reloadElapsed_ += dt;
    reload = std::clamp(reloadElapsed_ / gun->reloadTime, 0.0f, 1.0f);
  } else {
    reloadElapsed_ = 0;
  }
  WeaponPose pose = motion_.Pose(blueprint_.recoilKick, blueprint_.recoilPitch, reload);
  // Draw offset shrinks with the square of the time left: 0.18 m down and 25 degrees muzzle down
  // at first, 0.045 m and 6.25 degrees halfway. The drawTime test guards the division.
  if (drawLeft_ > 0 && drawTime > 0) {
    float k = drawLeft_ / drawTime;
    pose.offset.y -= 0.18f * k * k;
    pose.euler.x += 25 * k * k;
    drawLeft_ -= dt;
  }
  // The pose is set afresh from the rest position, so offsets never accumulate.
  pivot->SetLocalPositionAndRotation(blueprint_.hold + pose.offset, Quaternion::Euler(pose.euler));
}

// Runs before this frame's pose is applied, so muzzle and eject port follow the pivot's previous
// local pose. The caller must have checked that the pivot exists.
void WeaponModel::ShowShot(const WeaponController& gun) {
  const ShotRecord& shot = gun.lastShot;
  Transform& pivot = *pivot_.Get();
  // The same shot number and kind give the same seed: shot 2 of a Pistol (1) gives 15839. Unsigned
  // arithmetic lets large serials wrap.
  uint32_t seed = static_cast<uint32_t>(shot.serial) * 7919u + static_cast<uint32_t>(shown_);
  Vector3 muzzle = pivot.TransformPoint(blueprint_.muzzle);
  Effects::Tracer(world(), muzzle, shot.to);
  Vector3 back = (shot.from - shot.to);
  // A character hit gives blood and no sparks, even if hitSomething is set too. Up stands in when
  // the shot has no length to normalise.
  if (shot.hitCharacter) {
    Effects::Blood(world(), shot.to, back.SqrLength() > 0 ? back.Normalized() : Vector3::Up(),
                   seed);
  } else if (shot.hitSomething) {
    Effects::Sparks(world(), shot.to, shot.normal, seed);
  }
  if (ejectShells)
    Effects::Shell(world(), pivot.TransformPoint(blueprint_.ejectPort), pivot.right(), pivot.up(),
                   seed);
}

}  // namespace gw
