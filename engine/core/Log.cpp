/*
 * Sends each line to a bounded backlog and to the registered sinks, with one process-wide mutex
 * guarding both lists. Write stores the line and copies the sinks under that lock, then calls them
 * after releasing it. LogCapture is itself such a sink, gathering lines under a mutex of its own,
 * and Drain empties the backlog without touching the sinks.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <utility>

namespace gw {
namespace {

struct LogState {
  std::vector<std::pair<int, Log::Sink>> sinks;
  std::vector<LogLine> pending;
  int nextId = 1;
};

LogState& State() {
  static LogState state;
  return state;
}

// Bounded so a long run without `log` reads cannot grow without limit.
constexpr size_t kMaxPending = 10000;

}  // namespace

std::mutex& Log::Mutex() {
  static std::mutex mutex;
  return mutex;
}

void Log::Info(std::string_view text) {
  Write(LogLevel::Info, text);
}
void Log::Warning(std::string_view text) {
  Write(LogLevel::Warning, text);
}
void Log::Error(std::string_view text) {
  Write(LogLevel::Error, text);
}

void Log::Write(LogLevel level, std::string_view text) {
  LogLine line{level, std::string(text)};
  std::vector<Sink> sinks;
  {
    std::lock_guard lock(Mutex());
    auto& state = State();
    // At the limit the oldest line makes room for the new one.
    if (state.pending.size() >= kMaxPending) state.pending.erase(state.pending.begin());
    state.pending.push_back(line);
    // Copied so that a sink may add or remove sinks without disturbing the loop that calls them.
    for (auto& [id, sink] : state.sinks) sinks.push_back(sink);
  }
  // Sinks run outside the lock so that a sink may itself read the log.
  for (auto& sink : sinks) sink(line);
}

int Log::AddSink(Sink sink) {
  std::lock_guard lock(Mutex());
  auto& state = State();
  // Ids count up and are not reused, so removing an id twice cannot hit a later sink.
  int id = state.nextId++;
  state.sinks.emplace_back(id, std::move(sink));
  return id;
}

void Log::RemoveSink(int id) {
  std::lock_guard lock(Mutex());
  auto& sinks = State().sinks;
  sinks.erase(std::remove_if(sinks.begin(), sinks.end(), [id](auto& s) { return s.first == id; }),
              sinks.end());
}

std::vector<LogLine> Log::Drain() {
  std::lock_guard lock(Mutex());
  return std::exchange(State().pending, {});
}

// sinkId_ is declared last, so the mutex and the list exist before the sink can receive a line.
LogCapture::LogCapture()
    : sinkId_(Log::AddSink([this](const LogLine& line) {
        std::lock_guard lock(mutex_);
        lines_.push_back(line);
      })) {}

LogCapture::~LogCapture() {
  Log::RemoveSink(sinkId_);
}

std::vector<LogLine> LogCapture::Lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

std::vector<std::string> LogCapture::Texts() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> texts;
  for (auto& line : lines_) texts.push_back(line.text);
  return texts;
}

bool LogCapture::Contains(std::string_view text) const {
  return Count(text) > 0;
}

// Compares whole texts, not parts: "load" does not count "load failed".
int LogCapture::Count(std::string_view text) const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(
      std::count_if(lines_.begin(), lines_.end(), [&](auto& l) { return l.text == text; }));
}

void LogCapture::Clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
}

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  // Reached only by a value outside the enumerators.
  return "info";
}

}  // namespace gw
