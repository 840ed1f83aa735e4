#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace gw {

enum class StoredType { Int, Float, Text };

// The typed key-value store that keeps the player's progress and settings between runs.
// Every read names its default; a read with another type than the stored one returns the
// default and logs a warning. A write is durable against a crash of the game when it returns.
class SettingsStore {
 public:
  virtual ~SettingsStore() = default;

  virtual int32_t GetInt(const std::string& key, int32_t defaultValue) const = 0;
  virtual float GetFloat(const std::string& key, float defaultValue) const = 0;
  virtual std::string GetString(const std::string& key, const std::string& defaultValue) const = 0;

  virtual void SetInt(const std::string& key, int32_t value) = 0;
  virtual void SetFloat(const std::string& key, float value) = 0;
  virtual void SetString(const std::string& key, const std::string& value) = 0;

  virtual bool HasKey(const std::string& key) const = 0;
  // The type a key was written with, or nothing for a key never written.
  virtual std::optional<StoredType> TypeOf(const std::string& key) const = 0;

  // Makes everything written so far durable against power loss and refreshes the backup.
  // Called at pause, focus loss and quit.
  virtual void Barrier() = 0;
};

}  // namespace gw
