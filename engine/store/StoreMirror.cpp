#include "engine/store/StoreMirror.h"

#include <cmath>
#include <utility>

#include "engine/core/Log.h"

namespace gw {
namespace {

template <typename T>
constexpr StoredType kTypeOf = StoredType::Int;
template <>
constexpr StoredType kTypeOf<float> = StoredType::Float;
template <>
constexpr StoredType kTypeOf<std::string> = StoredType::Text;

}  // namespace

StoredType TypeOfValue(const StoredValue& value) {
  switch (value.index()) {
    case 0:
      return StoredType::Int;
    case 1:
      return StoredType::Float;
    default:
      return StoredType::Text;
  }
}

const char* StoredTypeName(StoredType type) {
  switch (type) {
    case StoredType::Int:
      return "int";
    case StoredType::Float:
      return "float";
    case StoredType::Text:
      return "text";
  }
  return "text";
}

Error StorableProblem(const std::string& key, const StoredValue& value) {
  const float* number = std::get_if<float>(&value);
  if (number == nullptr || !std::isnan(*number)) return std::nullopt;
  Log::Warning("Settings key \"" + key + "\" was not written: a NaN float cannot be stored");
  return std::string("a NaN float cannot be stored");
}

template <typename T>
const T* StoreMirror::Find(const std::string& key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return nullptr;
  if (const T* value = std::get_if<T>(&it->second)) return value;
  Log::Warning("Settings key \"" + key + "\" is stored as " +
               StoredTypeName(TypeOfValue(it->second)) + " but was read as " +
               StoredTypeName(kTypeOf<T>) + "; returning the default");
  return nullptr;
}

int32_t StoreMirror::GetInt(const std::string& key, int32_t defaultValue) const {
  const int32_t* value = Find<int32_t>(key);
  return value != nullptr ? *value : defaultValue;
}

float StoreMirror::GetFloat(const std::string& key, float defaultValue) const {
  const float* value = Find<float>(key);
  return value != nullptr ? *value : defaultValue;
}

std::string StoreMirror::GetString(const std::string& key, const std::string& defaultValue) const {
  const std::string* value = Find<std::string>(key);
  return value != nullptr ? *value : defaultValue;
}

bool StoreMirror::HasKey(const std::string& key) const {
  return values_.count(key) != 0;
}

std::optional<StoredType> StoreMirror::TypeOf(const std::string& key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return TypeOfValue(it->second);
}

void StoreMirror::Put(const std::string& key, StoredValue value) {
  values_.insert_or_assign(key, std::move(value));
}

void StoreMirror::Put(std::string&& key, StoredValue value) {
  values_.insert_or_assign(std::move(key), std::move(value));
}

}  // namespace gw
