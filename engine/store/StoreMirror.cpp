/*
 * Holds the settings in memory and answers typed reads without touching the database. Entries keep
 * their order of arrival, while keys and texts lie in one shared buffer that entries refer to by
 * offset, so the buffer may move as it grows. An open-addressing table leads from a key's hash to
 * its entry. Writes go through Claim, which finds or adds the entry; texts outgrowing their room
 * leave dead bytes behind, which PackBytes later squeezes out.
 */
#include "engine/store/StoreMirror.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

#include "engine/core/Log.h"

namespace gw {
namespace {

// A table at most half full keeps probe runs short; it starts small for stores of a few keys.
constexpr size_t kMinSlots = 16;
// Below this the bytes left behind by moved texts are not worth a pass over the buffer.
constexpr size_t kPackThreshold = 64 * 1024;

size_t SlotsFor(size_t keys) {
  // The count stays a power of two because lookups mask the hash instead of dividing. 8 keys fit
  // in 16 slots; 9 need 32.
  size_t slots = kMinSlots;
  while (slots < keys * 2) slots *= 2;
  return slots;
}

uint32_t LengthOf(std::string_view bytes) {
  // SQLite holds no text or key beyond 2^31 bytes, and the log none beyond a quarter of its size.
  return static_cast<uint32_t>(
      std::min<size_t>(bytes.size(), std::numeric_limits<uint32_t>::max()));
}

}  // namespace

StoredType TypeOfValue(const StoredValue& value) {
  // Depends on the order of the alternatives in StoredValue: int32_t, float, then string.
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
  // SQLite turns a NaN into NULL, which the NOT NULL `value` column refuses. Infinity passes.
  // nullopt means the value can be stored.
  if (number == nullptr || !std::isnan(*number)) return std::nullopt;
  Log::Warning("Settings key \"" + key + "\" was not written: a NaN float cannot be stored");
  return std::string("a NaN float cannot be stored");
}

size_t StoreMirror::HashOf(std::string_view key) {
  return std::hash<std::string_view>()(key);
}

const StoreMirror::Entry* StoreMirror::FindEntry(std::string_view key) const {
  if (slots_.empty()) return nullptr;
  const size_t hash = HashOf(key);
  const size_t mask = slots_.size() - 1;
  // Linear probing ends at the first free slot, and one always exists because Claim keeps the
  // table at most half full. Clearing a single slot would cut off keys placed beyond it.
  for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
    const uint32_t taken = slots_[slot];
    if (taken == 0) return nullptr;
    const Entry& entry = entries_[taken - 1];
    // The stored hash bits spare most comparisons of key bytes, but two keys may share them, so
    // the key itself decides.
    if (entry.hash == static_cast<uint32_t>(hash) && KeyOf(entry) == key) return &entry;
  }
}

StoreMirror::Entry& StoreMirror::Claim(std::string_view key) {
  // Growing comes before probing because it reassigns the slots. With 16 slots and 8 entries, a
  // ninth gives 18 > 16, so the table goes to 32, even if the key turns out to exist.
  if ((entries_.size() + 1) * 2 > slots_.size()) GrowSlots(SlotsFor(entries_.size() + 1));
  const size_t hash = HashOf(key);
  const size_t mask = slots_.size() - 1;
  size_t slot = hash & mask;
  for (; slots_[slot] != 0; slot = (slot + 1) & mask) {
    Entry& entry = entries_[slots_[slot] - 1];
    if (entry.hash == static_cast<uint32_t>(hash) && KeyOf(entry) == key) return entry;
  }
  Entry& entry = entries_.emplace_back();
  entry.hash = static_cast<uint32_t>(hash);
  entry.keyOffset = bytes_.size();
  entry.keyLength = LengthOf(key);
  bytes_.append(key.data(), entry.keyLength);
  // The size after the insertion is the index plus one, which leaves 0 to mean a free slot.
  slots_[slot] = static_cast<uint32_t>(entries_.size());
  return entry;
}

void StoreMirror::GrowSlots(size_t slotCount) {
  if (slotCount <= slots_.size()) return;
  // Emptying the table loses no data, as it is rebuilt from the entries. Their keys are distinct,
  // so no comparison is needed.
  slots_.assign(slotCount, 0);
  const size_t mask = slotCount - 1;
  for (size_t index = 0; index < entries_.size(); ++index) {
    // The full hash is gone; the low 32 bits pick the same slots in any table of up to 2^32.
    size_t slot = entries_[index].hash & mask;
    while (slots_[slot] != 0) slot = (slot + 1) & mask;
    slots_[slot] = static_cast<uint32_t>(index + 1);
  }
}

void StoreMirror::Reserve(size_t keys, size_t bytes) {
  entries_.reserve(keys);
  GrowSlots(SlotsFor(keys));
  bytes_.reserve(bytes);
}

