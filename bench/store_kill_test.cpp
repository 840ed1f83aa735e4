// bench/store_kill_test [--kills N] [--torn-tail] [--seed S] [--dir DIR]
//
// Kills a writer of the settings store with SIGKILL at random moments and checks after each kill
// that nothing acknowledged was lost and nothing was made up. The writer does read-modify-write
// changes through the game's store interface (coins and a rotating set of keys of all three types)
// and says on a pipe which write it is about to make and which one returned. Some kills come
// within the first milliseconds, while the writer opens the store and recovers the previous
// kill's files; one round in eight starts from an empty directory, and most of those kill the
// writer while it makes the brand-new store. A fresh process then opens the store, reads every key,
// closes it, and runs SQLite's integrity check on the file.
//
// With --torn-tail, each kill is followed by truncating the -wal and the -redo file at a random
// byte and garbling the bytes before the cut, as a torn write at power loss would leave them: no
// integrity failure, nothing invented, and nothing lost that the database file itself held.
//
// Ends with one line "N kills, C corrupt, L lost, I invented"; exit status 1 unless all are 0.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/SqliteStore.h"
#include "engine/store/StoreFiles.h"

namespace fs = std::filesystem;

namespace {

constexpr int kKeysPerType = 4;

struct StoredKey {
  std::string name;
  char type;  // 'i', 'f', 't'
};

const std::vector<StoredKey>& Keys() {
  static const std::vector<StoredKey> keys = [] {
    std::vector<StoredKey> all{{"coins", 'i'}};
    for (int j = 0; j < kKeysPerType; ++j) {
      all.push_back({"killtest_int_" + std::to_string(j), 'i'});
      all.push_back({"killtest_float_" + std::to_string(j), 'f'});
      all.push_back({"killtest_text_" + std::to_string(j), 't'});
    }
    return all;
  }();
  return keys;
}

std::string FloatText(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
  return text;
}

// The key's value as "type value", or nothing when it is not stored.
std::optional<std::string> Describe(const gw::SettingsStore& store, const StoredKey& key) {
  auto type = store.TypeOf(key.name);
  if (!type) return std::nullopt;
  switch (*type) {
    case gw::StoredType::Int:
      return "int " + std::to_string(store.GetInt(key.name, 0));
    case gw::StoredType::Float:
      return "float " + FloatText(store.GetFloat(key.name, 0));
    case gw::StoredType::Text:
      return "text " + store.GetString(key.name, "");
  }
  return std::nullopt;
}

void WriteAll(int fd, const std::string& text) {
  const char* p = text.data();
  size_t left = text.size();
  while (left > 0) {
    ssize_t n = write(fd, p, left);
    if (n <= 0) _exit(3);
    p += n;
    left -= static_cast<size_t>(n);
  }
}

// The writer: runs until killed. Each line on `fd` is "I KEY TYPE VALUE" before a write and
// "A KEY TYPE VALUE" once it returned; a line is one write(2), so a kill never splits one.
[[noreturn]] void Writer(const fs::path& dir, int fd, uint64_t seed) {
  std::unique_ptr<gw::SqliteStore> store = gw::SqliteStore::Open(dir);
  if (!store) _exit(4);
  std::mt19937_64 random(seed);
  for (uint64_t op = 0;; ++op) {
    const StoredKey& key = Keys()[random() % Keys().size()];
    std::string value;
    bool refused = false;
    switch (key.type) {
      case 'i': {
        int32_t step = key.name == "coins" ? 1 : static_cast<int32_t>(random() % 50) + 1;
        int32_t next = store->GetInt(key.name, 0) + step;
        value = "int " + std::to_string(next);
        WriteAll(fd, "I " + key.name + " " + value + "\n");
        refused = store->SetInt(key.name, next).has_value();
        break;
      }
      case 'f': {
        float next = store->GetFloat(key.name, 0) + 0.25f;
        value = "float " + FloatText(next);
        WriteAll(fd, "I " + key.name + " " + value + "\n");
        refused = store->SetFloat(key.name, next).has_value();
        break;
      }
      default: {
        value = "text s" + std::to_string(seed % 100000) + "-" + std::to_string(op);
        WriteAll(fd, "I " + key.name + " " + value + "\n");
        refused = store->SetString(key.name, value.substr(5)).has_value();
        break;
      }
    }
    // A refused write is not acknowledged: the game was told it was not kept.
    if (!refused) WriteAll(fd, "A " + key.name + " " + value + "\n");
  }
}

struct Observed {
  std::map<std::string, std::string> values;  // key -> "type value"
  bool integrityOk = false;
  std::string integrity;
  std::vector<std::string> warnings;
  std::set<std::string> strayKeys;  // rows in the file that the test never wrote
};

// The rows of a database file, read straight from it; nothing when it cannot be read.
std::optional<std::map<std::string, std::string>> ReadRows(const fs::path& file,
                                                           std::string* integrity) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return std::nullopt;
  }
  std::map<std::string, std::string> rows;
  sqlite3_stmt* statement = nullptr;
  bool ok = true;
  if (integrity) {
    *integrity = "";
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK) {
      while (sqlite3_step(statement) == SQLITE_ROW)
        *integrity += reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    } else {
      *integrity = sqlite3_errmsg(db);
    }
    sqlite3_finalize(statement);
  }
  if (sqlite3_prepare_v2(db, "SELECT key, type, value FROM settings", -1, &statement, nullptr) ==
      SQLITE_OK) {
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
      std::string key = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
      std::string type = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
      std::string value = type == "float"
                              ? FloatText(static_cast<float>(sqlite3_column_double(statement, 2)))
                              : reinterpret_cast<const char*>(sqlite3_column_text(statement, 2));
      rows[key] = type + " " + value;
    }
    ok = rc == SQLITE_DONE;
  } else {
    ok = false;
  }
  sqlite3_finalize(statement);
  sqlite3_close(db);
  if (!ok) return std::nullopt;
  return rows;
}

