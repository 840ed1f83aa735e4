/*
 * Builds a navigation mesh and a crowd for each world from its static geometry and caches them
 * until the geometry's generation number changes. Current compares that number with the one last
 * tried and rebuilds on a difference, while LastBuilt hands back the cached result as it is.
 * StepCrowd then moves the crowd, which the agents of a world share.
 */
#include "packages/ai/AiNavigation.h"

#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "packages/ai/AiAgent.h"
#include "packages/ai/HuntedPlayer.h"

namespace gw {
namespace {

struct Cache {
  std::unique_ptr<AiNavigation> navigation;
  uint64_t triedGeneration = 0;  // a failed build is not tried again for the same geometry
};

// One per world: each world has its own level geometry.
Cache& TheCache(World& world) {
  return world.Own<Cache>();
}

}  // namespace

std::string AiNavigation::Place(Vector3 p) {
  std::ostringstream out;
  out << "(" << p.x << ", " << p.y << ", " << p.z << ")";
  return out.str();
}

// mesh_ is declared before crowd_, so it is set when the crowd is built on it and is destroyed
// after the crowd.
AiNavigation::AiNavigation(std::unique_ptr<NavMesh> mesh, uint64_t generation)
    : mesh_(std::move(mesh)), crowd_(std::make_unique<NavCrowd>(*mesh_)), generation_(generation) {}

NavMesh::Settings AiNavigation::MeshSettings() {
  NavMesh::Settings settings;
  CharacterBody body;
  settings.agentRadius = body.radius;
  settings.agentHeight = body.height;
  settings.agentClimb = body.stepHeight;
  return settings;
}

AiNavigation* AiNavigation::Current(World& world) {
  PhysicsWorld* physics = world.findService<PhysicsWorld>();
  if (!physics) return nullptr;
  const StaticGeometry& level = physics->staticGeometry();
  Cache& cache = TheCache(world);
  // After a failed build, or on a level without geometry, navigation is null and that null is
  // returned again here without another attempt.
  if (cache.triedGeneration == level.generation()) return cache.navigation.get();
  cache.triedGeneration = level.generation();
  // The old mesh and crowd go before the new build, so pointers from earlier Current calls end
  // here and a failed build leaves null, not the old level's mesh.
  cache.navigation.reset();
  if (level.empty()) return nullptr;
  std::string error;
  std::unique_ptr<NavMesh> mesh = NavMesh::Build(level.boxes(), MeshSettings(), &error);
  if (!mesh) {
    Log::Warning("No navigation mesh for scene '" + world.activeScene().name() + "': " + error +
                 "; characters walk straight at their targets");
    return nullptr;
  }
  WarnAboutCharactersOffMesh(world, *mesh);
  // The constructor is private, out of reach of std::make_unique, hence the plain new.
  cache.navigation.reset(new AiNavigation(std::move(mesh), level.generation()));
  return cache.navigation.get();
}

AiNavigation* AiNavigation::LastBuilt(World& world) {
  return TheCache(world).navigation.get();
}

void AiNavigation::WarnAboutCharactersOffMesh(World& world, const NavMesh& mesh) {
  auto check = [&](const GameObject& object) {
    Vector3 p = object.transform().position();
    if (!mesh.OnMesh(p))
      Log::Warning(object.Path() + " stands off the navigation mesh at " + Place(p));
  };
  // Agents say so themselves when they join the crowd.
  for (HuntedPlayer* player : HuntedPlayer::Live(world)) check(player->Body());
}

void AiNavigation::StepCrowd(uint64_t frame, float deltaTime) {
  // The first caller's deltaTime counts for the frame. steppedFrame_ starts at UINT64_MAX, so
  // frame 0 is stepped too.
  if (frame == steppedFrame_) return;
  steppedFrame_ = frame;
  crowd_->Update(deltaTime);
}

}  // namespace gw
