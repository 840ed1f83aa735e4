#include "app/Runner.h"

#include <filesystem>
#include <istream>
#include <memory>
#include <optional>
#include <ostream>

#include "app/Console.h"
#include "app/DesktopLayerLoader.h"
#include "app/EventLog.h"
#include "app/QuickMatchBot.h"
#include "app/RunReport.h"
#include "app/SaveFailureNotice.h"
#include "app/SceneCheck.h"
#include "app/WindowSession.h"
#include "engine/core/Log.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/SceneLoader.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/RegisterEngineComponents.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/SqliteStore.h"
#include "game/RegisterGameComponents.h"
#include "packages/RegisterPackageComponents.h"
#include "packages/adservices/AdServices.h"

namespace gw {
namespace {

constexpr int kExitOk = 0;
constexpr int kExitCannotStart = 1;
constexpr int kExitUsage = 2;

std::unique_ptr<SettingsStore> OpenStore(const RunnerOptions& options) {
  if (options.memoryStore) return std::make_unique<MemoryStore>();
  if (std::unique_ptr<SqliteStore> store = SqliteStore::Open(options.dataDir)) return store;
  // The store has already said why. Playing on beats refusing to start, as long as the player
  // is told that this run's progress will not be kept.
  Log::Warning("No settings store can be opened in '" + options.dataDir.string() +
               "'; this run keeps its settings and progress in memory only");
  return std::make_unique<MemoryStore>();
}

// The ad services of the run: a simulated network under the account of the ad configuration in
// the asset folder. A console run starts it with every format filled at once and ads that end
// at once, so that scripts are quick and repeatable; the console's `ads` verbs change that.
std::optional<AdServices::Installation> InstallAdServices(const RunnerOptions& options) {
  AdConfig config;
  std::string file = (options.assetDir / "ads.json").string();
  // An asset folder without the file has no ads; a scene's ad manager then says so itself.
  std::error_code ignored;
  if (!std::filesystem::exists(file, ignored)) return std::nullopt;
  if (Error error = ReadAdConfig(file, config)) {
    Log::Warning("The game runs without ads: " + *error);
    return std::nullopt;
  }
  if (options.console) {
    AdNetworkSettings instant;
    instant.placements = config.network.placements;
    instant.customBannerSizes = config.network.customBannerSizes;
    config.network = instant;
  }
  return std::optional<AdServices::Installation>(
      std::in_place, AdServices::Simulated(config.account, config.network));
}

// Leaves the report's engine pointer null while the engine is torn down.
class EngineBinding {
 public:
  EngineBinding(RunReport& report, Engine& engine) : report_(report) { report_.SetEngine(&engine); }
  ~EngineBinding() { report_.SetEngine(nullptr); }
  EngineBinding(const EngineBinding&) = delete;
  EngineBinding& operator=(const EngineBinding&) = delete;

