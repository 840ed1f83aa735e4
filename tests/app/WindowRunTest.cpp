/*
 * Checks how the runner's command line is parsed and when its options and environment call for a
 * window. Parsing and the window decision both take the environment as a lookup function, so the
 * tests hand in small maps and do not depend on the machine's own display. No window is opened
 * here.
 */
#include "app/WindowRun.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace gw {
namespace {

// The lambda holds its own copy of the map, so the lookup stays valid after the argument is gone.
EnvironmentLookup Environment(std::map<std::string, std::string> values) {
  return [values](const std::string& name) -> std::optional<std::string> {
    auto it = values.find(name);
    // An unset variable gives nullopt and an empty one gives "", so the two can be told apart.
    if (it == values.end()) return std::nullopt;
    return it->second;
  };
}

ParsedOptions Parse(std::vector<std::string> args) {
  return ParseRunnerOptions(args, Environment({{"HOME", "/home/player"}}));
}

TEST(WindowRunTest, AWindowOpensWhereADisplayIsThereAndHeadlessIsNotAsked) {
  struct Case {
    std::vector<std::string> args;
    std::map<std::string, std::string> environment;
    bool window;
  };
  // A display variable set to nothing counts as no display. SDL's dummy driver shows nothing and
  // gives no window, while its offscreen driver does. --headless wins over a display that is
  // there.
  const Case cases[] = {
      {{}, {{"DISPLAY", ":0"}}, true},
      {{}, {{"WAYLAND_DISPLAY", "wayland-0"}}, true},
      {{}, {{"SDL_VIDEODRIVER", "offscreen"}}, true},
      {{}, {{"SDL_VIDEODRIVER", "dummy"}}, false},
      {{}, {{"DISPLAY", ""}}, false},
      {{}, {}, false},
      {{"--headless"}, {{"DISPLAY", ":0"}}, false},
      {{"--screenshot", "a.png"}, {}, true},  // a screenshot needs a window: it tries anyway
  };
  for (const Case& c : cases) {
    ParsedOptions parsed = Parse(c.args);
    ASSERT_EQ(parsed.error, "");
    // The display variables reach only this lookup; Parse sees nothing but HOME.
    EXPECT_EQ(WantsWindow(parsed.options, Environment(c.environment)), c.window)
        << testing::PrintToString(c.args) << " " << testing::PrintToString(c.environment);
  }
}

TEST(WindowRunTest, WindowOptionsAreReadAndCheckedOnTheCommandLine) {
  ParsedOptions parsed = Parse({"--window", "800x600", "--fullscreen", "--fps-cap", "0",
                                "--screenshot", "shot.png", "--after", "2.5"});
  ASSERT_EQ(parsed.error, "");
  EXPECT_EQ(parsed.options.windowWidth, 800);
  EXPECT_EQ(parsed.options.windowHeight, 600);
  EXPECT_TRUE(parsed.options.fullscreen);
  EXPECT_EQ(parsed.options.fpsCap, 0);
  EXPECT_EQ(parsed.options.screenshot, "shot.png");
  EXPECT_DOUBLE_EQ(parsed.options.screenshotAfter, 2.5);
  // --after sets the time of the screenshot and must not count as a length given for the run.
  EXPECT_FALSE(parsed.options.secondsGiven);
  ParsedOptions defaults = Parse({});
  EXPECT_EQ(defaults.options.windowWidth, 1280);
  EXPECT_EQ(defaults.options.windowHeight, 720);
  EXPECT_EQ(defaults.options.fpsCap, 60);
  EXPECT_TRUE(Parse({"--seconds", "3"}).options.secondsGiven);

  struct Bad {
    std::vector<std::string> args;
    std::string error;
  };
  // Some rows are well formed and still refused: 80x60 is too small, and 144 is a number but not
  // one of the three caps. Others are wrong only in company, such as --after without --screenshot.
  const Bad bad[] = {
      {{"--window", "800"}, "--window needs a size WIDTHxHEIGHT"},
      {{"--window", "80x60"}, "--window needs a size"},
      {{"--window", "800x600x2"}, "--window needs a size"},
      {{"--window", "-800x600"}, "--window needs a size"},
      {{"--fps-cap", "144"}, "--fps-cap needs 30, 60 or 0"},
      {{"--fps-cap", "-1"}, "--fps-cap needs 30, 60 or 0"},
      {{"--after", "2"}, "--after needs --screenshot FILE"},
      {{"--screenshot", "a.png", "--after", "soon"}, "--after needs a number of seconds"},
      {{"--screenshot", "a.png", "--headless"}, "--screenshot cannot go with --headless"},
      {{"--screenshot", "a.png", "--console"}, "--screenshot cannot go with --console"},
      {{"--fullscreen=yes"}, "--fullscreen takes no value"},
  };
  for (const Bad& b : bad) {
    std::string error = Parse(b.args).error;
    // Only the start of the message is compared, so rows may leave out its end.
    EXPECT_EQ(error.rfind(b.error, 0), 0u) << testing::PrintToString(b.args) << ": " << error;
  }
}

}  // namespace
}  // namespace gw
