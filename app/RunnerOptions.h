#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace gw {

// How the runner was asked to run, from its command line.
struct RunnerOptions {
  // No window even where a display is there.
  bool headless = false;
  bool console = false;
  // A settings store that lives in memory and leaves no trace (tests, throw-away runs).
  bool memoryStore = false;
  bool help = false;
  // Check every scene's levels for places nobody can reach, then end.
  bool checkScenes = false;
  // A fixed default keeps runs without --seed repeatable, like every other headless run.
  uint64_t seed = 1;
  std::string scene;  // empty: the first scene of the build list (the splash scene)
  std::filesystem::path dataDir;
  std::filesystem::path assetDir = GW_ASSET_DIR;
  double seconds = 12;        // headless run without console: how long to run
  bool secondsGiven = false;  // a windowed run ends after `seconds` only when asked to
  // Non-empty: write what happens, one line an event with its frame number (EventLog.h).
  std::filesystem::path eventLog;

  // The window (headless runs ignore these).
  int windowWidth = 1280;
  int windowHeight = 720;
  bool fullscreen = false;
  int fpsCap = 60;  // 30, 60 or 0 (uncapped): an uncapped game drains batteries and heats devices
  // Non-empty: write a PNG of the window after `screenshotAfter` seconds of game time, then quit.
  std::filesystem::path screenshot;
  double screenshotAfter = 0;
};

struct ParsedOptions {
  RunnerOptions options;
  std::string error;  // empty when the command line was good
};

// An environment variable, or nothing when unset.
using EnvironmentLookup = std::function<std::optional<std::string>(const std::string& name)>;

std::optional<std::string> SystemEnvironment(const std::string& name);

// `$XDG_DATA_HOME/gravewick`, else `$HOME/.local/share/gravewick`; empty when neither is usable.
std::filesystem::path DefaultDataDir(const EnvironmentLookup& environment);

// `args` without the program name.
ParsedOptions ParseRunnerOptions(const std::vector<std::string>& args,
                                 const EnvironmentLookup& environment);

std::string RunnerUsage();

}  // namespace gw
