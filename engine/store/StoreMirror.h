#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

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
//
// Loading a store puts thousands of keys in at once, so the mirror makes no allocation per key:
// the bytes of every key and text sit in one buffer, the entries in one array, and the lookup is
// an open-addressing table of entry numbers. A text that outgrows its place moves to the end of
// the buffer; once the places left behind outweigh what is live, the buffer is packed again.
class StoreMirror {
 public:
  int32_t GetInt(std::string_view key, int32_t defaultValue) const;
  float GetFloat(std::string_view key, float defaultValue) const;
  std::string GetString(std::string_view key, const std::string& defaultValue) const;

  bool HasKey(std::string_view key) const;
  std::optional<StoredType> TypeOf(std::string_view key) const;

  void Put(std::string_view key, const StoredValue& value);
  void PutInt(std::string_view key, int32_t value);
  void PutFloat(std::string_view key, float value);
  void PutText(std::string_view key, std::string_view text);

  // Room for `keys` keys and `bytes` bytes of keys and texts without growing.
  void Reserve(size_t keys, size_t bytes);
  size_t Size() const { return entries_.size(); }
  // The key added last (empty when there is none): a loader that puts keys in order checks the
  // next one against it.
  std::string_view NewestKey() const {
    return entries_.empty() ? std::string_view() : KeyOf(entries_.back());
  }

 private:
  struct Entry {
    size_t keyOffset = 0;
    size_t textOffset = 0;  // a text's bytes in bytes_
    uint32_t keyLength = 0;
    uint32_t textLength = 0;
    uint32_t textRoom = 0;  // the bytes of its place, which a shorter text reuses
    uint32_t hash = 0;      // the low bits of the key's hash: most probes end here
    StoredType type = StoredType::Int;
    union {
      int32_t number = 0;
      float real;
    };
  };

  static size_t HashOf(std::string_view key);
  std::string_view KeyOf(const Entry& entry) const {
    return {bytes_.data() + entry.keyOffset, entry.keyLength};
  }
  const Entry* FindEntry(std::string_view key) const;
  // The entry of `key`, added (as an int 0) when the key is new.
  Entry& Claim(std::string_view key);
  void GrowSlots(size_t slotCount);
  void PlaceText(Entry& entry, std::string_view text);
  void PackBytes();
  // The entry when it holds a value of `type`; logs a warning when the key holds another type.
  const Entry* FindTyped(std::string_view key, StoredType type) const;

  std::vector<Entry> entries_;
  // Entry number + 1 per slot, 0 for an empty one; a power of two, at most half full.
  std::vector<uint32_t> slots_;
  std::string bytes_;
  size_t abandoned_ = 0;  // bytes of texts that moved away
};

}  // namespace gw
