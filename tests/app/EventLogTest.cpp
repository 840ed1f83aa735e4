// The event log: what a run did, frame by frame. The bot's run of tools/play must write the same
// log for the same seed in every build and with or without a window; its hash is committed here.
// A change that alters what the game does changes the hash: update kBotRunHash on purpose, and
// say so in the commit message.

#include "app/EventLog.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/store/MemoryStore.h"
#include "tests/app/ChildProcess.h"
#include "tests/engine/platform/desktop/TestDisplay.h"

namespace gw {
namespace {

namespace fs = std::filesystem;

const std::string kRunner = GW_RUNNER_PATH;
constexpr uint64_t kBotSeed = 7;
constexpr const char* kBotRunHash = "c6326a64b64e15ce";

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// FNV-1a, 64 bits, as 16 hex digits: the same on every machine and library.
std::string Fnv1a(const std::string& bytes) {
  uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : bytes) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

class EventLogRun : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("gravewick-event-log-test-" + std::to_string(getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    std::error_code ignored;
    if (!HasFailure()) fs::remove_all(dir, ignored);
  }

  // The bot's run with the event log; the log's text.
  std::string RunBot(const std::vector<std::string>& extra) {
    fs::path log = dir / "events.log";
    std::vector<std::string> args{
        kRunner, "--memory-store", "--seed", std::to_string(kBotSeed), "--event-log", log.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    test::ChildProcess child(args, (dir / "stderr").string());
    EXPECT_TRUE(child.started());
    child.CloseInput();
    child.ReadRemainingLines();
    EXPECT_EQ(child.Wait(), 0) << child.Errors();
    return ReadFile(log);
  }

  fs::path dir;
};

TEST_F(EventLogRun, TheBotRunLogsWhatHappenedWithTheCommittedHash) {
  std::string log = RunBot({"--headless"});
  for (const char* event : {"1 scene Splash\n", " scene MainMenu\n", " scene QuickMatch\n",
                            " scene Story\n", " scene TDM\n", " spawn Zombie", " death Zombie",
                            " panel win\n", " store coins int ", " store totalKills int 1\n"})
    EXPECT_NE(log.find(event), std::string::npos) << "no \"" << event << "\" in\n" << log;
  EXPECT_EQ(Fnv1a(log), kBotRunHash) << "the bot's run changed; if on purpose, commit the new hash";
}

TEST_F(EventLogRun, TheSameSeedGivesTheSameLogTwice) {
  EXPECT_EQ(RunBot({"--headless"}), RunBot({"--headless"}));
}

// Named for the window tests: the GL driver keeps allocations of its own to the end.
class WindowEventLogRun : public EventLogRun {};

TEST_F(WindowEventLogRun, TheBotRunInAWindowLogsTheSameAsHeadless) {
  const test::EnvironmentList* display = test::TestDisplay::Get();
  if (!display) GTEST_SKIP() << "neither SDL's offscreen driver nor Xvfb gives a window here";
  test::ScopedEnvironment environment(*display);
  EXPECT_EQ(Fnv1a(RunBot({})), kBotRunHash);
}

TEST(EventLoggingStore, NotesEveryWriteWithItsFrameAndPassesItOn) {
  fs::path file = fs::temp_directory_path() / ("gravewick-events-" + std::to_string(getpid()));
  MemoryStore inner;
  {
    EventLog log(file.string());
    ASSERT_TRUE(log.ok());
    EventLoggingStore store(inner, log);
    store.SetInt("coins", 120);
    store.SetFloat("vol", 0.5f);
    store.SetString("playerName", "Ada");
  }
  EXPECT_EQ(ReadFile(file),
            "0 store coins int 120\n0 store vol float 0.5\n"
            "0 store playerName text Ada\n");
  EXPECT_EQ(inner.GetInt("coins", 0), 120);
  EXPECT_EQ(inner.GetString("playerName", ""), "Ada");
  fs::remove(file);
}

}  // namespace
}  // namespace gw
