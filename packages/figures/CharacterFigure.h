#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "engine/scene/SignalTint.h"
#include "packages/figures/FigureBuild.h"
#include "packages/figures/FigurePose.h"

namespace gw {

class AiAgent;
class Shape;

// The look of a character: a figure of coloured parts (head, torso, arms, legs and what its kind
// adds) built as child objects under "Figure", posed every frame from what the character's
// AI agent does: idle sway, a stride that follows its speed, a blow when it attacks, a flinch and
// a flash of blood when hit, and at death a fall onto its back; the body lies for `lieTime`, then
// sinks into the ground over `sinkTime` and is hidden.
//
// The parts carry no colliders: shots, the crosshair and sight still meet the character's own.
// Posing only reads the agent, never changes it, so a figure alters nothing the game does.
class CharacterFigure : public Component {
  GW_COMPONENT(CharacterFigure)

 public:
  // "Zombie", "Creature", "Boss" or "Soldier"; another name builds nothing (with a warning).
  std::string build = "Zombie";
  float fallTime = 0.6f;
  float lieTime = 3;
  float sinkTime = 1.2f;
  float sinkDepth = 1.2f;
  // What the figure's torso tells the player (friend or enemy), for colour-blind-safe tints.
  SignalTint signal = SignalTint::None;

  void Describe(Describer& d) override;
  void Start() override;
  void LateUpdate() override;

  // The figure's root and its parts by name (null before Start or for a name it lacks).
  GameObject* figureRoot() const { return root_.Get(); }
  GameObject* Part(const std::string& name) const;
  bool sunk() const { return sunk_; }

 private:
  struct Built {
    std::string name;
    Ref<GameObject> object;
    Ref<Shape> shape;
    Quaternion rest;
    Vector3 pivot;
    Color color;
    bool torso = false;  // takes the wounds' blood
    bool eye = false;    // never flashes
  };
  // The joints the poser turns, in the order of kFigureJoints.
  enum Joint : size_t { kHips, kTorso, kHead, kArmL, kArmR, kLegL, kLegR, kJointCount };

  void Build(const FigureBuild& figure);
  void Pose(float dt);
  void Tint(float bleed);
  Built* Find(const std::string& name);

  FigureBuild figure_;
  std::vector<Built> parts_;
  // Where each joint sits in parts_ (-1 for a build that lacks it), found once when built rather
  // than by name every frame.
  std::array<int, kJointCount> joints_{-1, -1, -1, -1, -1, -1, -1};
  Ref<GameObject> root_;
  Ref<AiAgent> agent_;
  FigureMotion motion_;
  Vector3 lastPosition_;
  float speed_ = 0;
  float lastHealth_ = 0;
  int lastAttacks_ = 0;
  float attackTime_ = -1;  // seconds into the blow, below 0 for none
  float hitTime_ = -1;     // seconds since the last hit, below 0 for none
  float deadTime_ = -1;    // seconds since death, below 0 while alive
  int wounds_ = 0;
  // What the parts' colours were last mixed from.
  bool tinted_ = false;
  float tintedFlash_ = 0;
  int tintedWounds_ = 0;
  bool sunk_ = false;
};

}  // namespace gw
