/*
 * Puts the file interface on POSIX calls, and on Windows on a reduced set that opens and creates
 * nothing. On POSIX the file system object keeps no state: opening or creating yields a file
 * object that owns one descriptor until it is destroyed. Failures come back as values, with errno
 * sorted into the few faults a caller acts on and the system's text kept for the message. Later
 * calls can overwrite errno, so it is read right after the call that failed.
 */
#include <cerrno>
#include <cstdio>
#include <system_error>
#include <utility>

#include "engine/platform/FileSystem.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace gw {
namespace {

namespace fs = std::filesystem;

#ifndef _WIN32

// Sorts errno codes by what the caller can do about them: a used-up quota or a file over the size
// limit counts as no space, just like a full disk. Codes not listed, EIO among them, become Other.
FileFault FaultOf(int code) {
  switch (code) {
    case ENOENT:
      return FileFault::NotFound;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return FileFault::NoSpace;
    case EROFS:
      return FileFault::ReadOnly;
    case EACCES:
    case EPERM:
      return FileFault::Denied;
    default:
      return FileFault::Other;
  }
}

FileError SystemError(const char* what, int code) {
  return {FaultOf(code), std::string(what) + ": " + std::generic_category().message(code)};
}

class NativeFile final : public File {
 public:
  // Takes over an open descriptor and closes it when destroyed; copying is deleted because two
  // owners would close the same number twice.
  explicit NativeFile(int fd) : fd_(fd) {}
  ~NativeFile() override { ::close(fd_); }
  NativeFile(const NativeFile&) = delete;
  NativeFile& operator=(const NativeFile&) = delete;

  FileError ReadAt(uint64_t offset, char* out, size_t size) override {
    // pread may return fewer bytes than asked, so the loop moves on by what arrived: 100 asked and
    // 60 got leaves 40 at offset + 60. On failure `out` may already be partly filled.
    while (size > 0) {
      const ssize_t got = ::pread(fd_, out, size, static_cast<off_t>(offset));
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) return SystemError("could not read", errno);
      if (got == 0) return {FileFault::Other, "could not read: the file ends early"};
      out += got;
      size -= static_cast<size_t>(got);
      offset += static_cast<uint64_t>(got);
    }
    return {};
  }

  FileError WriteAt(uint64_t offset, const char* in, size_t size) override {
    while (size > 0) {
      const ssize_t put = ::pwrite(fd_, in, size, static_cast<off_t>(offset));
      if (put < 0 && errno == EINTR) continue;
      if (put < 0) return SystemError("could not write", errno);
      // A result of zero sets no errno, so EIO is given instead; without this exit the loop could
      // spin forever.
      if (put == 0) return SystemError("could not write", EIO);
      in += put;
      size -= static_cast<size_t>(put);
      offset += static_cast<uint64_t>(put);
    }
    return {};
  }

  FileError Resize(uint64_t size) override {
    if (::ftruncate(fd_, static_cast<off_t>(size)) != 0)
      return SystemError("could not size", errno);
    return {};
  }

  FileError Reserve(uint64_t size) override {
    // posix_fallocate reports through its result, not errno.
    const int code = ::posix_fallocate(fd_, 0, static_cast<off_t>(size));
    if (code == 0) return {};
    if (code == EINVAL || code == EOPNOTSUPP) return {FileFault::Other, "cannot reserve space"};
    return SystemError("could not reserve space", code);
  }

  FileError Size(uint64_t& size) override {
    struct stat info {};
    if (::fstat(fd_, &info) != 0) return SystemError("could not read the size", errno);
    size = static_cast<uint64_t>(info.st_size);
    return {};
  }

  FileError Sync() override {
    if (::fsync(fd_) != 0) return SystemError("could not sync", errno);
    return {};
  }

 private:
  int fd_;
};

class NativeFileSystem final : public FileSystem {
 public:
  OpenedFile Open(const fs::path& path, FileAccess access) override {
    const int flags = (access == FileAccess::Read ? O_RDONLY : O_RDWR) | O_CLOEXEC;
    const int fd = ::open(path.c_str(), flags);
    if (fd < 0) return {nullptr, SystemError("could not open it", errno)};
    // Opening a directory for reading succeeds, so the type is checked on the descriptor itself;
    // asking by path beforehand would leave a gap in which the name could come to mean something
    // else.
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
      ::close(fd);
      return {nullptr, {FileFault::Other, "it is not a regular file"}};
    }
    return {std::make_unique<NativeFile>(fd), {}};
  }

  OpenedFile Create(const fs::path& path) override {
    // O_EXCL makes the existence check and the creation one step, so a file already there is
    // neither opened nor changed; the umask may still narrow 0644.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return {nullptr, SystemError("could not create it", errno)};
    return {std::make_unique<NativeFile>(fd), {}};
  }

  FileError Remove(const fs::path& path) override {
    // A file already gone counts as removed, so removing the same path twice succeeds.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT)
      return SystemError("could not remove", errno);
    return {};
  }

  FileError Rename(const fs::path& from, const fs::path& to) override {
    if (::rename(from.c_str(), to.c_str()) != 0) return SystemError("could not rename", errno);
    return {};
  }

  FileError SyncDirectory(const fs::path& directory) override {
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return SystemError("could not open the directory", errno);
    const int result = ::fsync(fd);
    // Saved before close, which may overwrite errno.
    const int code = errno;
    ::close(fd);
    if (result != 0) return SystemError("could not sync the directory", code);
    return {};
  }

  FileError CheckWritable(const fs::path& path) override {
    // The effective ids decide, as they do for the writes themselves.
    if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) {
      return SystemError("cannot write it", errno);
    }
    return {};
  }
};

#else

// Windows is a target on paper only; the store runs without its files there.
class NativeFileSystem final : public FileSystem {
 public:
  OpenedFile Open(const fs::path&, FileAccess) override { return {nullptr, Unsupported()}; }
  OpenedFile Create(const fs::path&) override { return {nullptr, Unsupported()}; }
  FileError Remove(const fs::path& path) override {
    std::error_code ec;
    fs::remove(path, ec);
    return {};
  }
  FileError Rename(const fs::path& from, const fs::path& to) override {
    std::error_code ec;
    fs::rename(from, to, ec);
    if (ec) return {FileFault::Other, "could not rename: " + ec.message()};
    return {};
  }
  // Windows makes renames durable on its own and has no directory handle to sync.
  FileError SyncDirectory(const fs::path&) override { return {}; }
  FileError CheckWritable(const fs::path&) override { return {}; }

 private:
  static FileError Unsupported() { return {FileFault::Other, "not available on this platform"}; }
};

#endif

}  // namespace

FileSystem& FileSystem::Native() {
  // Built on the first call and shared by all callers, who must not delete it.
  static NativeFileSystem native;
  return native;
}

std::string FileModeText(const fs::path& path) {
  std::error_code ec;
  const fs::perms perms = fs::status(path, ec).permissions();
  // A missing file has unknown permissions, which would otherwise come out of the mask below as
  // 7777.
  if (ec || perms == fs::perms::unknown) return "";
  char text[8];
  std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(perms) & 07777u);
  return text;
}

}  // namespace gw
