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

void MemoryStore::SetInt(const std::string& key, int32_t value) {
  Set(key, value);
}
void MemoryStore::SetFloat(const std::string& key, float value) {
  Set(key, value);
}
void MemoryStore::SetString(const std::string& key, const std::string& value) {
  Set(key, value);
}

bool MemoryStore::HasKey(const std::string& key) const {
  return mirror_.HasKey(key);
}

std::optional<StoredType> MemoryStore::TypeOf(const std::string& key) const {
  return mirror_.TypeOf(key);
}

void MemoryStore::Set(const std::string& key, StoredValue value) {
  if (IsStorable(key, value)) mirror_.Put(key, std::move(value));
}

}  // namespace gw
