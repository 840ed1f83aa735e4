/*
 * Converts a TemplateRef to and from JSON, where null stands for an empty reference, and checks
 * the named template while reading.
 */
#include "engine/data/TemplateRef.h"

#include "engine/data/AssetName.h"
#include "engine/data/JsonExcerpt.h"
#include "engine/data/TemplateLibrary.h"

namespace gw {

Json Codec<TemplateRef>::Write(const TemplateRef& value, const WriteContext&) {
  if (value.empty()) return nullptr;
  return value.name;
}

Error Codec<TemplateRef>::Read(const Json& j, TemplateRef& value, ReadContext& ctx) {
  if (j.is_null()) {
    value.name.clear();
    return std::nullopt;
  }
  if (!j.is_string()) return ctx.Fail("expected a template name or null, got " + Excerpt(j));
  std::string name = j.get<std::string>();
  if (!IsAssetName(name)) return ctx.Fail("'" + name + "' is not a template name");
  // Without a library just the form of the name is checked. `value` is assigned after both checks,
  // so a refused name leaves it unchanged.
  if (ctx.templates)
    if (auto error = ctx.templates->Check(name)) return ctx.Fail(*error);
  value.name = std::move(name);
  return std::nullopt;
}

}  // namespace gw
