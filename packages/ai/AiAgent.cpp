#include "packages/ai/AiAgent.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/Describer.h"
#include "engine/physics/CharacterBodyOf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Shape.h"
#include "packages/ai/AgentRoster.h"
#include "packages/ai/AiHooks.h"
#include "packages/ai/AiNavigation.h"
#include "packages/ai/HuntedPlayer.h"

namespace gw {
namespace {

// A crowd goal that moved less than this is not asked for again: a new request plans a path.
constexpr float kGoalTolerance = 0.5f;
// Where a character's eyes and chest are, for the line between two of them.
constexpr float kChestHeight = 1.2f;

const StaticGeometry& Level(World& world) {
  return world.service<PhysicsWorld>().staticGeometry();
}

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

bool Hook(const std::function<bool()>& hook) {
  return hook && hook();
}

// Characters never block each other's view; only the scenery does.
bool IsCharacter(const Transform& t) {
  const GameObject& o = t.gameObject();
  return o.GetComponentInParent<AiAgent>() || o.GetComponentInParent<HuntedPlayer>();
}

bool IsWithin(const Transform& t, const GameObject& root) {
  for (const GameObject* o = &t.gameObject(); o; o = o->parent())
    if (o == &root) return true;
  return false;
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
  d.Field("stepHeight", stepHeight);
  d.Field("eyeHeight", eyeHeight);
  d.Field("sightLayerMask", sightLayerMask);
  d.Field("disableCollidersOnDeath", disableCollidersOnDeath);
  d.Field("fallTime", fallTime);
  d.Field("onDeath", onDeath);
  d.Field("isDead", isDead);
  d.Field("currentTarget", currentTarget);
  d.Operation("ApplyDamage", &AiAgent::ApplyDamage);
}

AiAgent::~AiAgent() {
  if (roster_) roster_->Leave(*this);
}

void AiAgent::OnEnable() {
  AgentRoster::Of(world()).Enter(*this);
}

void AiAgent::OnDisable() {
  LeaveCrowd();
  if (roster_) roster_->Leave(*this);
}

std::vector<AiAgent*> AiAgent::LiveAgents(World& world) {
  std::vector<AiAgent*> out;
  for (AiAgent* agent : AgentRoster::Of(world).agents())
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
  // Looked up once: the frame asks after it several times.
  nav_ = AiNavigation::Current(world());
  FollowCrowd();
  Target target = ChooseTarget();
  currentTarget = target.object;
  if (target.object) {
    ChaseAndAttack(target);
  } else if (friendly) {
    FollowPlayer();
  } else if (Hook(AiHooks::Instance().enemiesHuntPlayer)) {
    // Heading for the player is not choosing it: whoever comes into sight first is fought.
    if (Target player = NearestPlayer(); player.object)
      ChaseAndAttack(player);
    else
      StandStill();
  } else {
    StandStill();
  }
  nav_ = nullptr;
}

bool AiAgent::inCrowd() const {
  return crowdAgent_ >= 0 && nav_ && nav_->generation() == crowdGeneration_;
}

void AiAgent::FollowCrowd() {
  AiNavigation* nav = nav_;
  if (!nav) {
    crowdAgent_ = -1;
    return;
  }
  nav->StepCrowd(world().clock().frameCount(), world().clock().deltaTime());
  if (crowdAgent_ >= 0 && crowdGeneration_ != nav->generation()) crowdAgent_ = -1;
  Vector3 here = transform().position();
  if (crowdAgent_ >= 0 && (here - crowdPosition_).SqrLength() > 0.01f) LeaveCrowd();
  if (crowdAgent_ < 0) {
    CharacterBody body = CharacterBodyOf(gameObject(), stepHeight);
    crowdAgent_ = nav->crowd().Add(here, {body.radius, body.height, std::max(0.0f, moveSpeed)});
    crowdGeneration_ = nav->generation();
    crowdGoal_.reset();
    if (crowdAgent_ < 0) {
      if (!warnedOffMesh_)
        Log::Warning(gameObject().Path() + " stands off the navigation mesh at " +
                     AiNavigation::Place(here) + "; it walks straight at its targets");
      warnedOffMesh_ = true;
      return;
    }
  }
  crowdPosition_ = nav->crowd().Position(crowdAgent_);
  transform().SetPosition(crowdPosition_);
}

void AiAgent::LeaveCrowd() {
  AiNavigation* nav = AiNavigation::LastBuilt(world());
  if (crowdAgent_ >= 0 && nav && nav->generation() == crowdGeneration_)
    nav->crowd().Remove(crowdAgent_);
  crowdAgent_ = -1;
  crowdGoal_.reset();
}

void AiAgent::StandStill() {
  if (!inCrowd() || !crowdGoal_) return;
  nav_->crowd().Stop(crowdAgent_);
  crowdGoal_.reset();
}

bool AiAgent::FightsOnlyPlayer() const {
  return !friendly && Hook(AiHooks::Instance().enemiesFightOnlyPlayer);
}

AiAgent* AiAgent::AgentOn(GameObject& object) const {
  // A component lookup walks the object's components: asked afresh only for another object, or
  // once the agent found is gone.
  if (!(lookup_.object == object.Id()) || (lookup_.found && !lookup_.agent)) {
    AiAgent* agent = object.GetComponent<AiAgent>();
    lookup_ = {object.Id(), Ref<AiAgent>(agent), agent != nullptr};
  }
  return lookup_.agent.Get();
}

AiAgent::Target AiAgent::AsTarget(GameObject& object, AiAgent* agent, float distance) const {
  Target t{&object, nullptr, nullptr, distance};
  if (agent && agent != this && agent->isAlive() && agent->isActiveAndEnabled() &&
      IsOpponent(*agent) && !FightsOnlyPlayer())
    t.agent = agent;
  if (!friendly && object.tag == "Player")
    HuntedPlayer::ForEachLive(world(), [&](HuntedPlayer& player) {
      if (&player.Body() == &object) t.player = &player;
    });
  if (!t.agent && !t.player) t.object = nullptr;
  return t;
}

AiAgent::Target AiAgent::ChooseTarget() const {
  if (GameObject* kept = currentTarget.Get(); kept && kept->activeInHierarchy()) {
    Target t = AsTarget(*kept, AgentOn(*kept),
                        GroundDistance(transform().position(), kept->transform().position()));
    if (t.object) return t;
  }
  return FindNearestOpponent();
}

AiAgent::Target AiAgent::NearestPlayer() const {
  Vector3 here = transform().position();
  Target best;
  HuntedPlayer::ForEachLive(world(), [&](HuntedPlayer& player) {
    GameObject& body = player.Body();
    Target t = AsTarget(body, AgentOn(body), GroundDistance(here, body.transform().position()));
    if (t.object && (!best.object || t.distance < best.distance)) best = t;
  });
  return best;
}

bool AiAgent::CanSee(const GameObject& other) const {
  Vector3 eyes = transform().position() + Vector3::Up() * eyeHeight;
  Vector3 middle = other.transform().position() + Vector3::Up();
  Vector3 toOther = middle - eyes;
  float distance = toOther.Length();
  if (distance < 1e-4f) return true;
  // The level's walls first: with every layer in the mask, a wall in between hides the other
  // without testing every collider of the scene (the costly part with a crowd out of sight).
  if (sightLayerMask == ~0 && !Level(world()).LineOfSight(eyes, middle)) return false;
  for (const RaycastHit& hit :
       Physics::RaycastAll(world(), eyes, toOther * (1 / distance), distance, sightLayerMask)) {
    if (!hit.transform || IsWithin(*hit.transform, gameObject()) ||
        IsWithin(*hit.transform, other) || IsCharacter(*hit.transform))
      continue;
    return false;
  }
  return true;
}

AiAgent::Target AiAgent::FindNearestOpponent() const {
  Vector3 here = transform().position();
  Target best;
  auto consider = [&](GameObject& object, AiAgent* agent) {
    float distance = GroundDistance(here, object.transform().position());
    if (distance > detectionRange) return;
    if (best.object && distance >= best.distance) return;
    Target t = AsTarget(object, agent, distance);
    if (t.object && CanSee(object)) best = t;
  };
  if (!friendly)
    HuntedPlayer::ForEachLive(
        world(), [&](HuntedPlayer& player) { consider(player.Body(), AgentOn(player.Body())); });
  // Only opponents can be targets: the others of a crowd are passed over before any look-up.
  if (FightsOnlyPlayer() || !roster_) return best;
  // Nothing in the loop enters or leaves the roster: sight checks only read the scene.
  for (AiAgent* other : roster_->agents())
    if (other != this && IsOpponent(*other) && other->isAlive() && other->isActiveAndEnabled())
      consider(other->gameObject(), other);
  return best;
}

void AiAgent::ChaseAndAttack(const Target& target) {
  Vector3 goal = target.object->transform().position();
  Vector3 here = transform().position();
  Vector3 facing{goal.x - here.x, 0, goal.z - here.z};
  if (facing.SqrLength() > 1e-8f) transform().SetRotation(Quaternion::LookRotation(facing));
  if (target.distance > attackRange || !ClearLineTo(*target.object)) {
    // Close in to a little inside reach, so that a target that steps back is still hit; with a
    // wall in between, go round it.
    MoveTowards(goal, target.distance > attackRange ? attackRange * 0.8f : 0);
    return;
  }
  StandStill();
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
    else
      StandStill();
    return;
  }
}

void AiAgent::MoveTowards(Vector3 goal, float stopAt) {
  Vector3 here = transform().position();
  Vector3 flatGoal{goal.x, here.y, goal.z};
  float distance = GroundDistance(here, flatGoal);
  if (inCrowd()) {
    NavCrowd& crowd = nav_->crowd();
    if (distance <= stopAt) {
      StandStill();
      return;
    }
    crowd.SetMaxSpeed(crowdAgent_, std::max(0.0f, moveSpeed));
    if (!crowdGoal_ || (*crowdGoal_ - goal).SqrLength() > kGoalTolerance * kGoalTolerance) {
      if (crowd.SetTarget(crowdAgent_, goal)) crowdGoal_ = goal;
    }
    return;
  }
  float step = std::min(std::max(0.0f, moveSpeed) * world().clock().deltaTime(), distance - stopAt);
  if (step <= 0) return;
  Vector3 walk = Vector3::MoveTowards(here, flatGoal, step) - here;
  transform().SetPosition(Level(world()).MoveCharacter(
      here, walk, world().clock().deltaTime(), CharacterBodyOf(gameObject(), stepHeight), motion_));
}

bool AiAgent::ClearLineTo(const GameObject& target) const {
  Vector3 chest{0, kChestHeight, 0};
  return Level(world()).LineOfSight(transform().position() + chest,
                                    target.transform().position() + chest);
}

void AiAgent::Hit(const Target& target) {
  ++attacksMade;
  if (target.player) {
    target.player->TakeDamageFrom(attackDamage, transform().position());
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
  LeaveCrowd();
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
