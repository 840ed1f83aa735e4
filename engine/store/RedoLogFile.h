#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Error.h"
#include "engine/platform/FileSystem.h"
#include "engine/store/RedoRecord.h"

namespace gw {

// The settings store's redo log: a ring of records in a file of fixed size beside the database.
// A write of the game is one record copied into the ring and written to the file with one
// system call; from then on it is in the operating system's hands and survives a crash of the
// game, without the game's thread ever waiting for the database. A thread of the store applies
// the records to the database later (SqliteRedoApplier).
//
// The file is a header page (magic, version, capacity, a random id) followed by `Capacity()`
// bytes of records. Positions are logical byte counts that only grow; a position's place in the
// file is its remainder by the capacity, and a record that does not fit before the end of the
// ring starts the next lap, leaving zeros behind it. The whole ring is kept in memory: records
// are encoded there and the file is written in whole pages from it, so that writing a record
// never has the system read a page first.
//
// Used by one writing thread; `View` may be called by another thread for positions that the
// writer has finished with.
class RedoLogFile {
 public:
  static constexpr size_t kPageSize = 4096;
  static constexpr size_t kMinCapacity = 2 * kPageSize;
  static constexpr size_t kMaxCapacity = 64u << 20;

  struct OpenResult {
    std::unique_ptr<RedoLogFile> log;
    bool unsound = false;  // the file is there but is not a redo log of this store
    std::string problem;   // why `log` is empty
    // Set when the log was read although its file is damaged (its size disagrees with its
    // header): its sound records count, but it must not be written on.
    std::string damage;
  };
  // Opens the log at `path`, or creates an empty one holding `capacity` bytes of records (rounded
  // up to whole pages, within the bounds above). An existing log keeps its own capacity.
  // A new log's id carries `owner`, the identity of the store it belongs to, in its high 32 bits
  // (random when `owner` is 0).
  static OpenResult Open(const std::filesystem::path& path, size_t capacity, FileSystem& files,
                         uint32_t owner = 0);
  // Where a new log is made before it is renamed to `path`.
  static std::filesystem::path UnfinishedFileOf(const std::filesystem::path& path);
  // Opens an existing log only to read its records; appending to it fails.
  static OpenResult OpenForReading(const std::filesystem::path& path, FileSystem& files);
  ~RedoLogFile();
  RedoLogFile(const RedoLogFile&) = delete;
  RedoLogFile& operator=(const RedoLogFile&) = delete;

  uint64_t Id() const { return id_; }
  // The identity of the store the log was made for.
  uint32_t Owner() const { return static_cast<uint32_t>(id_ >> 32); }
  size_t Capacity() const { return capacity_; }

  // The unbroken run of records numbered `first`, `first + 1`, ... found in the ring, with the
  // positions where it begins and ends (both 0 when there is none).
  struct Chain {
    std::vector<RedoRecord> records;
    uint64_t begin = 0;
    uint64_t end = 0;
  };
  Chain FindChain(uint32_t first) const;

  // Whether the ring holds a whole record numbered above `last`. After the chain that ends at
  // `last` there is none unless a damaged record cut the chain short.
  bool HoldsRecordAfter(uint32_t last) const;

  // Where a record of `span` bytes that follows `position` starts.
  uint64_t PlaceOf(uint64_t position, size_t span) const {
    const uint64_t offset = position % capacity_;
    return offset + span <= capacity_ ? position : position - offset + capacity_;
  }

  // Writes a record of `span` bytes after `position`: `encode(out)` fills it in the ring, and the
  // pages it touches go to the file. Returns the position after the record, or the error with
  // which the file refused it (the record then does not count and its place is reused).
  template <typename Encode>
  std::optional<uint64_t> Append(uint64_t position, size_t span, Encode&& encode,
                                 std::string& error) {
    if (span > capacity_) {
      error = "the record is larger than the log";
      return std::nullopt;
    }
    const uint64_t start = PlaceOf(position, span);
    if (start != position) std::memset(At(position), 0, static_cast<size_t>(start - position));
    encode(At(start));
    holdsRecords_ = true;
    if (Error problem = WriteOut(position, start + span)) {
      error = std::move(*problem);
      return std::nullopt;
    }
    return start + span;
  }

  // The bytes from `position` to the end of its lap or to `end`, whichever comes first.
  std::string_view View(uint64_t position, uint64_t end) const;

 private:
  RedoLogFile(std::unique_ptr<File> file, uint64_t id, size_t capacity);
  static OpenResult OpenExisting(std::unique_ptr<File> file);
  char* At(uint64_t position) { return ring_.get() + position % capacity_; }
  // Writes the pages holding the bytes from `from` to `to` (at most one lap apart).
  Error WriteOut(uint64_t from, uint64_t to);
  Error WritePages(size_t from, size_t to);

  std::unique_ptr<File> file_;
  uint64_t id_;
  size_t capacity_;
  struct FreeRing {
    void operator()(char* ring) const { std::free(ring); }
  };
  // Zeroed by the allocator: a large block comes as untouched pages, so a new log costs no pass
  // over its megabyte.
  std::unique_ptr<char, FreeRing> ring_;
  // False for a log made new, until its first record: there is nothing in it to look for.
  bool holdsRecords_ = true;
};

}  // namespace gw
