#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace gw {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

// The one log of the process. Some lines are part of the game's behaviour, so tests capture them.
// Thread-safe: background services (the settings store's applier, ad callbacks) may log.
class Log {
 public:
  using Sink = std::function<void(const LogLine&)>;

  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  // Adds a sink and returns its id; every line goes to every sink, in the order they were added.
  static int AddSink(Sink sink);
  static void RemoveSink(int id);

  // Lines kept since the last Drain (the console's `log` verb reads them).
  static std::vector<LogLine> Drain();

 private:
  static std::mutex& Mutex();
};

// Collects every line written while it is alive.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<LogLine> Lines() const;
  std::vector<std::string> Texts() const;
  bool Contains(std::string_view text) const;
  int Count(std::string_view text) const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::vector<LogLine> lines_;
  int sinkId_;
};

const char* LogLevelName(LogLevel level);

}  // namespace gw
