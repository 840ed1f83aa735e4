#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Error.h"
#include "engine/core/Object.h"
#include "engine/data/Json.h"

namespace gw {

class GameObject;
class TemplateLibrary;
class World;

// How references are written and read depends on who converts: the scene loader (paths from the
// scene root, resolved once every object exists), a template copy (ids, remapped into the copy),
// or the console (paths resolved at once).
enum class RefStyle { Path, Id };

struct WriteContext {
  RefStyle refStyle = RefStyle::Path;
};

class ReadContext {
 public:
  RefStyle refStyle = RefStyle::Path;
  // Console input: a text field accepts a bare number or bool as its text.
  bool lenientText = false;
  // Resolve references only after the whole hierarchy exists (scene files may point forward).
  bool deferring = false;
  TemplateLibrary* templates = nullptr;
  // The world whose services a field may need (sound clips come from its audio).
  World* world = nullptr;
  // Path style: how a path becomes an object (the scene root, a template root, the console).
  std::function<GameObject*(const std::string& path)> findPath;
  // Id style: originals mapped to their copies.
  std::map<uint64_t, Object*> idMap;

  static uint64_t Key(ObjectId id) { return (uint64_t{id.index} << 32) | id.generation; }

  // Where conversion is: "file: object/path: Component.field[2].sub". Errors carry it.
  class Scope {
   public:
    Scope(ReadContext& ctx, std::string segment) : ctx_(ctx) {
      ctx_.where_.push_back(std::move(segment));
    }
    ~Scope() { ctx_.where_.pop_back(); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    ReadContext& ctx_;
  };
  std::string Location() const;
  std::string Fail(const std::string& message) const;

  // Resolves a reference now or, when deferring, after the hierarchy exists. `apply` gets the
  // object (null for a JSON null) and returns a bare error message or nothing.
  Error ResolveObject(const Json& value, std::function<Error(Object*)> apply);

  // Runs deferred fix-ups; returns every error, in order.
  std::vector<std::string> RunDeferred();

 private:
  std::vector<std::string> where_;
  std::vector<std::function<Error()>> deferred_;
};

}  // namespace gw
