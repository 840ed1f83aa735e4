/*
 * Builds a jointed figure from Shape objects under the character and animates it from what the
 * AiAgent beside it does. Start creates the parts and takes first readings; LateUpdate then calls
 * Pose, which compares position, health and blows struck with the previous frame's. Differences
 * start timers, where a negative value means not running, and these feed PoseFigure, whose result
 * is written to the joints. After death the figure falls, lies, sinks and is hidden.
 */
#include "packages/figures/CharacterFigure.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/Describer.h"
#include "engine/scene/Shape.h"
#include "packages/ai/AiAgent.h"

namespace gw {
namespace {

constexpr float kAttackSeconds = 0.5f;
constexpr float kFlinchSeconds = 0.3f;
constexpr float kBloodFlashSeconds = 0.15f;
// Radians of stride per metre walked by a figure of a zombie's size; bigger builds step longer.
constexpr float kPhasePerMetre = 4.2f;
constexpr Color kBlood{0.6f, 0.03f, 0.03f};

// Blends linearly from a at t 0 to b at t 1, keeping the alpha of a.
Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a};
}

// A fixed offset per character from where it appeared, so that a crowd does not sway in step;
// the world's random generator is left alone, since the game's own draws depend on it.
float PhaseFrom(Vector3 p) {
  // The large factor makes the fraction differ widely between nearby spots. Subtracting the floor
  // keeps it from 0 to 1 even for a negative h, and the last factor spreads it over a full turn.
  float h = std::sin(p.x * 12.9898f + p.z * 78.233f + p.y * 37.719f) * 43758.5453f;
  return (h - std::floor(h)) * 6.2831853f;
}

}  // namespace

void CharacterFigure::Describe(Describer& d) {
  d.Field("build", build);
  d.Field("signal", signal);
  d.Field("fallTime", fallTime);
  d.Field("lieTime", lieTime);
  d.Field("sinkTime", sinkTime);
  d.Field("sinkDepth", sinkDepth);
}

void CharacterFigure::Start() {
  std::optional<FigureBuild> figure = FigureBuildNamed(build);
  if (!figure) {
    Log::Warning(gameObject().Path() + ": no figure build named '" + build +
                 "' (Zombie, Creature, Boss, Soldier); the character stays unseen");
    // root_ stays empty, so LateUpdate does nothing for this character.
    return;
  }
  Build(*figure);
  agent_ = GetComponent<AiAgent>();
  if (AiAgent* agent = agent_.Get()) {
    // Starting from the present values keeps earlier damage and blows from setting off a flinch or
    // a swing in the first Pose.
    lastHealth_ = agent->health;
    lastAttacks_ = agent->attacksMade;
  }
  lastPosition_ = transform().position();
  motion_.time = PhaseFrom(lastPosition_);
  motion_.walkPhase = motion_.time;
  // A step of 0 shows the starting pose at once and skips the speed estimate, which divides by dt.
  Pose(0);
}

void CharacterFigure::Build(const FigureBuild& figure) {
  figure_ = figure;
  GameObject* root = world().CreateObject("Figure", &gameObject());
  root->layer = gameObject().layer;
  root_ = root;
  for (const FigurePart& part : figure_.parts) {
    GameObject* parent = root;
    if (!part.parent.empty()) {
      // Points into parts_, so it is good only until the push_back below.
      Built* joint = Find(part.parent);
      if (!joint || !joint->object) continue;  // a build names its parents first
      parent = joint->object.Get();
    }
    GameObject* object = world().CreateObject(part.name, parent);
    object->layer = gameObject().layer;
    Quaternion rest = Quaternion::Euler(part.tilt);
    object->transform().SetLocalPositionAndRotation(part.pivot, rest);
    auto* shape = object->AddComponent<Shape>();
    shape->kind = part.kind;
    shape->size = part.size;
    shape->center = part.center;
    shape->color = part.color;
    bool torso = part.name == "Torso";
    if (torso) shape->signal = signal;
    // The rest rotation, pivot and colour are kept because Pose and Tint start from them each
    // time; starting from the current values would add up the changes.
    parts_.push_back({part.name, Ref<GameObject>(object), Ref<Shape>(shape), rest, part.pivot,
                      part.color, torso, part.name.starts_with("Eye")});
  }
  static_assert(std::size(kFigureJoints) == kJointCount);
  // Finds each joint's index once, so that Pose needs no search by name. The first part with the
  // name wins.
  for (size_t joint = 0; joint < kJointCount; ++joint)
    for (size_t i = 0; i < parts_.size(); ++i)
      if (parts_[i].name == kFigureJoints[joint]) {
        joints_[joint] = static_cast<int>(i);
        break;
      }
}

CharacterFigure::Built* CharacterFigure::Find(const std::string& name) {
  for (Built& b : parts_)
    if (b.name == name) return &b;
  return nullptr;
}

GameObject* CharacterFigure::Part(const std::string& name) const {
  for (const Built& b : parts_)
    if (b.name == name) return b.object.Get();
  return nullptr;
}

void CharacterFigure::LateUpdate() {
  if (!root_ || sunk_) return;
  float dt = world().clock().deltaTime();
  if (dt <= 0) return;  // paused: the figure holds its pose
  Pose(dt);
}

