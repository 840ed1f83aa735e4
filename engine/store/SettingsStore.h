#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/Error.h"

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

  // Each returns why the value was not kept, or nothing once it is. A key whose write was
  // refused keeps what it held, in this run and the next.
  virtual Error SetInt(const std::string& key, int32_t value) = 0;
  virtual Error SetFloat(const std::string& key, float value) = 0;
  virtual Error SetString(const std::string& key, const std::string& value) = 0;

  virtual bool HasKey(const std::string& key) const = 0;
  // A number that moves on every write the store keeps, and only then: a reader that keeps a
  // value it asks for every frame reads it again only once this moved since.
  virtual uint64_t Revision() const = 0;
  // The type a key was written with, or nothing for a key never written.
  virtual std::optional<StoredType> TypeOf(const std::string& key) const = 0;

  // Makes everything written so far durable against power loss and refreshes the backup.
  // Called at pause, focus loss and quit.
  virtual void Barrier() = 0;

  // Told, on the writing thread, of every write refused because the medium would not keep it
  // (a full disk, a read-only file), with the reason; not of values no store can hold.
  using RefusalListener = std::function<void(const std::string& why)>;
  void SetRefusalListener(RefusalListener listener) { refusalListener_ = std::move(listener); }

 protected:
  void ReportRefusal(const std::string& why) const {
    if (refusalListener_) refusalListener_(why);
  }

 private:
  RefusalListener refusalListener_;
};

}  // namespace gw
