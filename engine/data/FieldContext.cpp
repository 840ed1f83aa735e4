/*
 * Turns a JSON reference into an object and hands it to the caller's `apply`, at once or later.
 * ResolveObject checks the form of the value immediately, then wraps the lookup in a closure that
 * either runs on the spot or waits in `deferred_` for RunDeferred. The closures capture `this`, so
 * the context must stay in place until they have run.
 */
#include "engine/data/FieldContext.h"

#include "engine/core/GameObject.h"
#include "engine/data/JsonExcerpt.h"

namespace gw {

std::string ReadContext::Location() const {
  std::string out;
  for (auto& s : where_) out += s;
  return out;
}

std::string ReadContext::Fail(const std::string& message) const {
  std::string where = Location();
  return where.empty() ? message : where + ": " + message;
}

Error ReadContext::ResolveObject(const Json& value, std::function<Error(Object*)> apply) {
  std::function<Error()> resolve;
  if (value.is_null()) {
    resolve = [apply] { return apply(nullptr); };
  } else if (refStyle == RefStyle::Id) {
    if (!value.is_object() || !value.contains("$ref") || !value["$ref"].is_array() ||
        value["$ref"].size() != 2 || !value["$ref"][0].is_number_unsigned() ||
        !value["$ref"][1].is_number_unsigned())
      return Fail("expected a reference, got " + Excerpt(value));
    ObjectId id{value["$ref"][0].get<uint32_t>(), value["$ref"][1].get<uint32_t>()};
    resolve = [this, id, apply]() -> Error {
      // A reference to something that was copied leads to its copy; an id outside the map resolves
      // to the object it already names.
      auto it = idMap.find(Key(id));
      return apply(it != idMap.end() ? it->second : Object::Resolve(id));
    };
  } else {
    if (!value.is_string()) return Fail("expected an object path or null, got " + Excerpt(value));
    std::string path = value.get<std::string>();
    resolve = [this, path, apply]() -> Error {
      // `findPath` is read when the closure runs, so it may be set after the reference was queued.
      GameObject* found = findPath ? findPath(path) : nullptr;
      if (!found) return "no object at path '" + path + "'";
      return apply(found);
    };
  }
  // The location is stored as text now, because the scopes are gone by the time a deferred fix-up
  // fails.
  std::string where = Location();
  auto located = [where, resolve]() -> Error {
    if (auto e = resolve()) return where.empty() ? *e : where + ": " + *e;
    return std::nullopt;
  };
  if (deferring) {
    deferred_.push_back(located);
    return std::nullopt;
  }
  return located();
}

std::vector<std::string> ReadContext::RunDeferred() {
  std::vector<std::string> errors;
  while (!deferred_.empty()) {
    // The batch is moved out first, so a fix-up that queues another reference does not disturb
    // this loop; the outer loop picks it up.
    auto batch = std::move(deferred_);
    deferred_.clear();
    for (auto& fixup : batch)
      if (auto e = fixup()) errors.push_back(*e);
  }
  return errors;
}

}  // namespace gw