void CharacterFigure::Pose(float dt) {
  GameObject* rootObject = root_.Get();
  if (!rootObject) return;
  AiAgent* agent = agent_.Get();
  Vector3 here = transform().position();
  if (dt > 0) {
    Vector3 moved = here - lastPosition_;
    // Only movement along the ground drives the legs, not falling or rising.
    moved.y = 0;
    float raw = moved.Length() / dt;
    // Smooths the speed: a frame of 0.02 seconds closes a fifth of the gap, and one of 0.1 seconds
    // or more takes the raw value.
    speed_ += (raw - speed_) * std::min(1.0f, dt * 10);
    if (raw > 20) speed_ = 0;  // a teleport, not a sprint
  }
  lastPosition_ = here;

  if (agent) {
    // Several blows within one frame start a single swing, and a new blow restarts one in
    // progress.
    if (agent->attacksMade != lastAttacks_) attackTime_ = 0;
    lastAttacks_ = agent->attacksMade;
    if (agent->health < lastHealth_) {
      hitTime_ = 0;
      // Counts frames in which health dropped, not single hits, and stops at 3. Healing does not
      // lower it.
      wounds_ = std::min(3, wounds_ + 1);
    }
    lastHealth_ = agent->health;
    // The second test starts the death timer only once, though isDead stays set.
    if (agent->isDead && deadTime_ < 0) {
      deadTime_ = 0;
      attackTime_ = -1;
    }
  }

  float hipsHeight = 0.95f;
  if (joints_[kHips] >= 0) hipsHeight = std::max(0.3f, parts_[joints_[kHips]].pivot.y);
  // Hips at 1.9 give scale 2, so the stride phase advances half as fast per metre. The minimum of
  // 0.3 above keeps this divisor well over 0.
  float scale = hipsHeight / 0.95f;
  motion_.time += dt;
  motion_.walkPhase += dt * speed_ * kPhasePerMetre / scale;
  motion_.pace = figure_.walkSpeed > 0 ? speed_ / figure_.walkSpeed : 0;
  motion_.attack = attackTime_ >= 0 ? attackTime_ / kAttackSeconds : -1;
  // Strongest at the hit and fading evenly: 0.15 seconds into the 0.3 it is 0.5. The attack value
  // instead rises from 0 to 1, with -1 for no swing.
  motion_.flinch = hitTime_ >= 0 ? std::max(0.0f, 1 - hitTime_ / kFlinchSeconds) : 0;
  motion_.fall = deadTime_ < 0 ? 0 : fallTime > 0 ? std::min(1.0f, deadTime_ / fallTime) : 1;

  FigurePose pose = PoseFigure(figure_, motion_);
  auto turn = [&](Joint joint, const Quaternion& q, Vector3 lift = {}) {
    // A joint the build lacks is skipped.
    if (joints_[joint] < 0) return;
    Built& b = parts_[joints_[joint]];
    if (GameObject* object = b.object.Get()) {
      Transform& t = object->transform();
      t.SetLocalPositionAndRotation(b.pivot + lift, b.rest * q);
    }
  };
  turn(kHips, pose.hips, Vector3(0, pose.hipsLift, 0));
  turn(kTorso, pose.torso);
  turn(kHead, pose.head);
  turn(kArmL, pose.armL);
  turn(kArmR, pose.armR);
  turn(kLegL, pose.legL);
  turn(kLegR, pose.legR);

  float sink = 0;
  if (deadTime_ >= 0) {
    // With fallTime 0.5, lieTime 2 and sinkTime 1, a deadTime_ of 3 gives 0.5, so the body is
    // halfway down. Negative times count as 0.
    float sinking = deadTime_ - std::max(0.0f, fallTime) - std::max(0.0f, lieTime);
    if (sinking > 0) sink = sinkTime > 0 ? std::min(1.0f, sinking / sinkTime) : 1;
  }
  Transform& root = rootObject->transform();
  root.SetLocalPositionAndRotation(
      pose.bodyOffset - Vector3(0, std::max(0.0f, sinkDepth) * sink, 0), pose.body);

  float flash = hitTime_ >= 0 && hitTime_ < kBloodFlashSeconds ? 0.6f : 0.0f;
  Tint(flash);

  // The timers advance after the pose is set, so a new swing, flinch or fall is first shown from
  // its very start.
  if (attackTime_ >= 0 && (attackTime_ += dt) > kAttackSeconds) attackTime_ = -1;
  if (hitTime_ >= 0 && (hitTime_ += dt) > kFlinchSeconds) hitTime_ = -1;
  if (deadTime_ >= 0) deadTime_ += dt;
  if (sink >= 1) {
    // Ends the posing for good. Only the figure's root is switched off here, not the character's
    // own object.
    sunk_ = true;
    rootObject->SetActive(false);
  }
}

// A hit flashes the whole figure red for a moment; each wound leaves the torso a little bloodier.
void CharacterFigure::Tint(float flash) {
  // The tint changes only with a hit or a wound: a frame that would write the colours already
  // there writes nothing.
  if (tinted_ && flash == tintedFlash_ && wounds_ == tintedWounds_) return;
  tinted_ = true;
  tintedFlash_ = flash;
  tintedWounds_ = wounds_;
  for (Built& b : parts_) {
    Shape* shape = b.shape.Get();
    if (!shape) continue;
    float bleed = flash;
    // Three wounds stain the torso by 0.36; the 0.6 of a fresh hit outweighs that while it lasts.
    if (b.torso) bleed = std::max(bleed, 0.12f * static_cast<float>(wounds_));
    if (b.eye) bleed = 0;  // glowing eyes stay readable at a distance
    shape->color = Mix(b.color, kBlood, bleed);
  }
}

}  // namespace gw