// The checker, in a process of its own: opens the store as the game would, reads every key, closes
// it, then checks the file. Writes its findings as lines on `fd`.
[[noreturn]] void Checker(const fs::path& dir, int fd) {
  std::string out;
  std::mutex outMutex;  // the store's thread logs too
  int sink = gw::Log::AddSink([&out, &outMutex](const gw::LogLine& line) {
    std::lock_guard lock(outMutex);
    if (line.level != gw::LogLevel::Info) out += "W " + line.text + "\n";
  });
  {
    std::unique_ptr<gw::SqliteStore> store = gw::SqliteStore::Open(dir);
    if (!store) {
      out += "W no store\n";
    } else {
      for (const StoredKey& key : Keys())
        if (auto value = Describe(*store, key)) out += "V " + key.name + " " + *value + "\n";
    }
  }
  gw::Log::RemoveSink(sink);
  std::string integrity;
  auto rows = ReadRows(gw::StoreFiles(dir).main, &integrity);
  out += "C " + (rows ? integrity : std::string("cannot read the file")) + "\n";
  if (rows) {
    std::set<std::string> known;
    for (const StoredKey& key : Keys()) known.insert(key.name);
    for (const auto& [key, value] : *rows)
      if (!known.count(key)) out += "X " + key + "\n";
  }
  WriteAll(fd, out);
  _exit(0);
}

std::string ReadAll(int fd) {
  std::string text;
  char buffer[65536];
  for (;;) {
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n > 0) {
      text.append(buffer, static_cast<size_t>(n));
    } else if (n == 0 || errno != EINTR) {
      return text;
    }
  }
}

Observed Check(const fs::path& dir) {
  int fds[2];
  if (pipe(fds) != 0) std::exit(5);
  pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    Checker(dir, fds[1]);
  }
  close(fds[1]);
  std::string text = ReadAll(fds[0]);
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  Observed seen;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.size() < 2) continue;
    std::string rest = line.substr(2);
    switch (line[0]) {
      case 'V': {
        size_t space = rest.find(' ');
        seen.values[rest.substr(0, space)] = rest.substr(space + 1);
        break;
      }
      case 'W':
        seen.warnings.push_back(rest);
        break;
      case 'C':
        seen.integrity = rest;
        seen.integrityOk = rest == "ok";
        break;
      case 'X':
        seen.strayKeys.insert(rest);
        break;
    }
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    seen.warnings.push_back("the checker ended abnormally (status " + std::to_string(status) + ")");
  return seen;
}

