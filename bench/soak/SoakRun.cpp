/*
 * Drives the whole game without a window and keeps score of what goes wrong. RunSoak registers the
 * component types, then a Soak steps one GameProcess frame by frame: random input goes in first,
 * the engine steps, then Check looks at the result. When the game asks to quit, the process is
 * thrown away and a new one started on the same store, so saved values carry over while scenes and
 * objects do not. Input choices and engine seeds come from a single generator. Findings collect in
 * a SoakFigures owned by RunSoak, which SoakSummary turns into one line.
 */
#include "bench/soak/SoakRun.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/SceneLoader.h"
#include "engine/input/Input.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/RegisterEngineComponents.h"
#include "engine/store/MemoryStore.h"
#include "engine/ui/Button.h"
#include "game/RegisterGameComponents.h"
#include "game/ads/AdManager.h"
#include "game/core/CommonInfo.h"
#include "game/core/SavedKeys.h"
#include "game/hud/UIManager.h"
#include "game/match/GameManagerForQuickMatch.h"
#include "game/match/StoryManager.h"
#include "game/match/TDMManager.h"
#include "game/menus/MainMenuManager.h"
#include "packages/RegisterPackageComponents.h"

namespace gw {
namespace {

constexpr int64_t kHourNs = 3'600'000'000'000;
// Caps only the kept messages; violationCount goes on counting past it.
constexpr size_t kViolationsKept = 20;

// Picked by index with equal chance, so adding or reordering names changes what a given seed
// plays.
constexpr const char* kKeys[] = {"W",         "A",           "S",     "D",        "Mouse0",
                                 "R",         "G",           "H",     "Tab",      "Escape",
                                 "B",         "Return",      "Space", "UpArrow",  "DownArrow",
                                 "LeftArrow", "RightArrow",  "Q",     "GamepadA", "GamepadB",
                                 "GamepadY",  "GamepadStart"};
constexpr const char* kAxes[] = {"Mouse X", "Mouse Y", "Horizontal", "Vertical"};
constexpr const char* kQuickModes[] = {"singleNormalMode",    "singleBombMode",
                                       "singleTimerMode",     "multiplerNormalMode",
                                       "multiplayerBombMode", "multiplayerTimerMode"};

// The second field of statm is the resident size in pages: 25600 pages of 4096 bytes give 100 MB.
// An unreadable file gives 0.
double ResidentMb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1048576.0;
}

// One game process: the platform, the engine and its scenes. The store outlives it, as the
// player's files outlive the game.
struct GameProcess {
  // Declared before the engine, which holds a pointer to it, so that the engine is destroyed
  // first.
  HeadlessPlatform platform;
  std::unique_ptr<Engine> engine;
  // The active scene at the last Check. Null in a new process, so its first scene counts as a load
  // too.
  const Scene* scene = nullptr;
  // Objects alive outside the scenes right after the first load: what a later load may not add to.
  std::optional<size_t> offSceneBaseline;
};

// An object with three components adds 4, to be set against Object::LiveCount in Check.
size_t ObjectsInScenes(Engine& engine) {
  size_t count = 0;
  for (Scene* scene : {&engine.activeScene(), &engine.persistentScene()})
    for (GameObject* object : scene->AllObjects()) count += 1 + object->components().size();
  return count;
}

// Counts objects that hold a T, not the components: two on one object still count as one.
template <class T>
int Count(Engine& engine) {
  int count = 0;
  for (Scene* scene : {&engine.activeScene(), &engine.persistentScene()})
    for (GameObject* object : scene->AllObjects()) count += object->GetComponent<T>() != nullptr;
  return count;
}

class Soak {
 public:
  // Both references are kept, so the options and the figures must outlive the Soak.
  Soak(const SoakOptions& options, SoakFigures& figures)
      : options_(options), figures_(figures), random_(options.seed) {}

  void Run() {
    auto started = std::chrono::steady_clock::now();
    int64_t endNs = static_cast<int64_t>(options_.gameHours * static_cast<double>(kHourNs));
    // Game time advances by a fixed step per frame, whatever the real time a frame takes.
    int64_t playedNs = 0;
    Start();
    while (playedNs < endNs) {
      if (process_->platform.QuitRequested()) {
        ++figures_.restarts;
        Start();
      }
      ActRandomly();
      process_->engine->Step(Engine::kDefaultFrameNs);
      playedNs += Engine::kDefaultFrameNs;
      ++figures_.frames;
      Log::Drain();
      Check();
      if (!rssAtHourTaken_ && playedNs >= kHourNs) {
        figures_.rssAtOneHourMb = ResidentMb();
        rssAtHourTaken_ = true;
      }
      // A long run that is stopped early still leaves its figures up to the last hour.
      if (playedNs >= kHourNs && playedNs % kHourNs < Engine::kDefaultFrameNs)
        ReportProgress(playedNs, started);
    }
    figures_.gameHours = static_cast<double>(playedNs) / static_cast<double>(kHourNs);
    // Read while the process is still alive, as the one-hour figure was, so that the two compare.
    figures_.rssAtEndMb = ResidentMb();
    // With 200 MB at one hour and 16 allowed, 216 passes and 217 is a violation. A run shorter
    // than an hour has nothing to compare with.
    if (rssAtHourTaken_ && figures_.rssAtEndMb > figures_.rssAtOneHourMb + options_.allowedGrowthMb)
      Violate("the resident size grew from " + std::to_string(figures_.rssAtOneHourMb) +
              " MB at one hour to " + std::to_string(figures_.rssAtEndMb) + " MB");
    process_.reset();
    figures_.realSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  }

