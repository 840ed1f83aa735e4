#pragma once

#include <vector>

namespace gw {

class AiAgent;
class World;

// The agents enabled on active objects of one world, in the order they became enabled. Every
// agent looks for opponents among them each frame, so the list holds plain pointers that are
// always good: an agent leaves it when it is disabled or destroyed, and a roster that goes first
// (with its world) tells its members so. Dead agents stay until they are disabled; readers filter
// them by `isAlive`.
class AgentRoster {
 public:
  AgentRoster() = default;
  ~AgentRoster();
  AgentRoster(const AgentRoster&) = delete;
  AgentRoster& operator=(const AgentRoster&) = delete;

  static AgentRoster& Of(World& world);

  // Enters `agent` at the end (again, if it was in already).
  void Enter(AiAgent& agent);
  void Leave(AiAgent& agent);

  const std::vector<AiAgent*>& agents() const { return agents_; }

 private:
  std::vector<AiAgent*> agents_;
};

}  // namespace gw
