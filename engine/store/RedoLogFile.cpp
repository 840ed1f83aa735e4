#include "engine/store/RedoLogFile.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <random>
#include <utility>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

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

std::string SystemError(const char* what, int code) {
  return std::string(what) + ": " + std::generic_category().message(code);
}

#ifndef _WIN32

bool ReadFully(int fd, char* out, size_t size, off_t offset) {
  while (size > 0) {
    const ssize_t got = ::pread(fd, out, size, offset);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    out += got;
    size -= static_cast<size_t>(got);
    offset += got;
  }
  return true;
}

bool WriteFully(int fd, const char* in, size_t size, off_t offset) {
  while (size > 0) {
    const ssize_t put = ::pwrite(fd, in, size, offset);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      if (put == 0) errno = EIO;
      return false;
    }
    in += put;
    size -= static_cast<size_t>(put);
    offset += put;
  }
  return true;
}

RedoLogFile::OpenResult Unavailable(std::string problem) {
  return {nullptr, false, std::move(problem)};
}
RedoLogFile::OpenResult Unsound(std::string problem) {
  return {nullptr, true, std::move(problem)};
}

#endif

}  // namespace

RedoLogFile::RedoLogFile(int fd, uint64_t id, size_t capacity)
    : fd_(fd), id_(id), capacity_(capacity), ring_(capacity, '\0') {}

#ifndef _WIN32

RedoLogFile::OpenResult RedoLogFile::Open(const fs::path& path, size_t capacity) {
  int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0 && errno == ENOENT) {
    capacity = ClampCapacity(capacity);
    fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return Unavailable(SystemError("could not create it", errno));
    const auto size = static_cast<off_t>(kPageSize + capacity);
    // Reserving the blocks now means a later write cannot fail for want of space. A file system
    // that cannot reserve leaves the file sparse, which is still correct.
    if (::ftruncate(fd, size) != 0) {
      const int code = errno;
      ::close(fd);
      ::unlink(path.c_str());
      return Unavailable(SystemError("could not size it", code));
    }
    (void)::posix_fallocate(fd, 0, size);
    char header[kPageSize] = {};
    std::memcpy(header, kMagic, sizeof kMagic);
    PutU32(header + 8, kVersion);
    PutU32(header + 12, static_cast<uint32_t>(capacity));
    const uint64_t id = NewLogId();
    PutU64(header + 16, id);
    PutU64(header + 24, HeaderChecksum(header));
    if (!WriteFully(fd, header, sizeof header, 0)) {
      const int code = errno;
      ::close(fd);
      ::unlink(path.c_str());
      return Unavailable(SystemError("could not write its header", code));
    }
    return {std::unique_ptr<RedoLogFile>(new RedoLogFile(fd, id, capacity)), false, ""};
  }
  if (fd < 0) return Unavailable(SystemError("could not open it", errno));

  auto fail = [fd](OpenResult result) {
    ::close(fd);
    return result;
  };
  struct stat info {};
  if (::fstat(fd, &info) != 0) return fail(Unavailable(SystemError("could not read it", errno)));
  if (!S_ISREG(info.st_mode)) return fail(Unsound("it is not a regular file"));
  char header[kHeaderBytes];
  if (static_cast<size_t>(info.st_size) < kPageSize || !ReadFully(fd, header, sizeof header, 0)) {
    return fail(Unsound("it is shorter than its header"));
  }
  if (std::memcmp(header, kMagic, sizeof kMagic) != 0 || GetU32(header + 8) != kVersion ||
      GetU64(header + 24) != HeaderChecksum(header)) {
    return fail(Unsound("its header is not that of a redo log"));
  }
  const size_t fileCapacity = GetU32(header + 12);
  if (fileCapacity != ClampCapacity(fileCapacity) ||
      static_cast<uint64_t>(info.st_size) != kPageSize + fileCapacity) {
    return fail(Unsound("its size does not match its header"));
  }
  std::unique_ptr<RedoLogFile> log(new RedoLogFile(fd, GetU64(header + 16), fileCapacity));
  if (!ReadFully(fd, log->ring_.data(), fileCapacity, static_cast<off_t>(kPageSize))) {
    // The descriptor now belongs to `log`, which closes it.
    return Unavailable(SystemError("could not read its records", errno ? errno : EIO));
  }
  return {std::move(log), false, ""};
}

RedoLogFile::~RedoLogFile() {
  ::close(fd_);
}

Error RedoLogFile::WritePages(size_t from, size_t to) {
  from = from / kPageSize * kPageSize;
  to = std::min(capacity_, (to + kPageSize - 1) / kPageSize * kPageSize);
  if (!WriteFully(fd_, ring_.data() + from, to - from, static_cast<off_t>(kPageSize + from))) {
    return SystemError("could not write to the log", errno);
  }
  return std::nullopt;
}

#else

RedoLogFile::OpenResult RedoLogFile::Open(const fs::path&, size_t) {
  return {nullptr, false, "not available on this platform"};
}
RedoLogFile::~RedoLogFile() = default;
Error RedoLogFile::WritePages(size_t, size_t) {
  return "not available on this platform";
}

#endif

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
  return std::string_view(ring_.data() + offset, static_cast<size_t>(available));
}

RedoLogFile::Chain RedoLogFile::FindChain(uint32_t first) const {
  Chain chain;
  // Sequence numbers are unique within a log, so at most one place holds a whole record of
  // `first`; the cheap look at the number skips nearly every other place.
  std::optional<size_t> start;
  for (size_t offset = 0; offset + kRedoRecordHeaderSize <= capacity_;
       offset += kRedoRecordAlignment) {
    if (ClaimedSequence(ring_.data() + offset) != first) continue;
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

}  // namespace gw