 private:
  // Runs once per game hour, since the remainder is below one frame only on the first frame at or
  // past a full hour. It fills in a copy, leaving the final figures to Run.
  void ReportProgress(int64_t playedNs, std::chrono::steady_clock::time_point started) {
    SoakFigures sofar = figures_;
    sofar.gameHours = static_cast<double>(playedNs) / static_cast<double>(kHourNs);
    sofar.rssAtEndMb = ResidentMb();
    sofar.realSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::cerr << "so far: " << SoakSummary(sofar) << std::endl;
  }

  void Start() {
    // The old engine goes before the new one is built; assigning directly would have both alive at
    // once on the same store.
    process_.reset();
    process_ = std::make_unique<GameProcess>();
    process_->engine = std::make_unique<Engine>(
        EngineConfig{&process_->platform, &store_, random_(), GW_ASSET_DIR});
    if (Error error = RegisterBuildList(*process_->engine, GW_ASSET_DIR)) {
      Violate("the build list does not load: " + *error);
      return;
    }
    process_->engine->LoadScene(0);
    // The new engine has seen no key presses, so the record of held keys starts empty as well.
    held_.clear();
  }

  // Gives 0 to n - 1; n must be positive, as it is the divisor.
  int Below(int n) { return static_cast<int>(random_() % static_cast<uint64_t>(n)); }
  bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(random_) < p; }

  // The chances are per frame. A chosen key flips between down and up, so it stays held until
  // drawn again: with 22 keys at 0.08, about 275 frames on average.
  void ActRandomly() {
    Engine& engine = *process_->engine;
    Input& input = engine.input();
    if (Chance(0.08)) {
      const char* key = kKeys[Below(static_cast<int>(std::size(kKeys)))];
      bool down = !held_.count(key);
      input.SetKey(key, down);
      if (down)
        held_.insert(key);
      else
        held_.erase(key);
    }
    if (Chance(0.2))
      input.SetAxis(kAxes[Below(static_cast<int>(std::size(kAxes)))],
                    std::uniform_real_distribution<float>(-1, 1)(random_));
    if (Chance(1.0 / 45)) ClickSomething(engine);
    if (Chance(1.0 / 3000)) engine.SetFocus(Chance(0.5));
    if (Chance(1.0 / 20000)) LoadRandomScene(engine);
  }

  // The list is finished before the click, so whatever the button does to the scenes cannot
  // disturb the walk over their objects.
  void ClickSomething(Engine& engine) {
    std::vector<Button*> usable;
    for (Scene* scene : {&engine.activeScene(), &engine.persistentScene()})
      for (GameObject* object : scene->AllObjects())
        if (Button* button = object->GetComponent<Button>();
            button && object->activeInHierarchy() && button->enabled() && button->IsInteractable())
          usable.push_back(button);
    if (usable.empty()) return;
    usable[static_cast<size_t>(Below(static_cast<int>(usable.size())))]->Click();
    ++figures_.clicks;
  }

  // A hand-over as the menus write it, then the scene: what a player reaches through the menus,
  // reached faster.
  void LoadRandomScene(Engine& engine) {
    // Clears what an earlier hand-over left before the new values go in.
    CommonInfo::Reset();
    CommonInfo::levelToLoad = Below(3);
    CommonInfo::levelToUnlock = CommonInfo::levelToLoad + 2;
    CommonInfo::mode = kQuickModes[Below(static_cast<int>(std::size(kQuickModes)))];
    CommonInfo::monster = Chance(0.5) ? "zombie" : "creture";
    CommonInfo::canGoWithExtraPlayer = Chance(0.5);
    // A single draw decides all four flags, so exactly one team mode is on.
    int team = Below(4);
    CommonInfo::teamDeathMatchTDM = team == 0;
    CommonInfo::freeForAllTDM = team == 1;
    CommonInfo::gunGameTDM = team == 2;
    CommonInfo::suvivalTDM = team == 3;
    CommonInfo::isCretureModeTDM = Chance(0.5);
    CommonInfo::enemiesToKillTDM = 1 + Below(20);
    CommonInfo::currentWave = 1 + Below(5);
    engine.LoadScene(Below(static_cast<int>(engine.SceneCount())));
  }

