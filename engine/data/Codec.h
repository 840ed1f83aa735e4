/*
 * Turns field values into JSON and back, with the conversion chosen at compile time from the type
 * of the field. Lists, optionals and enumerations hand the inner value to the codec of its own
 * type, so a list of rows goes through the list codec and then through the Describe of each row.
 * Read returns an empty Error on success; otherwise the error is passed straight up to the caller.
 * A reference may be resolved after Read has returned, so a value that holds one must stay at the
 * same address until then.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector.h"
#include "engine/data/FieldContext.h"
#include "engine/data/JsonExcerpt.h"

namespace gw {

// A forward declaration is enough, since the codecs here only pass a Describer on by reference.
class Describer;

// Conversion of one field type to and from JSON. Specialise it for a new field type:
//   static Json Write(const T&, const WriteContext&);
//   static Error Read(const Json&, T&, ReadContext&);   // error text via ctx.Fail(...)
//   static constexpr const char* kKind = "...";          // for messages
template <class T, class Enable = void>
struct Codec;

// Holds for a type whose Describe can be called on a non-const value; the row codec at the end is
// selected by it.
template <class T>
concept Describable = requires(T t, Describer& d) {
  t.Describe(d);
};

// Only true and false are taken: 0, 1 and a quoted word are refused, and v keeps its old value.
template <>
struct Codec<bool> {
  static constexpr const char* kKind = "bool";
  static Json Write(const bool& v, const WriteContext&) { return v; }
  static Error Read(const Json& j, bool& v, ReadContext& ctx) {
    if (!j.is_boolean()) return ctx.Fail(std::string("expected a bool, got ") + Excerpt(j));
    v = j.get<bool>();
    return std::nullopt;
  }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static constexpr const char* kKind = "integer";
  static Json Write(const T& v, const WriteContext&) { return v; }
  static Error Read(const Json& j, T& v, ReadContext& ctx) {
    if (j.is_number_integer()) {
      // Compared at 64 bits before the cast, which alone would wrap: for a uint8_t, 300 would turn
      // into 44 instead of failing.
      auto wide = j.get<int64_t>();
      if (wide < int64_t{std::numeric_limits<T>::min()} ||
          wide > int64_t{std::numeric_limits<T>::max()})
        return ctx.Fail("integer out of range: " + Excerpt(j));
      v = static_cast<T>(wide);
      return std::nullopt;
    }
    if (j.is_number_unsigned()) {
      auto wide = j.get<uint64_t>();
      if (wide > static_cast<uint64_t>(std::numeric_limits<T>::max()))
        return ctx.Fail("integer out of range: " + Excerpt(j));
      v = static_cast<T>(wide);
      return std::nullopt;
    }
    if (j.is_number_float()) {
      double d = j.get<double>();
      // A float passes only when it equals its own floor, so 3.0 reads as 3 while 3.5 goes on to
      // the error below.
      if (std::floor(d) == d && d >= double(std::numeric_limits<T>::min()) &&
          d <= double(std::numeric_limits<T>::max())) {
        v = static_cast<T>(d);
        return std::nullopt;
      }
    }
    return ctx.Fail("expected an integer, got " + Excerpt(j));
  }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static constexpr const char* kKind = "number";
  static Json Write(const T& v, const WriteContext&) { return v; }
  static Error Read(const Json& j, T& v, ReadContext& ctx) {
    // Integers count as numbers too, so 2 reads as 2.0, but a quoted number is refused.
    if (!j.is_number()) return ctx.Fail("expected a number, got " + Excerpt(j));
    v = j.get<T>();
    return std::nullopt;
  }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_enum_v<T>>> {
  static constexpr const char* kKind = "enumeration value";
  static Json Write(const T& v, const WriteContext&) { return static_cast<int64_t>(v); }
  static Error Read(const Json& j, T& v, ReadContext& ctx) {
    // The number goes through the integer codec of the underlying type, which sets the range: with
    // uint8_t beneath, 256 fails. It is not compared with the enumerators.
    std::underlying_type_t<T> raw{};
    if (auto e = Codec<decltype(raw)>::Read(j, raw, ctx)) return e;
    v = static_cast<T>(raw);
    return std::nullopt;
  }
};

template <>
struct Codec<std::string> {
  static constexpr const char* kKind = "text";
  static Json Write(const std::string& v, const WriteContext&) { return v; }
  static Error Read(const Json& j, std::string& v, ReadContext& ctx) {
    if (j.is_string()) {
      v = j.get<std::string>();
      return std::nullopt;
    }
    // In lenient mode a bare number or bool becomes its JSON spelling, so 5 reads as the text 5.
    // Null, lists and objects are still refused.
    if (ctx.lenientText && (j.is_number() || j.is_boolean())) {
      v = j.dump();
      return std::nullopt;
    }
    return ctx.Fail("expected a text, got " + Excerpt(j));
  }
};

// Vectors as [x, y, z]; rotations as Euler degrees [pitch, yaw, roll]; colours as [r, g, b, a]
// (alpha may be left out).
Error ReadFloats(const Json& j, float* out, size_t min, size_t max, ReadContext& ctx,
                 const char* what);

template <>
struct Codec<Vector2> {
  static constexpr const char* kKind = "vector";
  static Json Write(const Vector2& v, const WriteContext&) { return Json::array({v.x, v.y}); }
  static Error Read(const Json& j, Vector2& v, ReadContext& ctx) {
    // Read into a local first, so that a failure leaves v as it was; the other codecs built on
    // ReadFloats do the same.
    float f[2];
    if (auto e = ReadFloats(j, f, 2, 2, ctx, "[x, y]")) return e;
    v = {f[0], f[1]};
    return std::nullopt;
  }
};

template <>
struct Codec<Vector3> {
  static constexpr const char* kKind = "vector";
  static Json Write(const Vector3& v, const WriteContext&) { return Json::array({v.x, v.y, v.z}); }
  static Error Read(const Json& j, Vector3& v, ReadContext& ctx) {
    float f[3];
    if (auto e = ReadFloats(j, f, 3, 3, ctx, "[x, y, z]")) return e;
    v = {f[0], f[1], f[2]};
    return std::nullopt;
  }
};

template <>
struct Codec<Quaternion> {
  static constexpr const char* kKind = "rotation";
  static Json Write(const Quaternion& q, const WriteContext&) {
    // Several sets of angles can describe one rotation, so what survives a write and a read is the
    // rotation, not necessarily the three numbers a designer typed.
    Vector3 e = q.EulerAngles();
    return Json::array({e.x, e.y, e.z});
  }
  static Error Read(const Json& j, Quaternion& q, ReadContext& ctx) {
    float f[3];
    if (auto e = ReadFloats(j, f, 3, 3, ctx, "Euler degrees [pitch, yaw, roll]")) return e;
    q = Quaternion::Euler(f[0], f[1], f[2]);
    return std::nullopt;
  }
};

template <>
struct Codec<Color> {
  static constexpr const char* kKind = "colour";
  static Json Write(const Color& c, const WriteContext&) {
    return Json::array({c.r, c.g, c.b, c.a});
  }
  static Error Read(const Json& j, Color& c, ReadContext& ctx) {
    // The preset 1 is what alpha keeps when only three numbers are given: [0.2, 0.4, 0.6] reads
    // with alpha 1.
    float f[4] = {1, 1, 1, 1};
    if (auto e = ReadFloats(j, f, 3, 4, ctx, "[r, g, b, a]")) return e;
    c = {f[0], f[1], f[2], f[3]};
    return std::nullopt;
  }
};

Json WriteObjectRef(const Object* target, const WriteContext& ctx);

// A reference to an object (by path) or to a component on it (the first of that type).
template <class T>
struct Codec<Ref<T>> {
  static constexpr const char* kKind = "reference";
  static Json Write(const Ref<T>& r, const WriteContext& ctx) {
    T* target = r.Get();
    if (!target) return nullptr;
    if (ctx.refStyle == RefStyle::Id) return WriteObjectRef(target, ctx);
    if constexpr (std::is_same_v<T, GameObject>) {
      return target->Path();
    } else {
      // The path records only the owning object, not which component was meant; Read finds the
      // component again by its type.
      return target->gameObject().Path();
    }
  }
  static Error Read(const Json& j, Ref<T>& r, ReadContext& ctx) {
    // The callback may run after this function has returned, so it keeps the address of r, which
    // must not move or die before then.
    Ref<T>* slot = &r;
    return ctx.ResolveObject(j, [slot](Object* found) -> Error {
      if (!found) {
        slot->Reset();
        return std::nullopt;
      }
      // Tried first, so that a target that already is a T is kept as it is, rather than swapped
      // for the first T on its object.
      if (auto* exact = dynamic_cast<T*>(found)) {
        *slot = Ref<T>(exact);
        return std::nullopt;
      }
      // Otherwise go by way of the object: the target itself, or the owner of a component. A
      // Ref<GameObject> given a component thus ends at its owner.
      GameObject* object = dynamic_cast<GameObject*>(found);
      if (!object)
        if (auto* component = dynamic_cast<Component*>(found)) object = &component->gameObject();
      if constexpr (!std::is_same_v<T, GameObject>) {
        if (object)
          if (T* component = object->GetComponent<T>()) {
            *slot = Ref<T>(component);
            return std::nullopt;
          }
        // object is null here when the target is neither an object nor a component, hence the
        // question mark.
        return "object '" + (object ? object->Path() : std::string("?")) + "' has no " +
               TypeNameOf();
      } else {
        if (object) {
          *slot = Ref<T>(object);
          return std::nullopt;
        }
        return std::string("not an object");
      }
    });
  }
  static std::string TypeNameOf() {
    // The test lets a T without kTypeName compile and get a general wording.
    if constexpr (requires { T::kTypeName; }) {
      return std::string("component ") + T::kTypeName;
    } else {
      return "component of the required kind";
    }
  }
};

template <class T>
struct Codec<std::vector<T>> {
  static constexpr const char* kKind = "list";
  static Json Write(const std::vector<T>& v, const WriteContext& ctx) {
    Json out = Json::array();
    for (const auto& e : v) out.push_back(Codec<T>::Write(e, ctx));
    return out;
  }
  static Error Read(const Json& j, std::vector<T>& v, ReadContext& ctx) {
    if (!j.is_array()) return ctx.Fail("expected a list, got " + Excerpt(j));
    // Sized once up front: deferred reference fix-ups keep pointers into the elements.
    v.clear();
    // After the clear, each element starts from a fresh default, so nothing of the old contents
    // shows through. Growing the list later could move the elements away from those pointers.
    v.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      // Lives for one pass of the loop, so each element is read under its own index, the third as
      // [2].
      ReadContext::Scope scope(ctx, "[" + std::to_string(i) + "]");
      // The first failure ends the read with v at full length: earlier elements are filled, later
      // ones still at their defaults.
      if (auto e = Codec<T>::Read(j[i], v[i], ctx)) return e;
    }
    return std::nullopt;
  }
};

// A value that may be absent, written as null when it is.
template <class T>
struct Codec<std::optional<T>> {
  static constexpr const char* kKind = "optional value";
  static Json Write(const std::optional<T>& v, const WriteContext& ctx) {
    return v ? Codec<T>::Write(*v, ctx) : Json(nullptr);
  }
  static Error Read(const Json& j, std::optional<T>& v, ReadContext& ctx) {
    // Null is taken here, before the inner codec sees it, so for an optional reference it means
    // absent rather than present but empty.
    if (j.is_null()) {
      v.reset();
      return std::nullopt;
    }
    // Read in place: a deferred reference fix-up keeps a pointer to where the value lives.
    v.emplace();
    // On failure v still holds a value, so callers must go by the Error, not by whether v is set.
    return Codec<T>::Read(j, *v, ctx);
  }
};

// A designer row: a struct with its own Describe, written as a JSON object.
Json WriteRow(const std::function<void(Describer&)>& describe, const WriteContext& ctx);
Error ReadRow(const Json& j, const std::function<void(Describer&)>& describe, ReadContext& ctx);

// Types derived from Object are left out even if they have a Describe; a field refers to one
// through Ref<T> instead of holding it by value.
template <Describable T>
requires(!std::is_base_of_v<Object, T>) struct Codec<T> {
  static constexpr const char* kKind = "row";
  static Json Write(const T& v, const WriteContext& ctx) {
    // Describe is not const because the same function also fills the fields on reading; the cast
    // relies on it leaving v unchanged while writing.
    return WriteRow([&](Describer& d) { const_cast<T&>(v).Describe(d); }, ctx);
  }
  static Error Read(const Json& j, T& v, ReadContext& ctx) {
    // Describe runs on v itself, not on a copy, so the addresses it hands out lie in the caller's
    // row.
    return ReadRow(
        j, [&](Describer& d) { v.Describe(d); }, ctx);
  }
};

}  // namespace gw
