// The settings store's open path on arbitrary file bytes. The input holds the bytes of
// "settings.db", "settings.db-wal", "settings.db-redo" and "settings.db.bak", split at the
// separator; an empty part leaves that file out. Whatever the files hold, the store must open
// (moving damaged files aside, restoring the backup or starting afresh), take a write, and give
// that write back when opened again.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

#include "engine/store/SqliteStore.h"
#include "engine/store/StoreFiles.h"
#include "fuzz/FuzzScratch.h"

namespace {

constexpr std::string_view kSeparator = "--GWFILE--";

void WriteFile(const std::filesystem::path& file, std::string_view bytes) {
  if (bytes.empty()) return;
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::filesystem::path dir = gw::FuzzScratch() / "store";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  gw::StoreFiles files(dir);

  std::string_view rest(reinterpret_cast<const char*>(data), size);
  std::filesystem::path targets[] = {files.main, gw::WalFileOf(files.main), files.redo,
                                     files.backup};
  for (const auto& target : targets) {
    auto [part, after] = gw::SplitAt(rest, kSeparator);
    WriteFile(target, part);
    rest = after;
  }

  gw::SqliteStoreOptions options;
  options.wait = std::chrono::milliseconds(2000);
  options.logCapacity = 64 * 1024;  // room enough for two writes, and quicker to lay out
  {
    std::unique_ptr<gw::SqliteStore> store = gw::SqliteStore::Open(dir, options);
    if (!store) __builtin_trap();  // a writable directory always gets a store
    (void)store->GetInt("coins", 0);
    (void)store->GetString("currentWeapon", "");
    (void)store->GetFloat("sensitivity", 1);
    store->SetInt("coins", store->GetInt("coins", 0) + 1);
    store->SetString("fuzzMark", "kept");
  }
  {
    std::unique_ptr<gw::SqliteStore> store = gw::SqliteStore::Open(dir, options);
    if (!store || store->GetString("fuzzMark", "") != "kept") __builtin_trap();  // a lost write
  }
  gw::DropLogLines();
  return 0;
}
