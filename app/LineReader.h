#pragma once

#include <deque>
#include <istream>
#include <memory>
#include <mutex>
#include <string>

namespace gw {

// Lines of an input stream, read on a thread of their own so that a window stays alive while
// nobody types. A blocked read cannot be interrupted, so the reader's thread is left to end on
// its own when the reader goes: it shares the lines it collects with the reader and keeps them
// alive itself. The stream must outlive the thread (standard input does).
class LineReader {
 public:
  explicit LineReader(std::istream& in);
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  // The next line if one is there; `ended` once input is over and every line was taken.
  bool Take(std::string* line, bool* ended);

 private:
  struct Lines {
    std::mutex mutex;
    std::deque<std::string> lines;
    bool done = false;
  };
  static void Read(std::istream& in, Lines& shared);

  std::shared_ptr<Lines> shared_;
};

}  // namespace gw
