/*
 * Moves lines from a blocking stream into a queue under a mutex; Take pops the front and never
 * waits for input.
 */
#include "app/LineReader.h"

#include <thread>

namespace gw {

LineReader::LineReader(std::istream& in) : shared_(std::make_shared<Lines>()) {
  std::thread([shared = shared_, &in] { Read(in, *shared); }).detach();
}

bool LineReader::Take(std::string* line, bool* ended) {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  *ended = shared_->lines.empty() && shared_->done;
  if (shared_->lines.empty()) return false;
  *line = std::move(shared_->lines.front());
  shared_->lines.pop_front();
  return true;
}

void LineReader::Read(std::istream& in, Lines& shared) {
  std::string line;
  // The read happens outside the lock, so a stream with nothing to give does not hold up Take.
  while (std::getline(in, line)) {
    std::lock_guard<std::mutex> lock(shared.mutex);
    shared.lines.push_back(line);
  }
  std::lock_guard<std::mutex> lock(shared.mutex);
  shared.done = true;
}

}  // namespace gw
