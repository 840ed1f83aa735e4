#pragma once

#include <optional>
#include <string>

#include "engine/store/SettingsStore.h"
#include "engine/store/StoreMirror.h"

namespace gw {

// A store that lives only as long as the object: for tests and for runs that must leave no trace.
class MemoryStore final : public SettingsStore {
 public:
  int32_t GetInt(const std::string& key, int32_t defaultValue) const override;
  float GetFloat(const std::string& key, float defaultValue) const override;
  std::string GetString(const std::string& key, const std::string& defaultValue) const override;

  Error SetInt(const std::string& key, int32_t value) override;
  Error SetFloat(const std::string& key, float value) override;
  Error SetString(const std::string& key, const std::string& value) override;

  bool HasKey(const std::string& key) const override;
  std::optional<StoredType> TypeOf(const std::string& key) const override;
  uint64_t Revision() const override { return revision_; }

  // Nothing outlives the object, so there is nothing to make durable.
  void Barrier() override {}

 private:
  Error Set(const std::string& key, StoredValue value);

  StoreMirror mirror_;
  uint64_t revision_ = 0;
};

}  // namespace gw
