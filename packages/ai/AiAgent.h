#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector.h"
#include "engine/data/EventList.h"
#include "engine/physics/StaticGeometry.h"

namespace gw {

class AgentRoster;
class AiNavigation;
class HuntedPlayer;

// A computer-controlled character, enemy or companion. It picks the nearest living opponent it can
// see, keeps to it until it dies, chases it and hits it while in reach; it dies once, at 0 hit
// points, and then does nothing more.
//
// Walking: on a level with a navigation mesh the agent is one of the mesh's crowd, following a
// path round the walls and keeping apart from the others; off the mesh (or on a level without
// solid geometry) it walks straight at its goal and the walls stop it.
//
// Sides: hostile agents (`friendly` false) fight the player (the object tagged "Player" with a
// living HuntedPlayer) and friendly agents; friendly agents fight hostile agents and, with
// nothing to fight, keep near the player. The running game may narrow hostile agents to the
// player alone and send them after the player when nothing is in sight (AiHooks).
//
// Sight: an opponent within `detectionRange` is seen unless a collider on `sightLayerMask` that
// belongs to no character stands between the eyes and the opponent's middle.
class AiAgent : public Component {
  GW_COMPONENT(AiAgent)

 public:
  // What a hit struck; the stand-in treats every kind alike.
  enum TargetType : int { kNoTarget = 0, kBody = 1, kHead = 2 };

  float health = 100;
  bool friendly = false;
  float moveSpeed = 3;
  // Opponents farther away than this (on the ground plane) go unnoticed.
  float detectionRange = 40;
  float attackRange = 2;
  float attackDamage = 10;
  float attackInterval = 1;
  // A companion with nothing to fight walks back towards the player until this close.
  float followDistance = 4;
  // Ledges up to this high are walked onto when the agent walks without the mesh.
  float stepHeight = 0.45f;
  // Height of the eyes above the pivot, and what blocks the view.
  float eyeHeight = 1.6f;
  int sightLayerMask = ~0;
  // Switches the character's colliders off at death, so that shots and the crosshair pass
  // through the body that stays behind.
  bool disableCollidersOnDeath = true;
  // At death the body tips over backwards in this many seconds and lies on the ground until it
  // is removed, so that the pickup it drops shows at once; 0 or less: it stays as it stood.
  float fallTime = 0.4f;
  // Run once, at death; scenes bind the character's death accounting here.
  EventList onDeath;

  // Run time.
  bool isDead = false;
  Ref<GameObject> currentTarget;
  // Blows struck so far, for the figure and the sounds that follow the agent.
  int attacksMade = 0;

  ~AiAgent() override;

  void Describe(Describer& d) override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // The damage operation: `amount` hit points off; the rest describes the hit (who dealt it and
  // how hard it pushes the body) and is accepted from every source, turrets included.
  void ApplyDamage(float amount, int targetType, Ref<GameObject> attacker, float ragdollForce);

  bool isAlive() const { return !isDead && health > 0; }
  // Whether `other` fights on the other side.
  bool IsOpponent(const AiAgent& other) const { return other.friendly != friendly; }

  // The living agents on active objects, in the order they became active.
  static std::vector<AiAgent*> LiveAgents(World& world);

 private:
  struct Target {
    GameObject* object = nullptr;
    AiAgent* agent = nullptr;
    HuntedPlayer* player = nullptr;
    float distance = 0;
  };

  friend class AgentRoster;

  // The opponent kept from an earlier frame, while it lives; else the nearest one in sight.
  Target ChooseTarget() const;
  Target FindNearestOpponent() const;
  // `object` as a target at `distance`, fought as `agent` (the object's agent, or null).
  Target AsTarget(GameObject& object, AiAgent* agent, float distance) const;
  Target NearestPlayer() const;
  // The agent component of `object`, or null; remembered for the last object asked about, which
  // is the kept target nearly every frame.
  AiAgent* AgentOn(GameObject& object) const;
  bool CanSee(const GameObject& other) const;
  bool FightsOnlyPlayer() const;
  void ChaseAndAttack(const Target& target);
  void FollowPlayer();
  void MoveTowards(Vector3 goal, float stopAt);
  void StandStill();
  bool ClearLineTo(const GameObject& target) const;
  void Hit(const Target& target);
  void Die();
  Routine FallOver();

  // The crowd of the level's navigation mesh; `nav_` is the level's navigation during Update.
  void FollowCrowd();
  void LeaveCrowd();
  bool inCrowd() const;

  int64_t nextAttackNs_ = 0;
  int crowdAgent_ = -1;
  uint64_t crowdGeneration_ = 0;
  Vector3 crowdPosition_;  // where the crowd last put the agent: a move elsewhere is a teleport
  std::optional<Vector3> crowdGoal_;
  bool warnedOffMesh_ = false;
  CharacterMotion motion_;
  AgentRoster* roster_ = nullptr;  // set while enabled
  AiNavigation* nav_ = nullptr;
  struct AgentLookup {
    ObjectId object;
    Ref<AiAgent> agent;
    bool found = false;
  };
  mutable AgentLookup lookup_;
};

}  // namespace gw