// Truncates `file` at a random byte and garbles up to 64 bytes before the cut.
void TearTail(const fs::path& file, std::mt19937_64& random) {
  std::error_code ec;
  auto size = fs::file_size(file, ec);
  if (ec || size == 0) return;
  uint64_t cut = random() % (size + 1);
  fs::resize_file(file, cut, ec);
  if (cut == 0) return;
  std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
  uint64_t garbled = std::min<uint64_t>(cut, 1 + random() % 64);
  f.seekp(static_cast<std::streamoff>(cut - garbled));
  for (uint64_t i = 0; i < garbled; ++i) f.put(static_cast<char>(random()));
}

// Removes the files that recoveries set aside; returns how many of them were the database itself
// rather than one of its logs.
int SetAsideDatabaseFiles(const fs::path& dir) {
  int databases = 0;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    std::string name = entry.path().filename().string();
    if (name.find(".corrupt-") == std::string::npos) continue;
    bool log = name.rfind("settings.db-", 0) == 0 || name.ends_with("-wal") ||
               name.ends_with("-shm") || name.ends_with("-redo");
    databases += !log;
    fs::remove(entry.path(), ec);
  }
  return databases;
}

struct Options {
  int kills = 300;
  bool tornTail = false;
  uint64_t seed = 18;
  fs::path dir;
  bool verbose = false;
};

struct Model {
  std::map<std::string, std::string> current;            // what the store holds, as last seen
  std::map<std::string, std::set<std::string>> history;  // every value ever about to be written
};

