#pragma once

#include <memory>
#include <vector>

#include "engine/core/Vector.h"

class dtCrowd;

namespace gw {

class NavMesh;

// Characters walking on one navigation mesh together (DetourCrowd): each follows its path
// round the walls and is kept apart from the others (separation and collision resolution), so
// that a crowd heading for one place does not merge into one point. Handles are small ints, -1
// for none.
class NavCrowd {
 public:
  struct AgentSize {
    float radius = 0.4f;
    float height = 1.8f;
    float maxSpeed = 3;
  };

  static constexpr int kMaxAgents = 256;
  // Slots looked through at first; the crowd doubles them when an agent finds them all taken.
  static constexpr int kFirstSlots = 8;

  explicit NavCrowd(const NavMesh& mesh, int firstSlots = kFirstSlots);
  ~NavCrowd();
  NavCrowd(const NavCrowd&) = delete;
  NavCrowd& operator=(const NavCrowd&) = delete;

  // -1 when the point is off the mesh or the crowd is full.
  int Add(Vector3 feet, const AgentSize& size);
  void Remove(int agent);
  // Walk towards `goal` (its nearest point on the mesh); false when the goal is off the mesh.
  bool SetTarget(int agent, Vector3 goal);
  void SetMaxSpeed(int agent, float speed);
  // Stand still (still pushed aside by others).
  void Stop(int agent);
  Vector3 Position(int agent) const;
  Vector3 Velocity(int agent) const;
  int activeCount() const;
  // The slots the crowd looks through each update and hands out: grows up to kMaxAgents.
  int slotCount() const;

  // Moves every agent by one frame.
  void Update(float deltaTime);

 private:
  const NavMesh& mesh_;
  dtCrowd* crowd_;
  int slots_;
  unsigned step_ = 0;  // updates so far: whose turn it is to look for a shortcut
  // The slots in use, in order: the crowd has room for kMaxAgents, and a level with a few agents
  // should not look through every slot each frame.
  std::vector<int> active_;
};

}  // namespace gw
