/*
 * Checks the lines a RunReport writes to a stream: log messages and scene changes, each with the
 * run's time in front. The tests attach the engine, advance it with Frames and call AfterFrame
 * where the report should notice what happened. Frames count 60 to the second.
 */
#include "app/RunReport.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "tests/engine/core/EngineFixture.h"

namespace gw {
namespace {

std::vector<std::string> Lines(const std::ostringstream& out) {
  std::vector<std::string> lines;
  std::istringstream in(out.str());
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class RunReportTest : public ::testing::Test, public test::EngineFixture {
 protected:
  std::ostringstream out;

  void SetUp() override {
    // Registration order gives the build indexes expected below: Intro 0, Arena 1. The loaders add
    // nothing and report no error.
    for (const char* name : {"Intro", "Arena"})
      engine.RegisterScene(name, [](Scene&) -> Error { return std::nullopt; });
  }
};

TEST_F(RunReportTest, LogLinesCarryTheRunsUnscaledTime) {
  RunReport report(out);
  Log::Warning("before the engine runs");
  report.SetEngine(&engine);
  // At half speed the scaled clock would show 0.75 s after 90 frames; the expected 1.50 s proves
  // it is not used.
  engine.clock().SetTimeScale(0.5f);
  Frames(90);
  Log::Info("after a second and a half");
  report.SetEngine(nullptr);
  EXPECT_EQ(Lines(out), (std::vector<std::string>{"[0.00 s] warning: before the engine runs",
                                                  "[1.50 s] info: after a second and a half"}));
}

TEST_F(RunReportTest, EverySceneChangeGivesOneLineAndAReloadCountsAsAChange) {
  RunReport report(out);
  report.SetEngine(&engine);
  Frames(1);
  report.AfterFrame();
  EXPECT_TRUE(out.str().empty()) << "the engine's unnamed start scene is not a change";

  engine.LoadScene("Intro");
  Frames(1);
  report.AfterFrame();
  Frames(1);
  report.AfterFrame();
  engine.LoadScene("Arena");
  Frames(1);
  report.AfterFrame();
  engine.LoadScene("Arena");
  Frames(1);
  report.AfterFrame();
  report.SetEngine(nullptr);
  // The lines come after frames 2, 4 and 5, so 2/60 gives 0.03, 4/60 gives 0.07 and 5/60 gives
  // 0.08. Frame 3 changes no scene and adds nothing.
  EXPECT_EQ(Lines(out), (std::vector<std::string>{"[0.03 s] scene \"Intro\" (build index 0)",
                                                  "[0.07 s] scene \"Arena\" (build index 1)",
                                                  "[0.08 s] scene \"Arena\" (build index 1)"}));
}

TEST_F(RunReportTest, LinesFromOtherThreadsCarryTheLastFramesTime) {
  RunReport report(out);
  report.SetEngine(&engine);
  Frames(60);
  report.AfterFrame();
  // Joining at once makes sure the line is written before the output is read.
  std::thread([] { Log::Info("from a worker"); }).join();
  report.SetEngine(nullptr);
  EXPECT_EQ(Lines(out), (std::vector<std::string>{"[1.00 s] info: from a worker"}));
}

TEST_F(RunReportTest, NoLinesOnceTheReportIsGone) {
  { RunReport report(out); }
  Log::Info("nobody listens");
  EXPECT_TRUE(out.str().empty());
}

}  // namespace
}  // namespace gw
