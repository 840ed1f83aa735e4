#pragma once

#include "engine/core/Color.h"
#include "engine/data/Codec.h"

namespace gw {

// What a colour tells the player, for shapes whose colour is a signal: a friend, an enemy or an
// objective. With colour-blind-safe tints on, such shapes are drawn in a palette that stays
// apart under the common kinds of colour blindness (sky blue, vermillion, yellow) instead of
// their own colour; shapes with no signal keep theirs.
enum class SignalTint { None, Friend, Enemy, Objective };

const char* SignalTintName(SignalTint tint);

// Written by name in scene files: "None", "Friend", "Enemy" or "Objective".
template <>
struct Codec<SignalTint> {
  static constexpr const char* kKind = "signal tint";
  static Json Write(const SignalTint& t, const WriteContext&) { return SignalTintName(t); }
  static Error Read(const Json& j, SignalTint& t, ReadContext& ctx);
};

// The colour drawn for `designed` with signal `tint`; alpha is kept.
Color SignalColor(SignalTint tint, Color designed, bool colorBlindSafe);

}  // namespace gw
