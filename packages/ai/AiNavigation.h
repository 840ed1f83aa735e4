#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/navigation/NavCrowd.h"
#include "engine/navigation/NavMesh.h"

namespace gw {

class StaticGeometry;
class World;

// The navigation mesh of the level as it stands, and the crowd of agents walking on it. It is
// built from the solid level geometry the first time an agent (or the console) asks after that
// geometry changed, which is when a scene or a level within it goes live; then every living
// character and player that stands off the mesh is named in a warning.
class AiNavigation {
 public:
  // The navigation of the world's level, or null when the level has no solid geometry or
  // nowhere to walk.
  static AiNavigation* Current(World& world);
  // The navigation built last, even when the geometry changed since, without building any: for
  // letting go of a crowd handle, which must not cost a mesh build (a level switching its
  // objects off would otherwise build one per character).
  static AiNavigation* LastBuilt(World& world);

  const NavMesh& mesh() const { return *mesh_; }
  NavCrowd& crowd() { return *crowd_; }
  // Which geometry the mesh was built from: a crowd handle is only good for the same one.
  uint64_t generation() const { return generation_; }

  // Moves the crowd by one frame; only the first call of a frame does anything.
  void StepCrowd(uint64_t frame, float deltaTime);

  // A position as warnings write it.
  static std::string Place(Vector3 p);

  // Settings matched to the character mover's default body and step.
  static NavMesh::Settings MeshSettings();

 private:
  AiNavigation(std::unique_ptr<NavMesh> mesh, uint64_t generation);
  static void WarnAboutCharactersOffMesh(World& world, const NavMesh& mesh);

  std::unique_ptr<NavMesh> mesh_;
  std::unique_ptr<NavCrowd> crowd_;
  uint64_t generation_;
  uint64_t steppedFrame_ = UINT64_MAX;
};

}  // namespace gw