void StoreMirror::PlaceText(Entry& entry, std::string_view text) {
  const uint32_t length = LengthOf(text);
  // A text of 10 bytes replaced by one of 4 stays in place and keeps its room of 10, so 8 bytes
  // fit later; 12 go to the end and abandon 10. A number's entry has already given up its room, so
  // its old offset must not be reused.
  if (entry.type != StoredType::Text || length > entry.textRoom) {
    if (entry.type == StoredType::Text) abandoned_ += entry.textRoom;
    entry.textOffset = bytes_.size();
    entry.textRoom = length;
    bytes_.append(text.data(), length);
  } else if (length > 0) {
    std::memcpy(bytes_.data() + entry.textOffset, text.data(), length);
  }
  entry.type = StoredType::Text;
  entry.textLength = length;
  // Runs last because PackBytes reads the entry's new type, offset and length. 100 KiB abandoned
  // out of 150 KiB triggers it; out of 300 KiB does not.
  if (abandoned_ > kPackThreshold && abandoned_ * 2 > bytes_.size()) PackBytes();
}

void StoreMirror::PackBytes() {
  std::string packed;
  packed.reserve(bytes_.size() - abandoned_);
  for (Entry& entry : entries_) {
    const size_t keyOffset = packed.size();
    // KeyOf still needs the old offset and the old buffer, so the offset changes after the copy
    // and the buffer only after the loop. Entry indexes do not change, so the slots stay valid.
    packed.append(KeyOf(entry));
    entry.keyOffset = keyOffset;
    if (entry.type == StoredType::Text) {
      const size_t textOffset = packed.size();
      packed.append(bytes_, entry.textOffset, entry.textLength);
      entry.textOffset = textOffset;
      entry.textRoom = entry.textLength;
    }
  }
  bytes_ = std::move(packed);
  abandoned_ = 0;
}

void StoreMirror::PutInt(std::string_view key, int32_t value) {
  Entry& entry = Claim(key);
  // Turning a text into a number gives up its room; the bytes wait for a later PlaceText to
  // trigger packing.
  if (entry.type == StoredType::Text) abandoned_ += entry.textRoom;
  entry.type = StoredType::Int;
  entry.number = value;
}

void StoreMirror::PutFloat(std::string_view key, float value) {
  Entry& entry = Claim(key);
  if (entry.type == StoredType::Text) abandoned_ += entry.textRoom;
  entry.type = StoredType::Float;
  entry.real = value;
}

void StoreMirror::PutText(std::string_view key, std::string_view text) {
  PlaceText(Claim(key), text);
}

void StoreMirror::Put(std::string_view key, const StoredValue& value) {
  if (const auto* number = std::get_if<int32_t>(&value)) {
    PutInt(key, *number);
  } else if (const auto* real = std::get_if<float>(&value)) {
    PutFloat(key, *real);
  } else {
    PutText(key, std::get<std::string>(value));
  }
}

const StoreMirror::Entry* StoreMirror::FindTyped(std::string_view key, StoredType type) const {
  const Entry* entry = FindEntry(key);
  // A missing key returns null silently; a wrong type also logs. Nothing is converted, so an int 3
  // read as a float yields the default.
  if (entry == nullptr || entry->type == type) return entry;
  Log::Warning("Settings key \"" + std::string(key) + "\" is stored as " +
               StoredTypeName(entry->type) + " but was read as " + StoredTypeName(type) +
               "; returning the default");
  return nullptr;
}

int32_t StoreMirror::GetInt(std::string_view key, int32_t defaultValue) const {
  const Entry* entry = FindTyped(key, StoredType::Int);
  return entry != nullptr ? entry->number : defaultValue;
}

float StoreMirror::GetFloat(std::string_view key, float defaultValue) const {
  const Entry* entry = FindTyped(key, StoredType::Float);
  return entry != nullptr ? entry->real : defaultValue;
}

std::string StoreMirror::GetString(std::string_view key, const std::string& defaultValue) const {
  const Entry* entry = FindTyped(key, StoredType::Text);
  if (entry == nullptr) return defaultValue;
  // Returns a copy, so later writes or packing cannot disturb it. A stored empty text comes back
  // empty, not as the default.
  return bytes_.substr(entry->textOffset, entry->textLength);
}

bool StoreMirror::HasKey(std::string_view key) const {
  // True for a key of any type, so a getter of another type may still return its default.
  return FindEntry(key) != nullptr;
}

std::optional<StoredType> StoreMirror::TypeOf(std::string_view key) const {
  const Entry* entry = FindEntry(key);
  if (entry == nullptr) return std::nullopt;
  return entry->type;
}

}  // namespace gw
