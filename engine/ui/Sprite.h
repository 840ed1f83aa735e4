#pragma once

#include <string>

#include "engine/data/Codec.h"
#include "engine/data/JsonExcerpt.h"

namespace gw {

// A picture, known by its name in the asset folder; the renderer looks the name up. An empty
// name is no picture.
struct Sprite {
  std::string name;

  Sprite() = default;
  explicit Sprite(std::string name_) : name(std::move(name_)) {}

  bool empty() const { return name.empty(); }
  explicit operator bool() const { return !name.empty(); }
  bool operator==(const Sprite&) const = default;
};

// Written as the picture's name, or null for none.
template <>
struct Codec<Sprite> {
  static constexpr const char* kKind = "picture";
  static Json Write(const Sprite& sprite, const WriteContext&) {
    if (sprite.empty()) return nullptr;
    return sprite.name;
  }
  static Error Read(const Json& j, Sprite& sprite, ReadContext& ctx) {
    if (j.is_null()) {
      sprite = Sprite();
      return std::nullopt;
    }
    if (!j.is_string()) return ctx.Fail("expected a picture name or null, got " + Excerpt(j));
    sprite = Sprite(j.get<std::string>());
    return std::nullopt;
  }
};

}  // namespace gw
