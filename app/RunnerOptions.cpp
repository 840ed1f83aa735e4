/*
 * Turns the argument list into a RunnerOptions or a single error message. ParseRunnerOptions walks
 * the list once from left to right; the helpers check and convert values and throw OptionError,
 * which the catch after the loop turns into the returned text. Rules that involve several options
 * are checked after the loop, so their order on the command line does not matter. The data
 * directory is filled in last, through a lookup function that a caller can replace with its own.
 */
#include "app/RunnerOptions.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace gw {
namespace {

// Shared by --seconds and --after. 1e9 seconds are 1e18 nanoseconds, which still fit a signed
// 64-bit count (up to about 9.2e18). The error text and the usage text are typed by hand, so a new
// limit must be put into the message in ParseSeconds too.
constexpr double kMaxSeconds = 1e9;

// Not derived from std::exception, so a handler has to name this type, as ParseRunnerOptions does.
struct OptionError {
  std::string message;
};

// Without an inline value this consumes the next argument by advancing the caller's loop index, so
// the loop does not read it again as an option. That argument is taken whatever it looks like:
// `--scene --headless` asks for a scene called "--headless".
std::string TakeValue(const std::string& option, const std::optional<std::string>& inlineValue,
                      const std::vector<std::string>& args, size_t& i) {
  // May be empty, as in `--scene=`; NonEmpty or the number parsers refuse that.
  if (inlineValue) return *inlineValue;
  if (i + 1 >= args.size()) throw OptionError{option + " needs a value"};
  return args[++i];
}

uint64_t ParseSeed(const std::string& value) {
  uint64_t seed = 0;
  auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), seed);
  // from_chars stops quietly at the first character it cannot use, so comparing `end` is what
  // refuses "12abc". A number too large for 64 bits comes back as an error code.
  if (ec != std::errc() || end != value.data() + value.size() || value.empty())
    throw OptionError{"--seed needs a whole number from 0 to 18446744073709551615, got '" + value +
                      "'"};
  return seed;
}

double ParseSeconds(const std::string& value, const std::string& option = "--seconds") {
  double seconds = -1;
  // from_chars also reads "inf" and "nan". NaN would slip past both range comparisons, because
  // they are false for it, hence the isfinite test. Exponents are fine: "1e3" gives 1000.
  auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), seconds);
  if (ec != std::errc() || end != value.data() + value.size() || value.empty() ||
      !std::isfinite(seconds) || seconds < 0 || seconds > kMaxSeconds)
    throw OptionError{option + " needs a number of seconds from 0 to 1e9, got '" + value + "'"};
  return seconds;
}

// "WxH" in pixels, each side from 160 to 16384.
void ParseWindowSize(const std::string& value, int& width, int& height) {
  auto fail = [&] {
    return OptionError{"--window needs a size WIDTHxHEIGHT from 160x160 to 16384x16384, got '" +
                       value + "'"};
  };
  // For "1280x720" x is 4: the width is read from characters 0 to 3 and the height from 5 to 7. In
  // "800x600x2" the height stops at the second x, short of `stop`, and the size is refused.
  size_t x = value.find('x');
  if (x == std::string::npos) throw fail();
  const char* begin = value.data();
  const char* stop = value.data() + value.size();
  auto [wEnd, wEc] = std::from_chars(begin, begin + x, width);
  auto [hEnd, hEc] = std::from_chars(begin + x + 1, stop, height);
  if (wEc != std::errc() || wEnd != begin + x || hEc != std::errc() || hEnd != stop ||
      width < 160 || height < 160 || width > 16384 || height > 16384)
    throw fail();
}

int ParseFpsCap(const std::string& value) {
  // Compares the text itself, so "060" or "+30" is refused and stoi cannot throw here.
  if (value == "0" || value == "30" || value == "60") return std::stoi(value);
  throw OptionError{"--fps-cap needs 30, 60 or 0 (uncapped), got '" + value + "'"};
}

std::string NonEmpty(const std::string& option, const std::string& value) {
  if (value.empty()) throw OptionError{option + " needs a non-empty value"};
  return value;
}

}  // namespace

std::optional<std::string> SystemEnvironment(const std::string& name) {
  // A variable that is set but empty comes back as an empty string, not as nothing; DefaultDataDir
  // treats both alike.
  if (const char* value = std::getenv(name.c_str())) return std::string(value);
  return std::nullopt;
}

std::filesystem::path DefaultDataDir(const EnvironmentLookup& environment) {
  // A relative XDG_DATA_HOME is invalid by the convention that defines it and is ignored.
  if (auto xdg = environment("XDG_DATA_HOME"); xdg && !xdg->empty()) {
    std::filesystem::path base(*xdg);
    if (base.is_absolute()) return base / "gravewick";
  }
  if (auto home = environment("HOME"); home && !home->empty())
    return std::filesystem::path(*home) / ".local" / "share" / "gravewick";
  // The empty path tells ParseRunnerOptions that no default exists.
  return {};
}

