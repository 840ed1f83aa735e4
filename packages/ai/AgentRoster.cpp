/*
 * Keeps a roster's list and its agents' back pointers in step, whichever goes first.
 */
#include "packages/ai/AgentRoster.h"

#include <algorithm>

#include "engine/core/World.h"
#include "packages/ai/AiAgent.h"

namespace gw {

AgentRoster::~AgentRoster() {
  for (AiAgent* agent : agents_) agent->roster_ = nullptr;
}

AgentRoster& AgentRoster::Of(World& world) {
  return world.Own<AgentRoster>();
}

void AgentRoster::Enter(AiAgent& agent) {
  // Leaving first keeps an agent from being listed twice or in two rosters.
  if (agent.roster_) agent.roster_->Leave(agent);
  agents_.push_back(&agent);
  agent.roster_ = this;
}

void AgentRoster::Leave(AiAgent& agent) {
  if (agent.roster_ != this) return;
  std::erase(agents_, &agent);
  agent.roster_ = nullptr;
}

}  // namespace gw
