#pragma once

#include <string>

#include "engine/data/Codec.h"

namespace gw {

// A designer field naming an object template (a file assets/templates/<name>.json); empty names
// none. Copies are made with Instantiate (engine/data/Instantiate.h).
struct TemplateRef {
  std::string name;

  bool empty() const { return name.empty(); }
  explicit operator bool() const { return !name.empty(); }
  bool operator==(const TemplateRef&) const = default;
};

// Written as the template's name, or null for none. Reading with a template library at hand
// (ReadContext::templates) refuses a name whose template does not exist or cannot be built, so
// that a broken template shows when the scene loads rather than when something first spawns it.
template <>
struct Codec<TemplateRef> {
  static constexpr const char* kKind = "template";
  static Json Write(const TemplateRef& value, const WriteContext& ctx);
  static Error Read(const Json& j, TemplateRef& value, ReadContext& ctx);
};

}  // namespace gw
