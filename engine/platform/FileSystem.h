#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace gw {

// Why a file operation failed, in the terms a caller decides on: a full disk and a read-only
// medium are not damage, and a missing file may simply be new.
enum class FileFault { None, NotFound, NoSpace, ReadOnly, Denied, Other };

struct FileError {
  FileFault fault = FileFault::None;
  std::string message;  // "could not write: No space left on device"

  explicit operator bool() const { return fault != FileFault::None; }
};

// An open file for positioned reads and writes. Each call either does all it was asked or fails.
class File {
 public:
  virtual ~File() = default;

  virtual FileError ReadAt(uint64_t offset, char* out, size_t size) = 0;
  virtual FileError WriteAt(uint64_t offset, const char* in, size_t size) = 0;
  // Sets the size; new bytes read as zeros.
  virtual FileError Resize(uint64_t size) = 0;
  // Reserves the blocks of the first `size` bytes, so that writes there cannot fail for want of
  // space. A file system that cannot reserve answers Other; the file stays as it was.
  virtual FileError Reserve(uint64_t size) = 0;
  virtual FileError Size(uint64_t& size) = 0;
  virtual FileError Sync() = 0;
};

enum class FileAccess { Read, ReadWrite };

struct OpenedFile {
  std::unique_ptr<File> file;
  FileError error;  // why `file` is empty
};

// The files of the machine, for the engine's own files (the settings store). Tests put fakes in
// its place: a disk that fills up, a medium that refuses writes.
class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // The operating system's files.
  static FileSystem& Native();

  // Opens an existing regular file; anything else (a directory, a device) answers Other.
  virtual OpenedFile Open(const std::filesystem::path& path, FileAccess access) = 0;
  // Creates a new file, readable and writable by its owner; fails when the name is taken.
  virtual OpenedFile Create(const std::filesystem::path& path) = 0;
  virtual FileError Remove(const std::filesystem::path& path) = 0;
  // Makes the entries of a directory (a file created, renamed or removed there) durable.
  virtual FileError SyncDirectory(const std::filesystem::path& directory) = 0;
  // Whether this process may write the file, or make and rename files in the directory (ReadOnly
  // or Denied when not). Asks without opening: closing a descriptor of a file would drop the
  // process's locks on it.
  virtual FileError CheckWritable(const std::filesystem::path& path) = 0;
};

// "0444", for messages about permissions; empty when the mode cannot be read.
std::string FileModeText(const std::filesystem::path& path);

}  // namespace gw
