/*
 * Feeds argument lists to the option parser and compares the resulting options or the exact error
 * text. Environment variables come from a lookup function built out of a map, so the results do
 * not depend on the machine's own settings. The error is checked before the options, since they
 * matter only when parsing succeeded.
 */
#include "app/RunnerOptions.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace gw {
namespace {

// The lambda keeps its own copy of the map, so the lookup can outlive the argument. A variable
// that is missing gives nullopt, while one set to nothing gives an empty string; the data
// directory cases use both.
EnvironmentLookup Environment(std::map<std::string, std::string> variables) {
  return [variables](const std::string& name) -> std::optional<std::string> {
    auto it = variables.find(name);
    if (it == variables.end()) return std::nullopt;
    return it->second;
  };
}

const EnvironmentLookup kHome = Environment({{"HOME", "/home/ada"}});

TEST(RunnerOptionsTest, DefaultsRunTheSplashSceneForTwelveSecondsWithTheUsersStore) {
  ParsedOptions parsed = ParseRunnerOptions({}, kHome);
  ASSERT_EQ(parsed.error, "");
  const RunnerOptions& o = parsed.options;
  EXPECT_FALSE(o.console);
  EXPECT_FALSE(o.headless);
  EXPECT_FALSE(o.memoryStore);
  EXPECT_FALSE(o.help);
  EXPECT_EQ(o.scene, "");
  EXPECT_EQ(o.seed, 1u);
  EXPECT_EQ(o.seconds, 12.0);
  EXPECT_EQ(o.dataDir, "/home/ada/.local/share/gravewick");
  EXPECT_EQ(o.assetDir, GW_ASSET_DIR);
}

// The seed is 2^64 - 1, the largest 64-bit unsigned value, which would not survive a detour
// through a signed integer or a double. Values with spaces arrive as one argument and must stay
// whole.
TEST(RunnerOptionsTest, TakesEveryOptionWithASeparateOrAnAttachedValue) {
  ParsedOptions parsed =
      ParseRunnerOptions({"--headless", "--console", "--memory-store", "--seed",
                          "18446744073709551615", "--scene=Main Menu", "--data-dir", "/tmp/gw data",
                          "--seconds=0.5", "--assets", "fixtures", "--check-scenes"},
                         kHome);
  ASSERT_EQ(parsed.error, "");
  const RunnerOptions& o = parsed.options;
  EXPECT_TRUE(o.headless);
  EXPECT_TRUE(o.console);
  EXPECT_TRUE(o.memoryStore);
  EXPECT_EQ(o.seed, 18446744073709551615u);
  EXPECT_EQ(o.scene, "Main Menu");
  EXPECT_EQ(o.dataDir, "/tmp/gw data");
  EXPECT_EQ(o.seconds, 0.5);
  EXPECT_EQ(o.assetDir, "fixtures");
  EXPECT_TRUE(o.checkScenes);
}

TEST(RunnerOptionsTest, TheLastOfARepeatedOptionWins) {
  ParsedOptions parsed = ParseRunnerOptions({"--seed", "4", "--seed", "9"}, kHome);
  ASSERT_EQ(parsed.error, "");
  EXPECT_EQ(parsed.options.seed, 9u);
}

// With an empty environment there is no data directory, which is an error for a normal run; asking
// for help must get past it.
TEST(RunnerOptionsTest, HelpNeedsNothingElse) {
  ParsedOptions parsed = ParseRunnerOptions({"--help"}, Environment({}));
  EXPECT_EQ(parsed.error, "");
  EXPECT_TRUE(parsed.options.help);
  EXPECT_TRUE(ParseRunnerOptions({"-h"}, kHome).options.help);
  EXPECT_NE(RunnerUsage().find("--console"), std::string::npos);
}

// One environment and the directory it should lead to; an empty expectation means that none can be
// worked out.
struct DataDirCase {
  std::map<std::string, std::string> environment;
  const char* expected;
};

// XDG_DATA_HOME counts only when it is an absolute path. Empty or relative, it gives way to HOME,
// under which .local/share is added: /home/ada becomes /home/ada/.local/share/gravewick. An empty
// HOME is treated like a missing one.
TEST(RunnerOptionsTest, DataDirFollowsXdgThenHome) {
  const DataDirCase cases[] = {
      {{{"XDG_DATA_HOME", "/data"}, {"HOME", "/home/ada"}}, "/data/gravewick"},
      {{{"XDG_DATA_HOME", ""}, {"HOME", "/home/ada"}}, "/home/ada/.local/share/gravewick"},
      {{{"XDG_DATA_HOME", "relative/dir"}, {"HOME", "/home/ada"}},
       "/home/ada/.local/share/gravewick"},
      {{{"HOME", "/home/ada"}}, "/home/ada/.local/share/gravewick"},
      {{{"XDG_DATA_HOME", "/data"}}, "/data/gravewick"},
      {{{"HOME", ""}}, ""},
      {{}, ""},
  };
  for (const DataDirCase& c : cases)
    EXPECT_EQ(DefaultDataDir(Environment(c.environment)), c.expected) << c.expected;
}

// The error has to name the option that would help. Either keeping the store in memory or naming a
// directory is enough to run without HOME.
TEST(RunnerOptionsTest, WithoutAnyDataDirOnlyAMemoryStoreCanRun) {
  EXPECT_NE(ParseRunnerOptions({}, Environment({})).error.find("--data-dir"), std::string::npos);
  EXPECT_EQ(ParseRunnerOptions({"--memory-store"}, Environment({})).error, "");
  ParsedOptions given = ParseRunnerOptions({"--data-dir", "/srv/gw"}, Environment({}));
  EXPECT_EQ(given.error, "");
  EXPECT_EQ(given.options.dataDir, "/srv/gw");
}

// Arguments that must be refused, with the whole message expected, not just a part of it.
struct BadLine {
  std::vector<std::string> args;
  const char* error;
};

// The seed ending in 616 is 2^64, one past the largest allowed. A value after a space is taken
// even when it starts with a dash, so "-1" is reported as a bad number and not as an unknown
// option. "--seed" lacks a value, while "--seed=" has an empty one, hence the different messages.
// NaN needs its own case because every ordered comparison with it is false.
TEST(RunnerOptionsTest, BadCommandLinesAreRefusedWithAReason) {
  const BadLine cases[] = {
      {{"--frobnicate"}, "unknown option '--frobnicate'"},
      {{"-x"}, "unknown option '-x'"},
      {{"--Console"}, "unknown option '--Console'"},
      {{"MainMenu"}, "unexpected argument 'MainMenu'"},
      {{"--seed"}, "--seed needs a value"},
      {{"--seed", "-1"}, "--seed needs a whole number from 0 to 18446744073709551615, got '-1'"},
      {{"--seed", "12abc"},
       "--seed needs a whole number from 0 to 18446744073709551615, got "
       "'12abc'"},
      {{"--seed", "18446744073709551616"},
       "--seed needs a whole number from 0 to 18446744073709551615, got '18446744073709551616'"},
      {{"--seed="}, "--seed needs a whole number from 0 to 18446744073709551615, got ''"},
      {{"--seconds", "-2"}, "--seconds needs a number of seconds from 0 to 1e9, got '-2'"},
      {{"--seconds", "nan"}, "--seconds needs a number of seconds from 0 to 1e9, got 'nan'"},
      {{"--seconds", "inf"}, "--seconds needs a number of seconds from 0 to 1e9, got 'inf'"},
      {{"--seconds", "1e10"}, "--seconds needs a number of seconds from 0 to 1e9, got '1e10'"},
      {{"--seconds", "ten"}, "--seconds needs a number of seconds from 0 to 1e9, got 'ten'"},
      {{"--scene"}, "--scene needs a value"},
      {{"--scene", ""}, "--scene needs a non-empty value"},
      {{"--data-dir="}, "--data-dir needs a non-empty value"},
      {{"--assets"}, "--assets needs a value"},
      {{"--console=yes"}, "--console takes no value"},
      {{"--headless", "--memory-store=1"}, "--memory-store takes no value"},
  };
  for (const BadLine& c : cases) {
    // A usable HOME keeps the missing data directory from being the error, so the message can only
    // be about the arguments.
    ParsedOptions parsed = ParseRunnerOptions(c.args, kHome);
    // The first argument labels a failure, so each case needs at least one.
    EXPECT_EQ(parsed.error, c.error) << c.args.front();
  }
}

}  // namespace
}  // namespace gw
