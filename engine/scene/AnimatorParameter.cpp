/*
 * Converts animator parameters to and from JSON. The type decides which of the three value fields
 * is used: Write emits just that one, and Read sends "value" to the codec for the same type. The
 * type names come from one function in both directions, so what is written can be matched again on
 * reading.
 */
#include "engine/scene/AnimatorParameter.h"

#include "engine/data/JsonExcerpt.h"

namespace gw {
namespace {
// The types Read can recognise: a new enum value must be added here as well as to the switches, or
// its name is refused on loading.
constexpr AnimatorParameterType kTypes[] = {AnimatorParameterType::Bool, AnimatorParameterType::Int,
                                            AnimatorParameterType::Float,
                                            AnimatorParameterType::Trigger};
}  // namespace

const char* AnimatorParameterTypeName(AnimatorParameterType type) {
  switch (type) {
    case AnimatorParameterType::Bool:
      return "bool";
    case AnimatorParameterType::Int:
      return "int";
    case AnimatorParameterType::Float:
      return "float";
    case AnimatorParameterType::Trigger:
      return "trigger";
  }
  // Reached only by a value outside the enum, such as one made by a cast.
  return "?";
}

Json Codec<AnimatorParameter>::Write(const AnimatorParameter& p, const WriteContext&) {
  Json value;
  switch (p.type) {
    case AnimatorParameterType::Int:
      value = p.intValue;
      break;
    case AnimatorParameterType::Float:
      value = p.floatValue;
      break;
    case AnimatorParameterType::Bool:
    case AnimatorParameterType::Trigger:
      value = p.boolValue;
      break;
  }
  return Json{{"name", p.name}, {"type", AnimatorParameterTypeName(p.type)}, {"value", value}};
}

Error Codec<AnimatorParameter>::Read(const Json& j, AnimatorParameter& p, ReadContext& ctx) {
  if (!j.is_object()) return ctx.Fail("expected an animator parameter object, got " + Excerpt(j));
  // Unknown keys are errors, so a misspelt "vlaue" is reported and not silently ignored.
  for (auto& [key, unused] : j.items())
    if (key != "name" && key != "type" && key != "value")
      return ctx.Fail("unknown animator parameter field '" + key + "'");
  if (!j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty())
    return ctx.Fail("an animator parameter needs a non-empty \"name\"");
  // Filled in separately and moved into p only at the end, so a failed read leaves the caller's
  // parameter untouched.
  AnimatorParameter out;
  out.name = j["name"].get<std::string>();
  // The type is settled before the value is read, whatever the key order in the file. Without
  // "type" the parameter stays a bool, so "value" then goes to the bool codec.
  if (j.contains("type")) {
    const Json& type = j["type"];
    bool known = false;
    for (AnimatorParameterType t : kTypes)
      if (type.is_string() && type.get<std::string>() == AnimatorParameterTypeName(t)) {
        out.type = t;
        known = true;
      }
    if (!known)
      return ctx.Fail(
          "animator parameter type must be \"bool\", \"int\", \"float\" or \"trigger\", "
          "got " +
          Excerpt(type));
  }
  // With {"name": "Speed", "type": "float", "value": 1.5} only floatValue becomes 1.5; without
  // "value" the field keeps its zero or false default.
  if (j.contains("value")) {
    const Json& v = j["value"];
    Error e;
    switch (out.type) {
      case AnimatorParameterType::Int:
        e = Codec<int>::Read(v, out.intValue, ctx);
        break;
      case AnimatorParameterType::Float:
        e = Codec<float>::Read(v, out.floatValue, ctx);
        break;
      case AnimatorParameterType::Bool:
      case AnimatorParameterType::Trigger:
        e = Codec<bool>::Read(v, out.boolValue, ctx);
        break;
    }
    if (e) return e;
  }
  p = std::move(out);
  return std::nullopt;
}

}  // namespace gw