  void Check() {
    Engine& engine = *process_->engine;
    std::string frame =
        "frame " + std::to_string(figures_.frames) + " (" + engine.activeScene().name() + "): ";
    float scale = engine.clock().timeScale();
    if (scale != 0 && scale != 1) Violate(frame + "time scale " + std::to_string(scale));

    int coins = SavedKeys::Read(engine, SavedKeys::Coins);
    int medkits = SavedKeys::Read(engine, SavedKeys::Medkits);
    int grenades = SavedKeys::Read(engine, SavedKeys::Grenades);
    int kills = SavedKeys::Read(engine, SavedKeys::TotalKills);
    if (coins < 0) Violate(frame + "coins " + std::to_string(coins));
    if (medkits < 0) Violate(frame + "medkits " + std::to_string(medkits));
    if (grenades < 0) Violate(frame + "grenades " + std::to_string(grenades));
    // lastKills_ belongs to the Soak, not the process, so a total lost over a restart is caught
    // too.
    if (kills < lastKills_) Violate(frame + "total kills fell to " + std::to_string(kills));
    // Taken even after a fall, so a drop from 12 to 9 is reported once and later frames compare
    // with 9.
    lastKills_ = kills;

    // None at all is fine; only a second one is a violation.
    CheckSingle<GameManagerForQuickMatch>(engine, frame, "GameManagerForQuickMatch");
    CheckSingle<StoryManager>(engine, frame, "StoryManager");
    CheckSingle<TDMManager>(engine, frame, "TDMManager");
    CheckSingle<UIManager>(engine, frame, "UIManager");
    CheckSingle<MainMenuManager>(engine, frame, "MainMenuManager");
    CheckSingle<AdManager>(engine, frame, "AdManager");

    const Scene* scene = &engine.activeScene();
    // The leftover count below walks all objects, and runs only when the active scene has changed.
    if (scene == process_->scene) return;
    // A load just completed: everything alive now belongs to a scene, but for what lived outside
    // them after the first load (a static, a template cache).
    process_->scene = scene;
    ++figures_.sceneLoads;
    size_t inScenes = ObjectsInScenes(engine);
    size_t alive = Object::LiveCount();
    // The sizes are unsigned, so a plain subtraction would wrap to a huge number if fewer were
    // alive than counted.
    size_t offScene = alive > inScenes ? alive - inScenes : 0;
    // Set once per process and never raised: with a baseline of 50, a load that leaves 53 reports
    // 3, and so does the next one if they remain.
    if (!process_->offSceneBaseline) process_->offSceneBaseline = offScene;
    if (offScene > *process_->offSceneBaseline)
      Violate(frame + std::to_string(offScene - *process_->offSceneBaseline) +
              " objects outlived their scene");
  }

  template <class T>
  void CheckSingle(Engine& engine, const std::string& frame, const char* name) {
    if (int n = Count<T>(engine); n > 1) Violate(frame + std::to_string(n) + " " + name);
  }

  void Violate(const std::string& what) {
    ++figures_.violationCount;
    if (figures_.violations.size() < kViolationsKept) figures_.violations.push_back(what);
  }

  const SoakOptions& options_;
  SoakFigures& figures_;
  std::mt19937_64 random_;
  // Declared before process_, so it is destroyed after the engine that points to it.
  MemoryStore store_;
  std::unique_ptr<GameProcess> process_;
  std::set<std::string> held_;
  int lastKills_ = 0;
  bool rssAtHourTaken_ = false;
};

}  // namespace

// The types are registered before any engine exists, because Start loads a scene straight away.
SoakFigures RunSoak(const SoakOptions& options) {
  RegisterEngineComponents();
  RegisterPackageComponents();
  RegisterGameComponents();
  SoakFigures figures;
  Soak(options, figures).Run();
  return figures;
}

// Also used for interim figures. Text beyond the buffer would be cut off, not written past its
// end.
std::string SoakSummary(const SoakFigures& f) {
  char line[512];
  std::snprintf(line, sizeof line,
                "soak: %.2f game hours, %llu frames, %llu scene loads, %llu restarts, %llu clicks, "
                "RSS %.1f MB at 1 h, %.1f MB at end, %.0f s real, %llu violations",
                f.gameHours, static_cast<unsigned long long>(f.frames),
                static_cast<unsigned long long>(f.sceneLoads),
                static_cast<unsigned long long>(f.restarts),
                static_cast<unsigned long long>(f.clicks), f.rssAtOneHourMb, f.rssAtEndMb,
                f.realSeconds, static_cast<unsigned long long>(f.violationCount));
  return line;
}

}  // namespace gw
