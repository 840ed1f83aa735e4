// End-to-end: the built runner, driven through its standard input and output as a script or a
// test harness drives it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "engine/data/Json.h"
#include "tests/app/ChildProcess.h"

namespace gw {
namespace {

namespace fs = std::filesystem;

// The path comes from a macro the build defines, so the tests drive exactly the binary that macro
// names.
const std::string kRunner = GW_RUNNER_PATH;
const std::string kFixtureAssets = std::string(GW_TEST_DATA_DIR) + "/app/assets";

// A fresh folder for one test's files, removed with it.
class ScratchDir {
 public:
  // The folder name joins the process id and a counter, as in gravewick-runner-test-4711-1, so
  // test processes running side by side, and two tests in one process, do not share a folder.
  ScratchDir() {
    static int counter = 0;
    path_ = fs::temp_directory_path() /
            ("gravewick-runner-test-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
    // Process ids are reused, so a run that died early may have left a folder of this very name.
    // Old files, a settings store above all, would change what a test sees.
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~ScratchDir() {
    // With an error code, a folder that cannot be deleted does not throw; an exception leaving a
    // destructor would end the whole test process.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

class RunnerProcessTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so each test gets a folder of its own. The
  // children are locals of the test body and are gone before this folder is removed.
  ScratchDir scratch;

  // Every run here is headless, whatever display the tests happen to have.
  std::unique_ptr<test::ChildProcess> Start(std::vector<std::string> options) {
    // The program path has to come first in the argument list, then --headless, then the test's
    // options. The vector is taken by value, so a test can pass the same options to two runs.
    options.insert(options.begin(), {kRunner, "--headless"});
    // Children of one test share this stderr path, so read Errors() before the next child is
    // started.
    auto child =
        std::make_unique<test::ChildProcess>(options, (scratch.path() / "stderr").string());
    // ASSERT_TRUE would not compile here, since fatal assertions need a function that returns
    // void.
    EXPECT_TRUE(child->started()) << kRunner;
    return child;
  }

  std::unique_ptr<test::ChildProcess> StartConsole(std::vector<std::string> more = {}) {
    std::vector<std::string> options{"--console", "--memory-store", "--assets", kFixtureAssets};
    options.insert(options.end(), more.begin(), more.end());
    return Start(options);
  }

  // Sends one command and reads its answer, which must be exactly one line of JSON in one of the
  // two answer shapes.
  static Json Ask(test::ChildProcess& child, const std::string& command) {
    // The newline ends the command; the runner takes its commands line by line.
    EXPECT_TRUE(child.Write(command + "\n")) << command;
    std::optional<std::string> line = child.ReadLine();
    if (!line) {
      ADD_FAILURE() << "no answer to: " << command;
      return Json();
    }
    // Exceptions are turned off, so a line that is not JSON comes back as a discarded value and is
    // reported together with the command that caused it.
    Json answer = Json::parse(*line, nullptr, false);
    EXPECT_FALSE(answer.is_discarded()) << command << " -> " << *line;
    if (answer.is_discarded()) return Json();
    // The size check refuses extra keys: {"ok":true,"value":null} passes, while an answer carrying
    // both a value and an error has three keys and fails.
    bool wellFormed =
        answer.is_object() && answer.size() == 2 && answer.contains("ok") &&
        answer["ok"].is_boolean() &&
        (answer["ok"].get<bool>() ? answer.contains("value")
                                  : answer.contains("error") && answer["error"].is_string());
    EXPECT_TRUE(wellFormed) << command << " -> " << *line;
    return answer;
  }
  // For commands that must succeed. A missing value reads as null, the same as a true null answer
  // such as quit's, so the check on ok is what tells a refusal apart.
  static Json Value(test::ChildProcess& child, const std::string& command) {
    Json answer = Ask(child, command);
    EXPECT_EQ(answer.value("ok", false), true) << command << " -> " << answer.dump();
    return answer.value("value", Json());
  }
};

// The commands share one run, so their order matters: each checks the state left by those before
// it, and a refused command must not stop the ones that follow.
TEST_F(RunnerProcessTest, ConsoleAnswersEveryCommandWithOneJsonLineAsItComes) {
  auto child = StartConsole();
  EXPECT_EQ(Value(*child, "scene"), (Json{{"name", "Panel"}, {"index", 0}}));
  EXPECT_EQ(Value(*child, "text Canvas/Status"), "idle");
  Value(*child, "click Canvas/Play");
  EXPECT_EQ(Value(*child, "text Canvas/Status"), "played");
  // The name has 12 characters and the field keeps the first 8, "Grace Ho". The quotes keep the
  // two words together as one argument.
  Value(*child, "type Canvas/Name \"Grace Hopper\"");
  EXPECT_EQ(Value(*child, "text Canvas/Name"), "Grace Ho") << "the field's limit holds";
  Json refused = Ask(*child, "click Canvas/Locked");
  EXPECT_EQ(refused["ok"], false);
  Json unknown = Ask(*child, "dance");
  EXPECT_EQ(unknown, (Json{{"ok", false}, {"error", "unknown verb 'dance'"}}));
  // The quote is never closed. The newline still ends the command, so the runner answers with an
  // error instead of waiting for more text.
  Json unterminated = Ask(*child, "text \"Canvas/Status");
  EXPECT_EQ(unterminated["ok"], false);
  Value(*child, "pref set coins int 40");
  EXPECT_EQ(Value(*child, "pref get coins int"), 40);
  EXPECT_EQ(Value(*child, "position Crate/Lid"), (Json{1.0, 3.0, 3.0}));
  Value(*child, "load Second");
  // The load is given time to take effect before the scene is asked for.
  Value(*child, "wait 0.5");
  EXPECT_EQ(Value(*child, "scene"), (Json{{"name", "Second"}, {"index", 1}}));
  EXPECT_EQ(Value(*child, "quit"), nullptr);
  // Reading to the end of the output before Wait shows that quit's own answer was the last line.
  EXPECT_EQ(child->ReadRemainingLines(), std::vector<std::string>{}) << "nothing after quit";
  EXPECT_EQ(child->Wait(), 0);
}

TEST_F(RunnerProcessTest, LogLinesGoToStandardErrorAndToTheLogVerb) {
  auto child = StartConsole();
  // Asked once before the load, so that the answer below is expected to hold just what the failed
  // load logged.
  Value(*child, "log");
  // The load command itself must answer ok. The scene's failure shows up afterwards, in the log,
  // once a frame has been stepped.
  Value(*child, "load Broken");
  Value(*child, "step 1");
  EXPECT_EQ(Value(*child, "scene"), (Json{{"name", "Panel"}, {"index", 0}}))
      << "a scene that fails to load leaves the player where they are";
  Json lines = Value(*child, "log");
  // Fatal, because lines[0] below needs an element to read.
  ASSERT_EQ(lines.size(), 1u) << lines.dump();
  EXPECT_EQ(lines[0]["level"], "error");
  std::string text = lines[0]["text"].get<std::string>();
  EXPECT_NE(text.find("NoSuchComponent"), std::string::npos) << text;
  child->CloseInput();
  EXPECT_EQ(child->Wait(), 0) << "end of input ends the run like quit";
  // Errors is read after Wait, when the runner has ended and can write no more.
  EXPECT_NE(child->Errors().find("NoSuchComponent"), std::string::npos) << child->Errors();
}

TEST_F(RunnerProcessTest, SettingsWrittenInOneRunAreThereInTheNext) {
  std::string dataDir = (scratch.path() / "data").string();
  // StartConsole is not used, since it adds --memory-store and nothing would reach the disk.
  std::vector<std::string> options{"--console", "--data-dir", dataDir, "--assets", kFixtureAssets};
  {
    auto first = Start(options);
    // The scratch folder is new, so the key has never been written, and an absent key answers
    // null, not an error.
    EXPECT_EQ(Value(*first, "pref get playerName text"), nullptr);
    Value(*first, "pref set playerName text \"Ada Lovelace\"");
    Value(*first, "quit");
    EXPECT_EQ(first->Wait(), 0);
  }
  // ScratchDir made only the parent folder, so the runner must have created both data and the
  // database in it.
  EXPECT_TRUE(fs::exists(scratch.path() / "data" / "settings.db"));
  auto second = Start(options);
  EXPECT_EQ(Value(*second, "pref get playerName text"), "Ada Lovelace");
  second->CloseInput();
  EXPECT_EQ(second->Wait(), 0);
}

// A data folder is named on purpose: the memory store must win over it, and not even the empty
// folder may appear.
TEST_F(RunnerProcessTest, AMemoryStoreLeavesNoTrace) {
  std::string dataDir = (scratch.path() / "data").string();
  auto child =
      Start({"--console", "--memory-store", "--data-dir", dataDir, "--assets", kFixtureAssets});
  Value(*child, "pref set coins int 1");
  Value(*child, "quit");
  EXPECT_EQ(child->Wait(), 0);
  EXPECT_FALSE(fs::exists(dataDir));
}

TEST_F(RunnerProcessTest, HeadlessRunReportsSceneChangesWithTheirTime) {
  // The game's own first scenes: the splash hands over to the main menu after 3 s.
  auto child = Start({"--memory-store", "--seconds", "4"});
  // Without --console the end of input does not end the run; it still lasts its four seconds, long
  // enough to pass the splash.
  child->CloseInput();
  std::vector<std::string> lines = child->ReadRemainingLines();
  EXPECT_EQ(child->Wait(), 0) << child->Errors();
  std::vector<std::string> scenes;
  // The raw string needs the delimiter "re" because the pattern itself contains )". The groups are
  // time, name and build index: [3.02 s] scene "MainMenu" (build index 1) becomes "MainMenu@1".
  const std::regex scene(R"re(\[(\d+\.\d\d) s\] scene "([^"]*)" \(build index (\d+)\))re");
  for (const std::string& line : lines) {
    std::smatch m;
    // Lines of other kinds are passed over; regex_match needs the whole line to fit.
    if (!std::regex_match(line, m, scene)) continue;
    scenes.push_back(m[2].str() + "@" + m[3].str());
    if (m[2] == "MainMenu") {
      double at = std::stod(m[1].str());
      EXPECT_GE(at, 3.0) << line;
      EXPECT_LT(at, 3.1) << line;
    }
  }
  // The full list is compared, so a scene reported twice, missing or out of order fails.
  EXPECT_EQ(scenes, (std::vector<std::string>{"Splash@0", "MainMenu@1"}));
}

TEST_F(RunnerProcessTest, AStoreThatCannotBeOpenedIsReportedAndTheRunGoesOn) {
  // A plain file stands where the data folder should be, so no folder can be made or opened there,
  // whatever rights the tests run with.
  fs::path notADirectory = scratch.path() / "file";
  // The stream is a temporary, closed at the end of this statement, so the file is in place before
  // the runner starts.
  std::ofstream(notADirectory) << "in the way";
  auto child = Start(
      {"--data-dir", notADirectory.string(), "--assets", kFixtureAssets, "--seconds", "0.05"});
  child->CloseInput();
  std::vector<std::string> lines = child->ReadRemainingLines();
  EXPECT_EQ(child->Wait(), 0);
  // Fatal, because size() - 2 is unsigned and would wrap round with fewer than two lines.
  ASSERT_GE(lines.size(), 2u);
  // rfind with position 0 matches at the start only, so this is a prefix test. The warning has
  // time 0.00, ahead of the first scene line.
  EXPECT_EQ(lines[lines.size() - 2].rfind("[0.00 s] warning: No settings store can be opened", 0),
            0u)
      << lines[lines.size() - 2];
  EXPECT_EQ(lines.back(), "[0.02 s] scene \"Panel\" (build index 0)");
}

TEST_F(RunnerProcessTest, HeadlessRunCanStartInAnotherScene) {
  auto child = Start(
      {"--memory-store", "--assets", kFixtureAssets, "--scene", "Second", "--seconds", "0.1"});
  child->CloseInput();
  EXPECT_EQ(child->ReadRemainingLines(),
            std::vector<std::string>{"[0.02 s] scene \"Second\" (build index 1)"});
  EXPECT_EQ(child->Wait(), 0);
}

// In the cases below, exit code 2 goes with options that cannot be used and 1 with assets or a
// scene that cannot be loaded. The message is a part of the text expected on standard error.
struct BadStart {
  std::vector<std::string> options;
  int exitCode;
  const char* message;
};

TEST_F(RunnerProcessTest, BadStartsExitWithAMessageAndNoOutput) {
  const BadStart cases[] = {
      {{"--frobnicate"}, 2, "unknown option '--frobnicate'"},
      {{"--seed", "many"}, 2, "--seed needs a whole number"},
      {{"--memory-store", "--assets", kFixtureAssets, "--scene", "Nowhere"},
       2,
       "no scene 'Nowhere' in the build list"},
      {{"--memory-store", "--assets", (scratch.path() / "none").string()}, 1, "build.json"},
      {{"--memory-store", "--assets", kFixtureAssets, "--scene", "Broken", "--console"},
       1,
       "could not be loaded"},
  };
  for (const BadStart& c : cases) {
    auto child = Start(c.options);
    child->CloseInput();
    // Standard output must stay empty even on failure, so that a script reading it never takes an
    // error message for an answer.
    EXPECT_EQ(child->ReadRemainingLines(), std::vector<std::string>{}) << c.message;
    EXPECT_EQ(child->Wait(), c.exitCode) << c.message;
    EXPECT_NE(child->Errors().find(c.message), std::string::npos) << child->Errors();
  }
}

TEST_F(RunnerProcessTest, HelpGoesToStandardOutput) {
  auto child = Start({"--help"});
  // Input is left open here: printing the help must not depend on input ending.
  std::vector<std::string> lines = child->ReadRemainingLines();
  EXPECT_EQ(child->Wait(), 0);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front().rfind("Usage: gravewick", 0), 0u);
}

}  // namespace
}  // namespace gw
