/*
 * Passes file operations on to the native file system, except those that the two switches refuse
 * with an error. Files it opens or creates come back wrapped, and the wrapper asks its owner's
 * `full` switch at each write, resize or reservation, so a disk can fill up under a file already
 * open.
 */
#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <utility>

#include "engine/platform/FileSystem.h"

namespace gw::test {

// The machine's files, with a disk that can be made full (every write, resize and reservation
// refused for want of space) or read-only (nothing opened for writing, nothing created).
class FakeFileSystem final : public FileSystem {
 public:
  // Atomic, so one thread can flip a switch while another is using files.
  std::atomic<bool> full{false};
  // Looked at by the calls on paths only: a file already open for writing stays writable after
  // this is set.
  std::atomic<bool> readOnly{false};

  OpenedFile Open(const std::filesystem::path& path, FileAccess access) override {
    if (access == FileAccess::ReadWrite && readOnly) return {nullptr, ReadOnlyError()};
    OpenedFile opened = FileSystem::Native().Open(path, access);
    // A failed open has no file to wrap and returns the native error unchanged.
    if (opened.file) opened.file = std::make_unique<FakeFile>(std::move(opened.file), *this);
    return opened;
  }
  // `full` is not consulted here, so creating a file can succeed on a full disk and the first
  // write then fails.
  OpenedFile Create(const std::filesystem::path& path) override {
    if (readOnly) return {nullptr, ReadOnlyError()};
    OpenedFile created = FileSystem::Native().Create(path);
    if (created.file) created.file = std::make_unique<FakeFile>(std::move(created.file), *this);
    return created;
  }
  FileError Remove(const std::filesystem::path& path) override {
    if (readOnly) return ReadOnlyError();
    return FileSystem::Native().Remove(path);
  }
  FileError SyncDirectory(const std::filesystem::path& directory) override {
    return FileSystem::Native().SyncDirectory(directory);
  }
  FileError CheckWritable(const std::filesystem::path& path) override {
    if (readOnly) return ReadOnlyError();
    return FileSystem::Native().CheckWritable(path);
  }

 private:
  static FileError NoSpace() { return {FileFault::NoSpace, "No space left on device"}; }
  static FileError ReadOnlyError() { return {FileFault::ReadOnly, "Read-only file system"}; }

  class FakeFile final : public File {
   public:
    // Takes over the real file but only refers to the owner, which must outlive each file it
    // handed out.
    FakeFile(std::unique_ptr<File> real, FakeFileSystem& owner)
        : real_(std::move(real)), owner_(owner) {}
    FileError ReadAt(uint64_t offset, char* out, size_t size) override {
      return real_->ReadAt(offset, out, size);
    }
    FileError WriteAt(uint64_t offset, const char* in, size_t size) override {
      if (owner_.full) return NoSpace();
      return real_->WriteAt(offset, in, size);
    }
    FileError Resize(uint64_t size) override {
      // Refused whatever the new size, even when shrinking.
      if (owner_.full) return NoSpace();
      return real_->Resize(size);
    }
    FileError Reserve(uint64_t size) override {
      if (owner_.full) return NoSpace();
      return real_->Reserve(size);
    }
    FileError Size(uint64_t& size) override { return real_->Size(size); }
    FileError Sync() override { return real_->Sync(); }

   private:
    std::unique_ptr<File> real_;
    FakeFileSystem& owner_;
  };
};

}  // namespace gw::test
