/*
 * Lists, reads, writes, copies and calls declared fields and operations by running a describe
 * function against a small visitor that does one job. The describe function offers its
 * declarations in order; the visitor acts on them, by name where one is asked for, and keeps the
 * outcome in public members that the free functions read once the pass ends. Reading, writing and
 * copying whole rows reuse these visitors, and SendOperation repeats a call over the components of
 * one object.
 */
#include "engine/data/Describer.h"

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/JsonExcerpt.h"

namespace gw {
namespace {

// The transform's operations are declared with the reflection that reads them: this file holds
// every way of calling an operation, so they are in place whenever one can be called.
const bool kTransformDescribed = [] {
  // The Transform parameter stays unnamed because Operation gets its target by casting the one the
  // Describer holds. A describer built without a target skips this declaration.
  Transform::describeOperations = [](Transform&, Describer& d) {
    d.Operation("SetActive", &Transform::SetActive);
  };
  return true;
}();

}  // namespace
}  // namespace gw

namespace gw {
namespace {

class FieldLister final : public Describer {
 public:
  std::vector<std::pair<std::string, std::string>> fields;

 protected:
  void OnField(const char* name, FieldAccess& f) override { fields.emplace_back(name, f.Kind()); }
};

class OperationLister final : public Describer {
 public:
  // The component must be passed on: without a target, Operation returns before it reaches
  // OnOperation and member operations would be missing from the list.
  explicit OperationLister(Component* c) : Describer(c) {}
  std::vector<std::string> names;

 protected:
  void OnOperation(const char* name, OperationAccess&) override { names.emplace_back(name); }
};

class FieldGetter final : public Describer {
 public:
  FieldGetter(std::string_view name, const WriteContext& ctx) : name_(name), ctx_(ctx) {}
  std::optional<Json> result;

 protected:
  void OnField(const char* name, FieldAccess& f) override {
    if (!result && name_ == name) result = f.Write(ctx_);
  }

 private:
  std::string_view name_;
  const WriteContext& ctx_;
};

class FieldSetter final : public Describer {
 public:
  FieldSetter(std::string_view name, const Json& value, ReadContext& ctx)
      : name_(name), value_(value), ctx_(ctx) {}
  bool found = false;
  Error error;

 protected:
  void OnField(const char* name, FieldAccess& f) override {
    if (found || name_ != name) return;
    found = true;
    ReadContext::Scope scope(ctx_, std::string(".") + name);
    error = f.Read(value_, ctx_);
  }

 private:
  std::string_view name_;
  const Json& value_;
  ReadContext& ctx_;
};

class AllFieldsWriter final : public Describer {
 public:
  explicit AllFieldsWriter(const WriteContext& ctx) : ctx_(ctx) {}
  Json out = Json::object();

 protected:
  void OnField(const char* name, FieldAccess& f) override { out[name] = f.Write(ctx_); }

 private:
  const WriteContext& ctx_;
};

class OperationCaller final : public Describer {
 public:
  OperationCaller(Component* target, std::string_view name, const std::vector<Json>& args)
      : Describer(target), name_(name), args_(args) {}
  bool found = false;
  bool called = false;
  Json result;
  std::string error;

 protected:
  void OnOperation(const char* name, OperationAccess& op) override {
    // Once an overload has run, later ones of the same name are passed over, so one request makes
    // at most one call.
    if (called || name_ != name) return;
    found = true;
    if (op.Arity() != args_.size()) {
      // An arity mismatch never replaces an earlier message, while a failed conversion below does.
      // With overloads taking one and two arguments and one unreadable argument given, the
      // conversion error survives, whichever overload is declared first.
      if (error.empty())
        error = "operation " + std::string(name) + " takes " + std::to_string(op.Arity()) +
                " argument(s), got " + std::to_string(args_.size());
      return;
    }
    ReadContext ctx;
    ctx.lenientText = true;
    ctx.findPath = findPath;
    ctx.world = world;
    // Call converts all arguments before it invokes anything, so an error from a conversion means
    // the operation did not run and the next overload can be tried.
    if (auto e = op.Call(args_, result, ctx)) {
      error = *e;
      return;
    }
    called = true;
    error.clear();
  }

 public:
  std::function<GameObject*(const std::string&)> findPath;
  World* world = nullptr;

 private:
  std::string_view name_;
  const std::vector<Json>& args_;
};

std::optional<Json> Finish(OperationCaller& caller, std::string* error) {
  // A void operation gives an engaged optional holding JSON null, so callers must test for
  // presence, not for a null value. `error` is left untouched on success.
  if (caller.called) return caller.result;
  if (error) *error = caller.found ? caller.error : "no such operation";
  // Found but refused: still "no call"; the caller tells the two apart through `error`.
  return std::nullopt;
}

}  // namespace

// `out` needs room for `max` floats. With min 3 and max 4, [1,2,3] fills out[0] to out[2] and
// leaves out[3] as it was, so callers preset optional elements. [1,"x",3] fails after out[0] has
// been written.
Error ReadFloats(const Json& j, float* out, size_t min, size_t max, ReadContext& ctx,
                 const char* what) {
  if (!j.is_array() || j.size() < min || j.size() > max)
    return ctx.Fail(std::string("expected ") + what + ", got " + Excerpt(j));
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) return ctx.Fail(std::string("expected ") + what + ", got " + Excerpt(j));
    out[i] = j[i].get<float>();
  }
  return std::nullopt;
}

