/*
 * Turns the player's start view by weighing ground directions to the threats. Pull sums one
 * direction per hostile agent and per spawn point of an active spawner, and the mean is then
 * tested against the designed view. The designed rotation is returned untouched unless the mean is
 * clear and lies outside the tolerance.
 */
#include "game/match/StartFacing.h"

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/actors/EnemySpawner.h"
#include "packages/ai/AiAgent.h"

namespace gw {
namespace {

constexpr float kDegrees = 57.2957795f;
// Below this share of agreement among the directions, the enemies are all around.
constexpr float kClearDirection = 0.3f;

struct Pull {
  Vector3 sum;
  float weight = 0;
  void Add(Vector3 from, Vector3 to) {
    Vector3 d{to.x - from.x, 0, to.z - from.z};
    float distance = d.Length();
    // The negated test also rejects a NaN distance.
    if (!(distance > 0.5f)) return;  // standing on it says nothing of a direction
    float w = 1 / distance;
    // Adds a unit direction scaled by 1/distance: 2 units away pulls with 0.5, 10 units away with
    // 0.1.
    sum += d * (w / distance);
    weight += w;
  }
};

}  // namespace

Quaternion FaceWhereEnemiesComeFrom(World& world, Vector3 playerAt, const Quaternion& designed) {
  Pull pull;
  for (AiAgent* agent : AiAgent::LiveAgents(world))
    if (!agent->friendly) pull.Add(playerAt, agent->transform().position());
  for (GameObject* object : world.activeScene().AllObjects()) {
    EnemySpawner* spawner = object->GetComponent<EnemySpawner>();
    if (!spawner || !spawner->isActiveAndEnabled()) continue;
    for (const Ref<Transform>& point : spawner->enemiesSpawnPoints)
      if (Transform* at = point.Get()) pull.Add(playerAt, at->position());
  }
  if (pull.weight <= 0) return designed;
  Vector3 mean = pull.sum * (1 / pull.weight);
  // The length measures agreement: one direction gives 1, two equal opposite ones give 0.
  if (mean.Length() < kClearDirection) return designed;

  Vector3 ahead = designed * Vector3::Forward();
  float designedYaw = std::atan2(ahead.x, ahead.z) * kDegrees;
  float enemyYaw = std::atan2(mean.x, mean.z) * kDegrees;
  // Wraps the difference into -180 to 180: 170 against -170 gives -20, not 340.
  float off = std::remainder(enemyYaw - designedYaw, 360.0f);
  if (std::fabs(off) <= kStartFacingTolerance) return designed;
  return Quaternion::Euler(0, enemyYaw, 0);
}

}  // namespace gw