 private:
  RunReport& report_;
};

void ServeConsole(Engine& engine, RunReport& report, std::istream& in, std::ostream& out) {
  Console console(engine, [&report] { report.AfterFrame(); });
  std::string line;
  // End of input ends the run like `quit`.
  while (!console.finished() && std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    out << console.Execute(line) << '\n' << std::flush;
  }
}

void RunFor(Engine& engine, RunReport& report, double seconds) {
  int64_t endNs = Clock::ToNs(seconds);
  while (engine.clock().unscaledNowNs() < endNs - Clock::kToleranceNs &&
         !engine.platform().QuitRequested()) {
    engine.Step(Engine::kDefaultFrameNs);
    report.AfterFrame();
  }
}

}  // namespace

Runner::Runner(RunnerOptions options, std::ostream& out, std::ostream& err)
    : options_(std::move(options)), out_(out), err_(err) {}

int Runner::Run(std::istream& in) {
  if (options_.checkScenes) {
    RegisterEngineComponents();
    RegisterPackageComponents();
    RegisterGameComponents();
    return SceneCheck::Run(options_.assetDir.string(), out_);
  }
  // In console mode standard output carries the answers and nothing else.
  RunReport report(options_.console ? err_ : out_);

  RegisterEngineComponents();
  RegisterPackageComponents();
  RegisterGameComponents();

  // The window path: a window from the desktop layer when a display is there, else headless. It
  // is made before the engine so that it outlives it.
  std::unique_ptr<WindowSession> window;
  if (WantsWindow(options_, SystemEnvironment)) {
    // A run that asks for a window and cannot have one because the game is not whole fails:
    // playing on headless would hide the fault.
    DesktopLayerLoad desktopLayer = LoadInstalledDesktopLayer();
    if (!desktopLayer.layer) {
      err_ << "gravewick: " << desktopLayer.error << std::endl;
      return kExitCannotStart;
    }
    window = desktopLayer.layer->openWindow(options_, err_);
    if (!window && !options_.screenshot.empty()) return kExitCannotStart;
  }
  HeadlessPlatform headless;
  Platform& platform = window ? window->platform() : headless;
  // Made before the store and the engine, so that it notes their last words too.
  std::unique_ptr<EventLog> events;
  if (!options_.eventLog.empty()) {
    events = std::make_unique<EventLog>(options_.eventLog.string());
    if (!events->ok()) {
      err_ << "gravewick: --event-log: cannot write '" << options_.eventLog.string() << "'"
           << std::endl;
      return kExitCannotStart;
    }
    report.SetEventLog(events.get());
  }
  std::unique_ptr<SettingsStore> store = OpenStore(options_);
  std::unique_ptr<EventLoggingStore> loggedStore;
  SettingsStore* gameStore = store.get();
  if (events) {
    loggedStore = std::make_unique<EventLoggingStore>(*store, *events);
    gameStore = loggedStore.get();
  }
  // Before the engine: the ad manager, kept across loads, goes with the engine's last scene.
  std::optional<AdServices::Installation> ads = InstallAdServices(options_);
  Engine engine(EngineConfig{&platform, gameStore, options_.seed, options_.assetDir.string()});
  EngineBinding binding(report, engine);
  SaveFailureNoticeHook saveFailureNotice(engine, *store);

  if (Error error = RegisterBuildList(engine, options_.assetDir.string())) {
    err_ << "gravewick: " << *error << std::endl;
    return kExitCannotStart;
  }
  int start = 0;
  if (!options_.scene.empty()) {
    start = engine.SceneIndexOf(options_.scene);
    if (start < 0) {
      err_ << "gravewick: --scene: no scene '" << options_.scene << "' in the build list"
           << std::endl;
      return kExitUsage;
    }
  } else if (engine.SceneCount() == 0) {
    err_ << "gravewick: the build list in '" << options_.assetDir.string() << "' names no scene"
         << std::endl;
    return kExitCannotStart;
  }
  engine.LoadScene(start);

  bool runsFrames =
      window || options_.console || Clock::ToNs(options_.seconds) > Clock::kToleranceNs;
  if (runsFrames) {
    // The start scene goes live in the first frame; the console's first command finds it there.
    engine.Step(Engine::kDefaultFrameNs);
    report.AfterFrame();
    if (engine.activeScene().buildIndex() != start) {
      err_ << "gravewick: scene '" << engine.SceneNameAt(start) << "' could not be loaded"
           << std::endl;
      return kExitCannotStart;
    }
  }
  int code = kExitOk;
  if (window) {
    code = window->Run(engine, report, options_, in, out_, err_);
  } else if (options_.console) {
    ServeConsole(engine, report, in, out_);
  } else if (!options_.secondsGiven && options_.scene.empty()) {
    // Nothing else asked for: the headless run shows a bot playing a quick match, a story level
    // and a survival wave, each started from the main menu, to their ends.
    PlayModesDemo(engine, report);
  } else {
    RunFor(engine, report, options_.seconds);
  }
  if (platform.QuitRequested()) report.Line("the game quit");
  engine.NotifyQuit();
  report.SetEventLog(nullptr);
  return code;
}

}  // namespace gw
