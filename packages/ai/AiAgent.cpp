#include "packages/ai/AiAgent.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/Describer.h"
#include "engine/physics/Collider.h"
#include "engine/scene/EnabledRegistry.h"
#include "engine/scene/Shape.h"
#include "packages/ai/HuntedPlayer.h"

namespace gw {
namespace {

// How far a body that lay down on its back must rise to rest on the ground: its shape's depth
// (local z) becomes its height.
float LyingLift(const GameObject& body) {
  const Shape* shape = body.GetComponent<Shape>();
  if (!shape) return 0;
  float halfDepth = shape->kind == ShapeKind::Capsule ? std::min(shape->size.x, shape->size.z) / 2
                                                      : shape->size.z / 2;
  return std::max(0.0f, halfDepth - shape->center.z);
}

// Distance on the ground plane: characters' pivots sit at different heights (feet, eyes).
float GroundDistance(Vector3 a, Vector3 b) {
  Vector3 d = b - a;
  d.y = 0;
  return d.Length();
}

}  // namespace

void AiAgent::Describe(Describer& d) {
  d.Field("health", health);
  d.Field("friendly", friendly);
  d.Field("moveSpeed", moveSpeed);
  d.Field("detectionRange", detectionRange);
  d.Field("attackRange", attackRange);
  d.Field("attackDamage", attackDamage);
  d.Field("attackInterval", attackInterval);
  d.Field("followDistance", followDistance);
  d.Field("disableCollidersOnDeath", disableCollidersOnDeath);
  d.Field("fallTime", fallTime);
  d.Field("onDeath", onDeath);
  d.Field("isDead", isDead);
  d.Field("currentTarget", currentTarget);
  d.Operation("ApplyDamage", &AiAgent::ApplyDamage);
}

void AiAgent::OnEnable() {
  EnabledRegistry<AiAgent>::Enter(this);
}

void AiAgent::OnDisable() {
  EnabledRegistry<AiAgent>::Leave(this);
}

std::vector<AiAgent*> AiAgent::LiveAgents(World& world) {
  std::vector<AiAgent*> out;
  for (AiAgent* agent : EnabledRegistry<AiAgent>::Of(world).Live())
    if (agent->isAlive() && agent->isActiveAndEnabled()) out.push_back(agent);
  return out;
}

void AiAgent::Update() {
  if (isDead) return;
  // Hit points may also be set from outside (designer data, the console).
  if (health <= 0) {
    Die();
    return;
  }
  Target target = FindNearestOpponent();
  currentTarget = target.object;
  if (target.object) {
    ChaseAndAttack(target);
  } else if (friendly) {
    FollowPlayer();
  }
}

AiAgent::Target AiAgent::FindNearestOpponent() const {
  Vector3 here = transform().position();
  Target best;
  auto consider = [&](GameObject* object, AiAgent* agent, HuntedPlayer* player) {
    float distance = GroundDistance(here, object->transform().position());
    if (distance > detectionRange) return;
    if (best.object && distance >= best.distance) return;
    best = Target{object, agent, player, distance};
  };
  if (!friendly)
    for (HuntedPlayer* player : HuntedPlayer::Live(world()))
      if (player->Body().tag == "Player") consider(&player->Body(), nullptr, player);
  for (AiAgent* other : LiveAgents(world()))
    if (other != this && IsOpponent(*other)) consider(&other->gameObject(), other, nullptr);
  return best;
}

void AiAgent::ChaseAndAttack(const Target& target) {
  Vector3 goal = target.object->transform().position();
  Vector3 here = transform().position();
  Vector3 facing{goal.x - here.x, 0, goal.z - here.z};
  if (facing.SqrLength() > 1e-8f) transform().SetRotation(Quaternion::LookRotation(facing));
  if (target.distance > attackRange) {
    // Close in to a little inside reach, so that a target that steps back is still hit.
    MoveTowards(goal, attackRange * 0.8f);
    return;
  }
  int64_t now = world().clock().nowNs();
  if (now + Clock::kToleranceNs < nextAttackNs_) return;
  nextAttackNs_ = now + Clock::ToNs(std::max(0.0f, attackInterval));
  Hit(target);
}

void AiAgent::FollowPlayer() {
  for (HuntedPlayer* player : HuntedPlayer::Live(world())) {
    if (player->Body().tag != "Player") continue;
    Vector3 goal = player->Body().transform().position();
    if (GroundDistance(transform().position(), goal) > followDistance)
      MoveTowards(goal, followDistance);
    return;
  }
}

void AiAgent::MoveTowards(Vector3 goal, float stopAt) {
  Vector3 here = transform().position();
  Vector3 flatGoal{goal.x, here.y, goal.z};
  float distance = GroundDistance(here, flatGoal);
  float step = std::min(std::max(0.0f, moveSpeed) * world().clock().deltaTime(), distance - stopAt);
  if (step <= 0) return;
  transform().SetPosition(Vector3::MoveTowards(here, flatGoal, step));
}

void AiAgent::Hit(const Target& target) {
  if (target.player) {
    target.player->TakeDamage(attackDamage);
  } else if (target.agent) {
    target.agent->ApplyDamage(attackDamage, kBody, Ref<GameObject>(&gameObject()), 0);
  }
}

void AiAgent::ApplyDamage(float amount, int targetType, Ref<GameObject> attacker,
                          float ragdollForce) {
  (void)targetType;
  (void)attacker;
  (void)ragdollForce;
  if (isDead || !(amount > 0)) return;
  health -= amount;
  if (health <= 0) Die();
}

void AiAgent::Die() {
  health = 0;
  isDead = true;
  currentTarget.Reset();
  if (disableCollidersOnDeath)
    for (Collider* collider : gameObject().GetComponentsInChildren<Collider>(true))
      collider->SetEnabled(false);
  if (fallTime > 0) StartRoutine(FallOver());
  // Last: the bound handlers may remove the body or the whole character.
  onDeath.Invoke();
}

Routine AiAgent::FallOver() {
  Transform& body = transform();
  Quaternion standing = body.rotation();
  Vector3 feet = body.position();
  float lift = LyingLift(gameObject());
  for (float t = 0; t < fallTime;) {
    co_await NextFrame{};
    t = std::min(fallTime, t + world().clock().deltaTime());
    float share = t / fallTime;
    body.SetRotation(standing * Quaternion::Euler(-90 * share, 0, 0));
    body.SetPosition(feet + Vector3(0, lift * share, 0));
  }
}

}  // namespace gw
