#include "app/LineReader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ext/stdio_filebuf.h>
#include <memory>
#include <string>
#include <thread>

namespace gw {
namespace {

// Standard input as the window's console sees it: a pipe whose far end someone else holds.
struct Pipe {
  Pipe() {
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    readEnd = fds[0];
    writeEnd = fds[1];
  }
  void Write(const std::string& text) const {
    EXPECT_EQ(write(writeEnd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
  }
  void CloseWriteEnd() {
    close(writeEnd);
    writeEnd = -1;
  }
  int readEnd = -1;
  int writeEnd = -1;
};

bool TakeWithin(LineReader& reader, std::string* line, bool* ended) {
  for (int i = 0; i < 2000; ++i) {
    if (reader.Take(line, ended) || *ended) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

TEST(LineReaderTest, HandsOverEachLineThenTheEnd) {
  Pipe pipe;
  __gnu_cxx::stdio_filebuf<char> buffer(pipe.readEnd, std::ios::in);
  std::istream in(&buffer);
  LineReader reader(in);
  pipe.Write("first\nsecond\n");
  pipe.CloseWriteEnd();

  std::string line;
  bool ended = false;
  ASSERT_TRUE(TakeWithin(reader, &line, &ended));
  EXPECT_EQ(line, "first");
  ASSERT_TRUE(TakeWithin(reader, &line, &ended));
  EXPECT_EQ(line, "second");
  ASSERT_TRUE(TakeWithin(reader, &line, &ended));
  EXPECT_TRUE(ended);
}

// The window's run ends (a quit) while the reading thread still waits for a line; when input
// then goes on or ends, that thread must touch nothing the reader owned.
TEST(LineReaderTest, AReadThatOutlivesItsReaderTouchesNothingOfIt) {
  Pipe pipe;
  auto buffer = std::make_unique<__gnu_cxx::stdio_filebuf<char>>(pipe.readEnd, std::ios::in);
  static std::istream* in = nullptr;  // outlives the thread, as standard input does
  in = new std::istream(buffer.release());
  auto reader = std::make_unique<LineReader>(*in);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));  // the thread is blocked reading
  reader.reset();
  pipe.Write("late line\n");
  pipe.CloseWriteEnd();
  std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the thread stores and ends
}

}  // namespace
}  // namespace gw
