#include "engine/navigation/NavCrowd.h"

#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <optional>

#include "engine/navigation/NavMesh.h"

namespace gw {
namespace {

constexpr float kMaxAgentRadius = 1.0f;
// Each agent looks for a shortcut along its path (a ray cast over the mesh) on one frame in this
// many, the agents taking turns: the look-up costs as much as the rest of an agent's step, and a
// path that bends a few frames longer is not seen.
constexpr unsigned kShortcutEveryFrames = 4;
constexpr unsigned char kSteering =
    DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_SEPARATION | DT_CROWD_OPTIMIZE_TOPO;
const float kQueryExtents[3] = {1.0f, 2.0f, 1.0f};

// DetourCrowd looks through all the slots it was made with, twice a step for path requests and
// once to list the agents in use: for a level's few agents that is most of its bookkeeping. The
// crowd is made with room for kMaxAgents (every agent, its corridor and the neighbour grid are
// allocated once, as before), and its private slot count is lowered to the slots handed out so
// far, then raised as more are needed. Nothing else is rebuilt or copied, so the agents, the path
// queue (its requests in flight and its turn) and the grid are untouched and every answer is the
// one the full crowd gives: slots are handed out lowest first either way, and no agent sits past
// the count. An explicit instantiation may name a private member; a library whose member is
// renamed or retyped fails to compile here rather than misbehave.
int dtCrowd::*CrowdSlotCount();
template <int dtCrowd::*Member>
struct CrowdSlotCountAccess {
  friend int dtCrowd::*CrowdSlotCount() { return Member; }
};
template struct CrowdSlotCountAccess<&dtCrowd::m_maxAgents>;

}  // namespace

NavCrowd::NavCrowd(const NavMesh& mesh, int firstSlots)
    : mesh_(mesh), crowd_(dtAllocCrowd()), slots_(std::clamp(firstSlots, 1, kMaxAgents)) {
  crowd_->init(kMaxAgents, kMaxAgentRadius, &mesh_.detour());
  crowd_->*CrowdSlotCount() = slots_;
}

NavCrowd::~NavCrowd() {
  // The crowd frees each slot's corridor by the count.
  crowd_->*CrowdSlotCount() = kMaxAgents;
  dtFreeCrowd(crowd_);
}

int NavCrowd::Add(Vector3 feet, const AgentSize& size) {
  std::optional<Vector3> onMesh = mesh_.ClosestPoint(feet);
  if (!onMesh) return -1;
  dtCrowdAgentParams params{};
  params.radius = std::clamp(size.radius, 0.05f, kMaxAgentRadius);
  params.height = std::max(0.1f, size.height);
  params.maxAcceleration = 24;
  params.maxSpeed = std::max(0.0f, size.maxSpeed);
  params.collisionQueryRange = params.radius * 6;
  params.pathOptimizationRange = params.radius * 30;
  params.separationWeight = 2;
  // Separation and the crowd's collision resolution keep agents apart; velocity-sampling
  // avoidance would steer them round one another earlier but costs most of a frame's budget at
  // 100 agents.
  params.updateFlags = kSteering;
  params.obstacleAvoidanceType = 0;
  float pos[3] = {onMesh->x, onMesh->y, onMesh->z};
  int agent = crowd_->addAgent(pos, &params);
  while (agent < 0 && slots_ < kMaxAgents) {  // every slot taken: the next ones are all free
    slots_ = std::min(2 * slots_, kMaxAgents);
    crowd_->*CrowdSlotCount() = slots_;
    agent = crowd_->addAgent(pos, &params);
  }
  if (agent >= 0) active_.insert(std::lower_bound(active_.begin(), active_.end(), agent), agent);
  return agent;
}

void NavCrowd::Remove(int agent) {
  if (agent < 0) return;
  crowd_->removeAgent(agent);
  auto at = std::lower_bound(active_.begin(), active_.end(), agent);
  if (at != active_.end() && *at == agent) active_.erase(at);
}

bool NavCrowd::SetTarget(int agent, Vector3 goal) {
  if (agent < 0) return false;
  float center[3] = {goal.x, goal.y, goal.z};
  float nearest[3];
  dtPolyRef ref = 0;
  crowd_->getNavMeshQuery()->findNearestPoly(center, kQueryExtents, crowd_->getFilter(0), &ref,
                                             nearest);
  if (!ref) return false;
  return crowd_->requestMoveTarget(agent, ref, nearest);
}

void NavCrowd::SetMaxSpeed(int agent, float speed) {
  if (agent < 0) return;
  const dtCrowdAgent* a = crowd_->getAgent(agent);
  if (!a || !a->active || a->params.maxSpeed == speed) return;
  dtCrowdAgentParams params = a->params;
  params.maxSpeed = std::max(0.0f, speed);
  crowd_->updateAgentParameters(agent, &params);
}

void NavCrowd::Stop(int agent) {
  if (agent >= 0) crowd_->resetMoveTarget(agent);
}

Vector3 NavCrowd::Position(int agent) const {
  const dtCrowdAgent* a = agent >= 0 ? crowd_->getAgent(agent) : nullptr;
  if (!a) return {};
  return {a->npos[0], a->npos[1], a->npos[2]};
}

Vector3 NavCrowd::Velocity(int agent) const {
  const dtCrowdAgent* a = agent >= 0 ? crowd_->getAgent(agent) : nullptr;
  if (!a) return {};
  return {a->vel[0], a->vel[1], a->vel[2]};
}

int NavCrowd::activeCount() const {
  return static_cast<int>(active_.size());
}

int NavCrowd::slotCount() const {
  return slots_;
}

void NavCrowd::Update(float deltaTime) {
  if (!(deltaTime > 0)) return;
  for (int i : active_) {
    dtCrowdAgent* agent = crowd_->getEditableAgent(i);
    bool shortcut = (step_ + static_cast<unsigned>(i)) % kShortcutEveryFrames == 0;
    agent->params.updateFlags = kSteering | (shortcut ? DT_CROWD_OPTIMIZE_VIS : 0);
  }
  ++step_;
  crowd_->update(deltaTime, nullptr);
}

}  // namespace gw
