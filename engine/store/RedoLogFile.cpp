#include "engine/store/RedoLogFile.h"

#include <algorithm>
#include <chrono>
#include <new>
#include <random>
#include <utility>

#include "engine/store/StoreFileBytes.h"

namespace gw {
namespace {

namespace fs = std::filesystem;

constexpr char kMagic[8] = {'G', 'W', 'R', 'E', 'D', 'O', 'L', 'G'};
constexpr uint32_t kVersion = 1;
// magic | u32 version | u32 capacity | u64 id | u64 checksum of the bytes before it
constexpr size_t kHeaderBytes = 32;

uint64_t HeaderChecksum(const char* header) {
  return Fnv1a64(kFnvOffset, header, kHeaderBytes - 8);
}

size_t ClampCapacity(size_t capacity) {
  capacity = std::max(capacity, RedoLogFile::kMinCapacity);
  capacity = std::min(capacity, RedoLogFile::kMaxCapacity);
  return (capacity + RedoLogFile::kPageSize - 1) / RedoLogFile::kPageSize * RedoLogFile::kPageSize;
}

// A new id for every new log, so that records of an earlier log never pass for records of this
// one even where its bytes are left in the file.
uint64_t NewLogId() {
  std::random_device random;
  const uint64_t high = random();
  const uint64_t low = random();
  const auto now =
      static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  return ((high << 32) | low) ^ (now * 0x9e3779b97f4a7c15ull);
}

RedoLogFile::OpenResult Unavailable(std::string problem) {
  return {nullptr, false, std::move(problem), ""};
}
RedoLogFile::OpenResult Unsound(std::string problem) {
  return {nullptr, true, std::move(problem), ""};
}

}  // namespace

RedoLogFile::RedoLogFile(std::unique_ptr<File> file, uint64_t id, size_t capacity)
    : file_(std::move(file)),
      id_(id),
      capacity_(capacity),
      ring_(static_cast<char*>(std::calloc(capacity, 1))) {
  if (!ring_) throw std::bad_alloc();
}

RedoLogFile::~RedoLogFile() = default;

fs::path RedoLogFile::UnfinishedFileOf(const fs::path& path) {
  return fs::path(path.string() + ".new");
}

RedoLogFile::OpenResult RedoLogFile::Open(const fs::path& path, size_t capacity, FileSystem& files,
                                          uint32_t owner) {
  OpenedFile opened = files.Open(path, FileAccess::ReadWrite);
  if (opened.file) return OpenExisting(std::move(opened.file));
  if (opened.error.fault != FileFault::NotFound) {
    // A directory or a device in its place is nothing this store wrote.
    if (opened.error.fault == FileFault::Other) return Unsound(opened.error.message);
    return Unavailable(opened.error.message);
  }

  // The log is made whole under another name and then renamed into place: a crash while it is
  // being made leaves no half-made log that the next start would take for a damaged one.
  capacity = ClampCapacity(capacity);
  const fs::path building = UnfinishedFileOf(path);
  files.Remove(building);  // left by a crash while an earlier log was being made
  OpenedFile created = files.Create(building);
  if (!created.file) return Unavailable(created.error.message);
  File& file = *created.file;
  auto fail = [&](const std::string& what, const FileError& error) {
    created.file.reset();
    files.Remove(building);
    return Unavailable(what + " (" + error.message + ")");
  };
  const uint64_t size = kPageSize + capacity;
  if (FileError error = file.Resize(size)) return fail("could not size it", error);
  // Reserving the blocks now means a later write cannot fail for want of space. A file system
  // that cannot reserve leaves the file sparse, which is still correct; a full one would refuse
  // the records later, so the log is not made at all.
  if (FileError error = file.Reserve(size); error && error.fault != FileFault::Other) {
    return fail("could not reserve its space", error);
  }
  char header[kPageSize] = {};
  std::memcpy(header, kMagic, sizeof kMagic);
  PutU32(header + 8, kVersion);
  PutU32(header + 12, static_cast<uint32_t>(capacity));
  uint64_t id = NewLogId();
  if (owner != 0) id = (static_cast<uint64_t>(owner) << 32) | (id & 0xffffffffu);
  PutU64(header + 16, id);
  PutU64(header + 24, HeaderChecksum(header));
  if (FileError error = file.WriteAt(0, header, sizeof header)) {
    return fail("could not write its header", error);
  }
  if (FileError error = files.Rename(building, path)) return fail("could not name it", error);
  std::unique_ptr<RedoLogFile> log(new RedoLogFile(std::move(created.file), id, capacity));
  log->holdsRecords_ = false;
  return {std::move(log), false, "", ""};
}

RedoLogFile::OpenResult RedoLogFile::OpenForReading(const fs::path& path, FileSystem& files) {
  OpenedFile opened = files.Open(path, FileAccess::Read);
  if (!opened.file) {
    if (opened.error.fault == FileFault::Other) return Unsound(opened.error.message);
    return Unavailable(opened.error.message);
  }
  return OpenExisting(std::move(opened.file));
}

RedoLogFile::OpenResult RedoLogFile::OpenExisting(std::unique_ptr<File> file) {
  uint64_t size = 0;
  if (FileError error = file->Size(size)) return Unavailable(error.message);
  char header[kHeaderBytes];
  if (size < kPageSize || file->ReadAt(0, header, sizeof header)) {
    return Unsound("it is shorter than its header");
  }
  if (std::memcmp(header, kMagic, sizeof kMagic) != 0 || GetU32(header + 8) != kVersion ||
      GetU64(header + 24) != HeaderChecksum(header)) {
    return Unsound("its header is not that of a redo log");
  }
  const size_t fileCapacity = GetU32(header + 12);
  if (fileCapacity != ClampCapacity(fileCapacity)) {
    return Unsound("its header gives an impossible size");
  }
  // A file cut short or grown still holds its records where they were: the checksums tell the
  // sound ones, so a wrong size costs only what it cut off.
  std::string damage;
  const uint64_t expected = kPageSize + fileCapacity;
  if (size != expected) {
    damage = "its size (" + std::to_string(size) + " bytes) is not the " +
             std::to_string(expected) + " bytes its header gives";
  }
  const size_t readable = static_cast<size_t>(std::min<uint64_t>(size - kPageSize, fileCapacity));
  std::unique_ptr<RedoLogFile> log(
      new RedoLogFile(std::move(file), GetU64(header + 16), fileCapacity));
  if (FileError error = log->file_->ReadAt(kPageSize, log->ring_.get(), readable)) {
    return Unavailable("could not read its records (" + error.message + ")");
  }
  return {std::move(log), false, "", std::move(damage)};
}

Error RedoLogFile::WritePages(size_t from, size_t to) {
  from = from / kPageSize * kPageSize;
  to = std::min(capacity_, (to + kPageSize - 1) / kPageSize * kPageSize);
  if (FileError error = file_->WriteAt(kPageSize + from, ring_.get() + from, to - from)) {
    return error.message + " to the log";
  }
  return std::nullopt;
}

Error RedoLogFile::WriteOut(uint64_t from, uint64_t to) {
  if (to <= from) return std::nullopt;
  const size_t begin = static_cast<size_t>(from % capacity_);
  const uint64_t lapEnd = from - begin + capacity_;
  if (to <= lapEnd) return WritePages(begin, begin + static_cast<size_t>(to - from));
  if (Error problem = WritePages(begin, capacity_)) return problem;
  return WritePages(0, static_cast<size_t>(to - lapEnd));
}

std::string_view RedoLogFile::View(uint64_t position, uint64_t end) const {
  const size_t offset = static_cast<size_t>(position % capacity_);
  const uint64_t available = std::min<uint64_t>(end - position, capacity_ - offset);
  return std::string_view(ring_.get() + offset, static_cast<size_t>(available));
}

RedoLogFile::Chain RedoLogFile::FindChain(uint32_t first) const {
  Chain chain;
  if (!holdsRecords_) return chain;
  // Sequence numbers are unique within a log, so at most one place holds a whole record of
  // `first`; the cheap look at the number skips nearly every other place.
  std::optional<size_t> start;
  for (size_t offset = 0; offset + kRedoRecordHeaderSize <= capacity_;
       offset += kRedoRecordAlignment) {
    if (ClaimedSequence(ring_.get() + offset) != first) continue;
    size_t span = 0;
    if (DecodeRedoRecord(id_, View(offset, capacity_), first, span)) {
      start = offset;
      break;
    }
  }
  if (!start) return chain;
  chain.begin = chain.end = *start;
  const uint64_t limit = *start + capacity_;
  uint32_t expected = first;
  while (chain.end < limit) {
    size_t span = 0;
    auto record = DecodeRedoRecord(id_, View(chain.end, limit), expected, span);
    uint64_t at = chain.end;
    if (!record && chain.end % capacity_ != 0) {
      // The record may have started the next lap for want of room.
      at = chain.end - chain.end % capacity_ + capacity_;
      if (at < limit) record = DecodeRedoRecord(id_, View(at, limit), expected, span);
    }
    if (!record) break;
    chain.end = at + span;
    chain.records.push_back(std::move(*record));
    ++expected;
  }
  return chain;
}

bool RedoLogFile::HoldsRecordAfter(uint32_t last) const {
  if (!holdsRecords_) return false;
  for (size_t offset = 0; offset + kRedoRecordHeaderSize <= capacity_;
       offset += kRedoRecordAlignment) {
    if (ClaimedSequence(ring_.get() + offset) <= last) continue;
    size_t span = 0;
    if (DecodeRedoRecord(id_, View(offset, capacity_), std::nullopt, span)) return true;
  }
  return false;
}

}  // namespace gw
