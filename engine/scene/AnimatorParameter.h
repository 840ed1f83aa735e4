#pragma once

#include <string>

#include "engine/data/Codec.h"

namespace gw {

enum class AnimatorParameterType { Bool, Int, Float, Trigger };

const char* AnimatorParameterTypeName(AnimatorParameterType type);

// One named animation parameter and its current value. Written as
// {"name": "Pluse", "type": "bool", "value": false}; the type is one of "bool", "int", "float",
// "trigger" and the value (optional) must fit it.
struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Bool;
  bool boolValue = false;  // bool and trigger
  int intValue = 0;
  float floatValue = 0;
};

template <>
struct Codec<AnimatorParameter> {
  static constexpr const char* kKind = "animator parameter";
  static Json Write(const AnimatorParameter& p, const WriteContext& ctx);
  static Error Read(const Json& j, AnimatorParameter& p, ReadContext& ctx);
};

}  // namespace gw