int Run(const Options& options) {
  fs::path dir = options.dir;
  bool ownDir = dir.empty();
  if (ownDir) {
    std::string pattern = (fs::temp_directory_path() / "gravewick-kill-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
      std::perror("store_kill_test: mkdtemp");
      return 2;
    }
    dir = pattern;
  }
  fs::create_directories(dir);
  std::mt19937_64 random(options.seed);
  Model model;
  int corrupt = 0, lost = 0, invented = 0;
  auto report = [&](int at, const std::string& what) {
    std::cerr << "kill " << at << ": " << what << "\n";
  };

  for (int round = 1; round <= options.kills; ++round) {
    // Some rounds start a brand-new store, as a player's first start does, and most of those
    // kill it while it is being made.
    const bool brandNew = round > 1 && random() % 8 == 0;
    if (brandNew) {
      std::error_code ec;
      for (const auto& entry : fs::directory_iterator(dir, ec)) fs::remove_all(entry.path(), ec);
      model.current.clear();
    }
    int fds[2];
    if (pipe(fds) != 0) return 2;
    uint64_t writerSeed = random();
    pid_t pid = fork();
    if (pid == 0) {
      close(fds[0]);
      Writer(dir, fds[1], writerSeed);
    }
    close(fds[1]);
    // A quarter of the kills land while the writer opens the store and recovers.
    const bool early = brandNew ? random() % 4 != 0 : random() % 4 == 0;
    int64_t delayUs = early ? static_cast<int64_t>(random() % 3000)
                            : 3000 + static_cast<int64_t>(random() % 120000);
    std::string text;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::microseconds(delayUs);
    char buffer[65536];
    for (;;) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                      deadline - std::chrono::steady_clock::now())
                      .count();
      if (left <= 0) break;
      pollfd p{fds[0], POLLIN, 0};
      if (poll(&p, 1, static_cast<int>(left)) > 0) {
        ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n <= 0) break;
        text.append(buffer, static_cast<size_t>(n));
      }
    }
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    text += ReadAll(fds[0]);
    close(fds[0]);
    if (WIFEXITED(status))
      report(round, "the writer ended by itself, status " + std::to_string(WEXITSTATUS(status)));

    // What the writer said: the last acknowledged value of each key, and the one write that was
    // under way when the kill came.
    std::map<std::string, std::string> acked = model.current;
    std::optional<std::pair<std::string, std::string>> inFlight;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
      if (line.size() < 3) continue;
      std::string rest = line.substr(2);
      size_t space = rest.find(' ');
      std::string key = rest.substr(0, space), value = rest.substr(space + 1);
      if (line[0] == 'I') {
        model.history[key].insert(value);
        inFlight = {key, value};
      } else {
        acked[key] = value;
        inFlight.reset();
      }
    }

    std::map<std::string, std::string> inFile;
    if (options.tornTail) {
      // What the database file itself holds, before its logs are torn.
      fs::path copy = dir / "base-copy.db";
      std::error_code ec;
      // A writer killed before its brand-new store was in place left no database file.
      if (fs::copy_file(gw::StoreFiles(dir).main, copy, fs::copy_options::overwrite_existing, ec)) {
        if (auto rows = ReadRows(copy, nullptr)) inFile = *rows;
      }
      fs::remove(copy, ec);
      gw::StoreFiles files(dir);
      TearTail(gw::WalFileOf(files.main), random);
      TearTail(files.redo, random);
    }

    Observed seen = Check(dir);
    // After a plain kill any recovery is a fault: a crash is not damage. A torn log may be set
    // aside (its sound writes kept), but the database file itself must not be.
    bool recovered = SetAsideDatabaseFiles(dir) > 0;
    for (const std::string& warning : seen.warnings) {
      if (options.verbose) report(round, "warning: " + warning);
      bool failed = warning.find("no store") != std::string::npos ||
                    warning.find("abnormally") != std::string::npos;
      bool recovery = warning.find("unreadable") != std::string::npos ||
                      warning.find("moved") != std::string::npos;
      recovered = recovered || failed || (recovery && !options.tornTail);
    }
    if (!seen.integrityOk || recovered) {
      ++corrupt;
      report(round, "integrity \"" + seen.integrity + "\"" +
                        (seen.warnings.empty() ? "" : "; " + seen.warnings.front()));
    }
    for (const std::string& key : seen.strayKeys) {
      ++invented;
      report(round, "a key never written: " + key);
    }
    for (const StoredKey& stored : Keys()) {
      const std::string& key = stored.name;
      auto got = seen.values.find(key);
      const std::set<std::string>& written = model.history[key];
      if (got != seen.values.end()) {
        bool everWritten = written.count(got->second) > 0;
        if (!everWritten) {
          ++invented;
          report(round, key + " holds \"" + got->second + "\", never written");
          continue;
        }
      }
      if (options.tornTail) {
        // Only what the database file held must survive a torn log.
        auto base = inFile.find(key);
        if (base != inFile.end() && got == seen.values.end()) {
          ++lost;
          report(round, key + " lost (the file held \"" + base->second + "\")");
        }
        continue;
      }
      auto want = acked.find(key);
      bool inFlightHere = inFlight && inFlight->first == key;
      if (got == seen.values.end()) {
        if (want != acked.end()) {
          ++lost;
          report(round, key + " lost (acknowledged \"" + want->second + "\")");
        }
        continue;
      }
      bool matches = (want != acked.end() && got->second == want->second) ||
                     (inFlightHere && got->second == inFlight->second);
      if (!matches) {
        ++lost;
        report(round, key + " holds \"" + got->second + "\", acknowledged \"" +
                          (want == acked.end() ? std::string("nothing") : want->second) + "\"");
      }
    }
    model.current = seen.values;
  }
  std::cout << options.kills << " kills, " << corrupt << " corrupt, " << lost << " lost, "
            << invented << " invented" << std::endl;
  if (ownDir) fs::remove_all(dir);
  return corrupt + lost + invented == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    std::string option = argv[i];
    bool hasValue = i + 1 < argc;
    if (option == "--kills" && hasValue) {
      options.kills = std::atoi(argv[++i]);
    } else if (option == "--seed" && hasValue) {
      options.seed = std::strtoull(argv[++i], nullptr, 10);
    } else if (option == "--dir" && hasValue) {
      options.dir = argv[++i];
    } else if (option == "--torn-tail") {
      options.tornTail = true;
    } else if (option == "--verbose") {
      options.verbose = true;
    } else {
      std::cerr << "usage: store_kill_test [--kills N] [--torn-tail] [--seed S] [--dir DIR] "
                   "[--verbose]\n";
      return 2;
    }
  }
  if (options.kills < 1) {
    std::cerr << "store_kill_test: --kills needs a positive number\n";
    return 2;
  }
  return Run(options);
}
