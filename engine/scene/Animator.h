#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/scene/AnimatorParameter.h"

namespace gw {

// Named animation parameters (bool, int, float, trigger) that game code sets and a runtime with
// a renderer reads to pick what to play. The designer may declare parameters with their starting
// values; setting one that is not declared adds it. A parameter keeps its first type: setting it
// as another type is refused with a warning. Reading an unknown parameter, or one of another type,
// gives false / 0 (GetBool also reads a trigger).
//
// With no state machine here, a trigger stays set until ResetTrigger or until the runtime that
// animates consumes it (ConsumeTrigger).
class Animator : public Component {
  GW_COMPONENT(Animator)

 public:
  std::vector<AnimatorParameter> parameters;  // declared, then live
  float speed = 1;

  void Describe(Describer& d) override;

  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  void SetInteger(const std::string& name, int value);
  int GetInteger(const std::string& name) const;
  void SetFloat(const std::string& name, float value);
  float GetFloat(const std::string& name) const;
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  bool GetTrigger(const std::string& name) const;
  // True once for a set trigger, which it clears.
  bool ConsumeTrigger(const std::string& name);

  // Asks for a state by name; the animating runtime reads it back.
  void Play(const std::string& stateName);
  const std::string& currentState() const { return currentState_; }

  bool HasParameter(const std::string& name) const;

 private:
  const AnimatorParameter* Find(const std::string& name) const;
  AnimatorParameter* Find(const std::string& name);
  // The parameter to write, created when missing; null (with a warning) when it has another type.
  AnimatorParameter* ForWrite(const std::string& name, AnimatorParameterType type);

  std::string currentState_;
};

}  // namespace gw