ParsedOptions ParseRunnerOptions(const std::vector<std::string>& args,
                                 const EnvironmentLookup& environment) {
  ParsedOptions parsed;
  RunnerOptions& o = parsed.options;
  bool dataDirGiven = false;
  // Needed because 0, the default of screenshotAfter, is also a valid value: `--after 0` without
  // --screenshot must still be reported.
  bool afterGiven = false;
  try {
    for (size_t i = 0; i < args.size(); ++i) {
      std::string option = args[i];
      std::optional<std::string> inlineValue;
      // Cuts at the first '=', so later ones stay in the value: `--scene=a=b` gives the option
      // --scene and the value "a=b".
      if (size_t eq = option.find('='); option.rfind("--", 0) == 0 && eq != std::string::npos) {
        inlineValue = option.substr(eq + 1);
        option.resize(eq);
      }
      auto flag = [&](bool& target) {
        if (inlineValue) throw OptionError{option + " takes no value"};
        target = true;
      };
      // Runs when a branch calls it, so a flag leaves the next argument alone.
      auto value = [&] { return TakeValue(option, inlineValue, args, i); };

      if (option == "--headless") {
        flag(o.headless);
      } else if (option == "--console") {
        flag(o.console);
      } else if (option == "--memory-store") {
        flag(o.memoryStore);
      } else if (option == "--check-scenes") {
        flag(o.checkScenes);
      } else if (option == "--help" || option == "-h") {
        flag(o.help);
      } else if (option == "--data-dir") {
        o.dataDir = NonEmpty(option, value());
        dataDirGiven = true;
      } else if (option == "--assets") {
        o.assetDir = NonEmpty(option, value());
      } else if (option == "--scene") {
        o.scene = NonEmpty(option, value());
      } else if (option == "--seed") {
        o.seed = ParseSeed(value());
      } else if (option == "--seconds") {
        o.seconds = ParseSeconds(value());
        o.secondsGiven = true;
      } else if (option == "--event-log") {
        o.eventLog = NonEmpty(option, value());
      } else if (option == "--window") {
        ParseWindowSize(value(), o.windowWidth, o.windowHeight);
      } else if (option == "--fullscreen") {
        flag(o.fullscreen);
      } else if (option == "--fps-cap") {
        o.fpsCap = ParseFpsCap(value());
      } else if (option == "--screenshot") {
        o.screenshot = NonEmpty(option, value());
      } else if (option == "--after") {
        o.screenshotAfter = ParseSeconds(value(), option);
        afterGiven = true;
      } else if (option.rfind("-", 0) == 0) {
        // Quotes the argument as typed, since `option` has already lost any "=value" part.
        throw OptionError{"unknown option '" + args[i] + "'"};
      } else {
        throw OptionError{"unexpected argument '" + args[i] + "'"};
      }
    }
  } catch (const OptionError& e) {
    // Options read before the bad one stay filled in, so a caller must look at `error` first.
    parsed.error = e.message;
    return parsed;
  }
  // Help skips the checks below, so it works even where no data directory can be found.
  if (o.help) return parsed;
  if (afterGiven && o.screenshot.empty()) {
    parsed.error = "--after needs --screenshot FILE";
    return parsed;
  }
  if (!o.screenshot.empty() && (o.headless || o.console)) {
    parsed.error = std::string("--screenshot cannot go with ") +
                   (o.headless ? "--headless: it needs a window" : "--console");
    return parsed;
  }
  if (!dataDirGiven) {
    // The lookup also runs with --memory-store; that option merely lifts the demand for a result.
    o.dataDir = DefaultDataDir(environment);
    if (o.dataDir.empty() && !o.memoryStore)
      parsed.error =
          "no data directory: neither XDG_DATA_HOME nor HOME is set; give --data-dir DIR or "
          "--memory-store";
  }
  return parsed;
}

std::string RunnerUsage() {
  return R"(Usage: gravewick [OPTION]...
Runs the game in a window where a display is there, otherwise headless.

  --headless         run without a window even when a display is there
  --window WxH       the window's size in pixels (default 1280x720)
  --fullscreen       fill the screen
  --fps-cap N        at most N frames a second: 30, 60 (default) or 0 for no cap
  --screenshot FILE  write a PNG of the window to FILE, then quit
  --after S          with --screenshot: after S seconds of game time (default 0)
  --console          read console commands from standard input, one a line; each gets one
                     JSON line on standard output, and log lines go to standard error
  --seconds S        without --console: how many seconds to run (a window stays open until
                     closed unless this is given); a headless run given neither this nor
                     --scene has a bot play a quick match, a story level and a
                     survival wave from the main menu, and ends with them
  --scene NAME       start in scene NAME instead of the first scene of the build list
  --seed N           seed of the random generator (default 1)
  --event-log FILE   write what happens to FILE, one line an event with its frame number; the
                     same seed and input give the same file
  --data-dir DIR     where the settings store lives (default $XDG_DATA_HOME/gravewick,
                     else $HOME/.local/share/gravewick)
  --memory-store     keep the settings in memory only; the run leaves no trace
  --assets DIR       the asset folder (default: the one next to the sources)
  --check-scenes     load every scene, build each level's navigation mesh and list the start
                     positions, characters, pickups and objectives that cannot be reached;
                     exit status 3 when any
  --help             show this text

Exit status: 0 after a normal run, 1 when the game cannot start, 2 for a bad command line,
3 when --check-scenes found a fault.
)";
}

}  // namespace gw
