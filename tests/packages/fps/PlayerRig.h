#pragma once

#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/runtime/Engine.h"
#include "packages/fps/LookController.h"
#include "packages/fps/PlayerController.h"
#include "packages/fps/WeaponController.h"
#include "packages/fps/WeaponInventory.h"

namespace gw::test {

// A player as a level holds one: the controller, look and inventory on the object tagged
// "Player", a camera 1.6 above its feet, and one gun per slot under the camera (slot i is
// "Gun i").
struct PlayerRig {
  GameObject* player = nullptr;
  GameObject* camera = nullptr;
  PlayerController* controller = nullptr;
  LookController* look = nullptr;
  WeaponInventory* inventory = nullptr;
  std::vector<WeaponController*> guns;

  static PlayerRig Build(Engine& engine, int slots = 20, Vector3 feet = {}) {
    return BuildWith([&engine](const std::string& name,
                               GameObject* parent) { return engine.CreateObject(name, parent); },
                     slots, feet);
  }
  // The same rig from objects that `make(name, parent)` creates, such as those of a scene that
  // is being built.
  template <class MakeObject>
  static PlayerRig BuildWith(MakeObject make, int slots = 20, Vector3 feet = {}) {
    PlayerRig rig;
    rig.player = make("Player", nullptr);
    rig.player->tag = "Player";
    rig.player->transform().SetLocalPosition(feet);
    rig.camera = make("Camera", rig.player);
    rig.camera->transform().SetLocalPosition({0, 1.6f, 0});
    rig.controller = rig.player->AddComponent<PlayerController>();
    rig.look = rig.player->AddComponent<LookController>();
    rig.look->viewCamera = &rig.camera->transform();
    rig.inventory = rig.player->AddComponent<WeaponInventory>();
    rig.inventory->aimTransform = &rig.camera->transform();
    for (int i = 0; i < slots; ++i) {
      GameObject* gun = make("Gun " + std::to_string(i), rig.camera);
      rig.guns.push_back(gun->AddComponent<WeaponController>());
      rig.inventory->weapons.emplace_back(rig.guns.back());
    }
    return rig;
  }
};

}  // namespace gw::test
