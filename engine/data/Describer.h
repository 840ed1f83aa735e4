#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/data/Codec.h"

namespace gw {

class World;
class GameObject;

class Component;

// One declared field, type-erased: the loader, copies and the console read and write it as JSON.
class FieldAccess {
 public:
  virtual ~FieldAccess() = default;
  virtual Json Write(const WriteContext& ctx) const = 0;
  virtual Error Read(const Json& value, ReadContext& ctx) = 0;
  virtual const char* Kind() const = 0;
};

template <class T>
class TypedField final : public FieldAccess {
 public:
  explicit TypedField(T& value) : value_(value) {}
  Json Write(const WriteContext& ctx) const override { return Codec<T>::Write(value_, ctx); }
  Error Read(const Json& value, ReadContext& ctx) override {
    return Codec<T>::Read(value, value_, ctx);
  }
  const char* Kind() const override { return Codec<T>::kKind; }

 private:
  T& value_;
};

// One declared operation, type-erased: event lists and the console call it with JSON arguments.
class OperationAccess {
 public:
  virtual ~OperationAccess() = default;
  virtual size_t Arity() const = 0;
  // Converts the arguments and calls; `result` receives the return value (null for none).
  virtual Error Call(const std::vector<Json>& args, Json& result, ReadContext& ctx) = 0;
};

template <class Target, class R, class... A>
class TypedOperation final : public OperationAccess {
 public:
  using Fn = std::function<R(Target*, A...)>;
  TypedOperation(Target* target, Fn fn) : target_(target), fn_(std::move(fn)) {}
  size_t Arity() const override { return sizeof...(A); }
  Error Call(const std::vector<Json>& args, Json& result, ReadContext& ctx) override {
    if (args.size() != sizeof...(A))
      return ctx.Fail("takes " + std::to_string(sizeof...(A)) + " argument(s), got " +
                      std::to_string(args.size()));
    std::tuple<std::decay_t<A>...> values;
    Error error;
    ReadAll(args, values, ctx, error, std::index_sequence_for<A...>{});
    if (error) return error;
    WriteContext out;
    if constexpr (std::is_void_v<R>) {
      std::apply([&](auto&... v) { fn_(target_, v...); }, values);
      result = nullptr;
    } else {
      result = Codec<std::decay_t<R>>::Write(
          std::apply([&](auto&... v) { return fn_(target_, v...); }, values), out);
    }
    return std::nullopt;
  }

 private:
  template <class Tuple, size_t... I>
  static void ReadAll(const std::vector<Json>& args, Tuple& values, ReadContext& ctx, Error& error,
                      std::index_sequence<I...>) {
    ((error ? void()
            : void(error = Codec<std::tuple_element_t<I, Tuple>>::Read(args[I], std::get<I>(values),
                                                                       ctx))),
     ...);
  }
  Target* target_;
  Fn fn_;
};

// A component (or a designer row, or a static record) declares its fields and operations once:
//   void Splash::Describe(Describer& d) {
//     d.Field("sceneToLoad", sceneToLoad);
//     d.Operation("LoadLevel", &MainMenuManager::LoadLevel);
//   }
// Each kind of Describer does something different with the declarations.
class Describer {
 public:
  explicit Describer(Component* target = nullptr) : target_(target) {}
  virtual ~Describer() = default;

  template <class T>
  void Field(const char* name, T& value) {
    TypedField<T> field(value);
    OnField(name, field);
  }

  // A member operation of the component being described.
  template <class C, class R, class... A>
  void Operation(const char* name, R (C::*fn)(A...)) {
    C* target = target_ ? dynamic_cast<C*>(target_) : nullptr;
    if (!target) return;
    TypedOperation<C, R, A...> op(target, [fn](C* t, A... a) -> R { return (t->*fn)(a...); });
    OnOperation(name, op);
  }
  template <class C, class R, class... A>
  void Operation(const char* name, R (C::*fn)(A...) const) {
    C* target = target_ ? dynamic_cast<C*>(target_) : nullptr;
    if (!target) return;
    TypedOperation<C, R, A...> op(target, [fn](C* t, A... a) -> R { return (t->*fn)(a...); });
    OnOperation(name, op);
  }
  // A free or static operation (static records such as shared match state).
  template <class R, class... A>
  void Operation(const char* name, R (*fn)(A...)) {
    TypedOperation<void, R, A...> op(nullptr, [fn](void*, A... a) -> R { return fn(a...); });
    OnOperation(name, op);
  }

  Component* target() const { return target_; }

 protected:
  virtual void OnField(const char*, FieldAccess&) {}
  virtual void OnOperation(const char*, OperationAccess&) {}

 private:
  Component* target_;
};

// The declared field names of a component, in order, with their kinds.
std::vector<std::pair<std::string, std::string>> ListFields(Component& component);
std::vector<std::string> ListOperations(Component& component);

// Reads / writes one declared field; nothing when the component declares no such field.
std::optional<Json> GetField(Component& component, std::string_view field, const WriteContext& ctx);
// The error when the field is unknown or the value does not fit.
Error SetField(Component& component, std::string_view field, const Json& value, ReadContext& ctx);

// Calls a declared operation; overloads (same name) are tried in declaration order until one takes
// the arguments. Returns the result (null for none), or nothing when no operation of that name
// exists; `error` receives why a call did not happen.
std::optional<Json> CallOperation(Component& component, std::string_view operation,
                                  const std::vector<Json>& args, std::string* error = nullptr);

// Generic forms over any describe function (static records).
std::optional<Json> GetField(const std::function<void(Describer&)>& describe,
                             std::string_view field, const WriteContext& ctx);
Error SetField(const std::function<void(Describer&)>& describe, std::string_view field,
               const Json& value, ReadContext& ctx);
std::optional<Json> CallOperation(const std::function<void(Describer&)>& describe,
                                  std::string_view operation, const std::vector<Json>& args,
                                  std::string* error = nullptr, World* world = nullptr);

// Calls a declared operation by name on every component of `object` that declares it. Returns
// how many components took it.
int SendOperation(GameObject& object, std::string_view operation);

// Copies every declared field of `from` into `to` (same type), remapping references with `ctx`.
Error CopyFields(Component& from, Component& to, ReadContext& ctx);

}  // namespace gw
