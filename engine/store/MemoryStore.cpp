/*
 * Answers every read from an in-memory mirror and sends the three typed setters through one
 * private Set, which checks the value, stores it and counts the change.
 */
#include "engine/store/MemoryStore.h"

#include <utility>

namespace gw {

int32_t MemoryStore::GetInt(const std::string& key, int32_t defaultValue) const {
  return mirror_.GetInt(key, defaultValue);
}

float MemoryStore::GetFloat(const std::string& key, float defaultValue) const {
  return mirror_.GetFloat(key, defaultValue);
}

std::string MemoryStore::GetString(const std::string& key, const std::string& defaultValue) const {
  return mirror_.GetString(key, defaultValue);
}

Error MemoryStore::SetInt(const std::string& key, int32_t value) {
  return Set(key, value);
}
Error MemoryStore::SetFloat(const std::string& key, float value) {
  return Set(key, value);
}
Error MemoryStore::SetString(const std::string& key, const std::string& value) {
  return Set(key, value);
}

bool MemoryStore::HasKey(const std::string& key) const {
  return mirror_.HasKey(key);
}

std::optional<StoredType> MemoryStore::TypeOf(const std::string& key) const {
  return mirror_.TypeOf(key);
}

// A refused key or value returns before the mirror or the revision changes. An accepted one raises
// the revision even if it equals the value already stored.
Error MemoryStore::Set(const std::string& key, StoredValue value) {
  if (Error problem = StorableProblem(key, value)) return problem;
  mirror_.Put(key, value);
  ++revision_;
  return std::nullopt;
}

}  // namespace gw
