#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>

#include "engine/core/Error.h"
#include "engine/store/SettingsStore.h"

namespace gw {

using StoredValue = std::variant<int32_t, float, std::string>;

StoredType TypeOfValue(const StoredValue& value);
// "int", "float" or "text": the words the warnings and the store file use.
const char* StoredTypeName(StoredType type);

// A NaN float has no stored form (the database would turn it into NULL), so every store refuses
// it the same way: a warning naming the key, and the key keeps what it held. Returns the reason.
Error StorableProblem(const std::string& key, const StoredValue& value);

// The in-memory copy of a store's contents that serves every read. A store puts a value here
// only once it holds it itself, so the mirror never shows what a later run would not find.
class StoreMirror {
 public:
  int32_t GetInt(const std::string& key, int32_t defaultValue) const;
  float GetFloat(const std::string& key, float defaultValue) const;
  std::string GetString(const std::string& key, const std::string& defaultValue) const;

  bool HasKey(const std::string& key) const;
  std::optional<StoredType> TypeOf(const std::string& key) const;

  void Put(const std::string& key, StoredValue value);
  void Put(std::string&& key, StoredValue value);
  void Reserve(size_t count) { values_.reserve(count); }
  size_t Size() const { return values_.size(); }

 private:
  // The stored value when it has type T; logs a warning when the key holds another type.
  template <typename T>
  const T* Find(const std::string& key) const;

  std::unordered_map<std::string, StoredValue> values_;
};

}  // namespace gw