Json WriteObjectRef(const Object* target, const WriteContext&) {
  // `target` is dereferenced unchecked, so callers must handle null references themselves.
  ObjectId id = target->Id();
  return Json{{"$ref", Json::array({id.index, id.generation})}};
}

Json WriteRow(const std::function<void(Describer&)>& describe, const WriteContext& ctx) {
  AllFieldsWriter writer(ctx);
  describe(writer);
  return writer.out;
}

// Runs the whole describe function once per key. Fields without a key keep their current values,
// and the first bad key ends the read with the earlier ones already applied, so a failed row may
// be partly updated.
Error ReadRow(const Json& j, const std::function<void(Describer&)>& describe, ReadContext& ctx) {
  if (!j.is_object()) return ctx.Fail("expected an object, got " + Excerpt(j));
  for (auto& [key, value] : j.items()) {
    FieldSetter setter(key, value, ctx);
    describe(setter);
    if (!setter.found) {
      ReadContext::Scope scope(ctx, "." + key);
      return ctx.Fail("unknown field");
    }
    if (setter.error) return setter.error;
  }
  return std::nullopt;
}

std::vector<std::pair<std::string, std::string>> ListFields(Component& component) {
  FieldLister lister;
  component.Describe(lister);
  return lister.fields;
}

std::vector<std::string> ListOperations(Component& component) {
  OperationLister lister(&component);
  component.Describe(lister);
  return lister.names;
}

std::optional<Json> GetField(Component& component, std::string_view field,
                             const WriteContext& ctx) {
  return GetField([&](Describer& d) { component.Describe(d); }, field, ctx);
}

Error SetField(Component& component, std::string_view field, const Json& value, ReadContext& ctx) {
  // A field that needs a service (a sound clip) finds it in the component's own world.
  World* before = ctx.world;
  // A world already set by the caller wins over the component's own.
  if (!ctx.world && component.owner()) ctx.world = component.owner()->worldIfAny();
  Error error = SetField([&](Describer& d) { component.Describe(d); }, field, value, ctx);
  // Restored on failure too, so a context reused for another component does not carry this one's
  // world along.
  ctx.world = before;
  return error;
}

std::optional<Json> GetField(const std::function<void(Describer&)>& describe,
                             std::string_view field, const WriteContext& ctx) {
  FieldGetter getter(field, ctx);
  describe(getter);
  return getter.result;
}

Error SetField(const std::function<void(Describer&)>& describe, std::string_view field,
               const Json& value, ReadContext& ctx) {
  FieldSetter setter(field, value, ctx);
  describe(setter);
  if (!setter.found) return ctx.Fail("unknown field '" + std::string(field) + "'");
  return setter.error;
}

std::optional<Json> CallOperation(Component& component, std::string_view operation,
                                  const std::vector<Json>& args, std::string* error) {
  OperationCaller caller(&component, operation, args);
  if (World* world = component.gameObject().worldIfAny()) {
    caller.world = world;
    caller.findPath = [world](const std::string& p) { return world->FindPath(p); };
  }
  component.Describe(caller);
  return Finish(caller, error);
}

std::optional<Json> CallOperation(const std::function<void(Describer&)>& describe,
                                  std::string_view operation, const std::vector<Json>& args,
                                  std::string* error, World* world) {
  // With no target, member operations are skipped and only free or static ones can match.
  OperationCaller caller(nullptr, operation, args);
  if (world) {
    caller.world = world;
    caller.findPath = [world](const std::string& p) { return world->FindPath(p); };
  }
  describe(caller);
  return Finish(caller, error);
}

Error CopyFields(Component& from, Component& to, ReadContext& ctx) {
  // Uses the reader's reference style, so that the references written here come in the form `ctx`
  // is set to read back.
  WriteContext wctx{ctx.refStyle};
  // All of `from` is written out before `to` is touched. `to` must declare each field found here,
  // since ReadRow refuses unknown keys.
  Json all = WriteRow([&](Describer& d) { from.Describe(d); }, wctx);
  return ReadRow(
      all, [&](Describer& d) { to.Describe(d); }, ctx);
}

}  // namespace gw

namespace gw {

int SendOperation(GameObject& object, std::string_view operation) {
  int taken = 0;
  // Snapshot: an operation may add components.
  std::vector<Ref<Component>> targets;
  for (auto& c : object.components()) targets.emplace_back(c.get());
  for (auto& ref : targets) {
    Component* c = ref.Get();
    if (!c) continue;
    // Called with no arguments, so only operations of arity zero are taken. A component that lacks
    // the operation or refuses it is just not counted, and the reason is dropped.
    if (CallOperation(*c, operation, {}).has_value()) ++taken;
  }
  return taken;
}

}  // namespace gw
