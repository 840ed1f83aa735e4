/*
 * Makes a settings store refuse writes and checks what the console and the player are told. The
 * fixture writes one value to a normal store, reopens the store on a read-only fake disk and runs
 * an engine over it. The tests then write through the console or the store directly and step
 * frames. What follows is read back as console answers, as notice objects in the scene and as
 * captured warnings.
 */
#include "app/SaveFailureNotice.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Console.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/store/SqliteStore.h"
#include "engine/ui/Text.h"
#include "tests/engine/RecordingPlatform.h"
#include "tests/engine/platform/FakeFileSystem.h"
#include "tests/engine/store/StoreTestDir.h"

namespace gw {
namespace {

// A run whose settings store sits on a medium that takes no writes.
class SaveFailureNoticeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The temporary store closes at the end of this statement, leaving coins = 7 on disk for the
    // read-only store to find.
    SqliteStore::Open(dir.Path())->SetInt("coins", 7);
    // Set before the store is opened, so the medium refuses writes from the start.
    disk.readOnly = true;
    SqliteStoreOptions options;
    options.fileSystem = &disk;
    store = SqliteStore::Open(dir.Path(), options);
    ASSERT_NE(store, nullptr);
    engine = std::make_unique<Engine>(EngineConfig{&platform, store.get(), 1});
    engine->RegisterScene("Menu", [](Scene&) -> Error { return std::nullopt; });
    engine->LoadScene("Menu");
    // Enters the menu before the hook is attached, so the tests start in a running scene.
    engine->Step();
    hook.emplace(*engine, *store);
    console.emplace(*engine);
    // Last, so that warnings from the set-up are not counted by the tests.
    log.Clear();
  }

  std::vector<std::string> Warnings() const {
    std::vector<std::string> texts;
    for (const auto& line : log.Lines()) {
      if (line.level == LogLevel::Warning) texts.push_back(line.text);
    }
    return texts;
  }
  // Counts live objects of that name through the console, so it sees what a script would see.
  size_t Notices() {
    return Json::parse(console->Execute("objects SaveFailureNotice"))["value"].size();
  }

  // Members are destroyed in reverse order: console and hook before the engine, the engine before
  // the store it points to, and the store before its disk and folder.
  test::StoreTestDir dir;
  test::FakeFileSystem disk;
  test::RecordingPlatform platform;
  std::unique_ptr<SqliteStore> store;
  std::unique_ptr<Engine> engine;
  std::optional<SaveFailureNoticeHook> hook;
  std::optional<Console> console;
  LogCapture log;
};

TEST_F(SaveFailureNoticeTest, TheConsoleAnswersThatARefusedWriteWasNotKept) {
  const Json answer = Json::parse(console->Execute("pref set coins int 9"));
  EXPECT_FALSE(answer["ok"].get<bool>());
  EXPECT_EQ(answer.value("error", "")
                .rfind("the settings store did not keep key 'coins': "
                       "the store is read-only",
                       0),
            0u)
      << answer.dump();
  // The old 7 must still be read; a 9 would mean the store showed a value it had not kept.
  EXPECT_EQ(console->Execute("pref get coins int"), R"({"ok":true,"value":7})");
}

TEST_F(SaveFailureNoticeTest, ThePlayerIsToldOnceThatProgressCannotBeSaved) {
  // Two refusals within one frame must lead to one notice and one warning.
  store->SetInt("coins", 8);
  store->SetInt("coins", 9);
  EXPECT_EQ(Notices(), 0u) << "the notice joins between frames";
  engine->Step();
  ASSERT_EQ(Notices(), 1u);
  const auto text = Json::parse(console->Execute("text SaveFailureNotice/Band/Message"));
  EXPECT_EQ(text["value"], "Progress cannot be saved");
  ASSERT_EQ(Warnings().size(), 1u);
  EXPECT_EQ(Warnings()[0].rfind("Progress cannot be saved: the store is read-only", 0), 0u)
      << Warnings()[0];

  // It stays over a scene load, goes after a few seconds even with time stopped, and a later
  // refusal does not bring it back.
  engine->clock().SetTimeScale(0);
  engine->LoadScene("Menu");
  engine->Step();
  EXPECT_EQ(Notices(), 1u);
  // At 60 frames a second this is the whole showing time plus two frames to spare. The time scale
  // is 0, so the notice has to count real time.
  engine->StepFrames(static_cast<int>(SaveFailureNotice::kShownSeconds * 60) + 2);
  EXPECT_EQ(Notices(), 0u);
  store->SetInt("coins", 10);
  engine->Step();
  EXPECT_EQ(Notices(), 0u);
  EXPECT_EQ(Warnings().size(), 1u);
}

}  // namespace
}  // namespace gw
