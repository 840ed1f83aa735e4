/*
 * Converts a signal tint to and from its scene-file name and picks the colour a signalling shape
 * is drawn in. Reading compares the text with what the naming function returns for each tint in
 * one table, so both directions share one spelling.
 */
#include "engine/scene/SignalTint.h"

#include <string>

#include "engine/data/JsonExcerpt.h"

namespace gw {
namespace {
// Read tries these values alone: a tint missing here could be written but not read back.
constexpr SignalTint kTints[] = {SignalTint::None, SignalTint::Friend, SignalTint::Enemy,
                                 SignalTint::Objective};
}  // namespace

const char* SignalTintName(SignalTint tint) {
  switch (tint) {
    case SignalTint::None:
      return "None";
    case SignalTint::Friend:
      return "Friend";
    case SignalTint::Enemy:
      return "Enemy";
    case SignalTint::Objective:
      return "Objective";
  }
  return "None";
}

Error Codec<SignalTint>::Read(const Json& j, SignalTint& t, ReadContext& ctx) {
  if (j.is_string())
    for (SignalTint k : kTints)
      if (j.get<std::string>() == SignalTintName(k)) {
        t = k;
        return std::nullopt;
      }
  return ctx.Fail(
      "expected a signal tint (\"None\", \"Friend\", \"Enemy\" or \"Objective\"), got " +
      Excerpt(j));
}

Color SignalColor(SignalTint tint, Color designed, bool colorBlindSafe) {
  if (!colorBlindSafe) return designed;
  // From a palette made to stay distinct for red-green and blue-yellow colour blindness.
  switch (tint) {
    case SignalTint::None:
      return designed;
    case SignalTint::Friend:
      return Color(0.34f, 0.71f, 0.91f, designed.a);
    case SignalTint::Enemy:
      return Color(0.84f, 0.37f, 0.0f, designed.a);
    case SignalTint::Objective:
      return Color(0.94f, 0.89f, 0.26f, designed.a);
  }
  return designed;
}

}  // namespace gw
