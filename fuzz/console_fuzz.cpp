// The console's command parser and dispatcher on arbitrary lines, against a loaded game scene
// (main menu, quick match, team match, story). The engine is kept between inputs for speed and
// made afresh when the game quit, the scene changed or a number of inputs ran on it; each fresh
// one loads the next of the scenes in turn. An input whose first line is "#scene NAME" runs on a
// world of that scene (so that a crash replays alone). Frames per input are bounded: `step 1e9` is
// a fair command, only not one to wait for here.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/Console.h"
#include "engine/data/SceneLoader.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/runtime/Engine.h"
#include "fuzz/FuzzWorld.h"

namespace {

constexpr const char* kScenes[] = {"MainMenu", "QuickMatch", "TDM", "Story"};
constexpr int kFramesPerInput = 60;
constexpr int kInputsPerWorld = 200;

struct ConsoleWorld {
  gw::FuzzWorld world;
  std::string scene;
  int inputs = 0;

  size_t nextScene = 0;

  // `wanted` empty: any scene will do.
  gw::Engine& Ready(std::string wanted) {
    gw::Engine& current = world.engine();
    bool usable = !scene.empty() && (wanted.empty() || wanted == scene) &&
                  inputs < kInputsPerWorld && !world.platform().QuitRequested() &&
                  current.activeScene().name() == scene;
    if (usable) {
      ++inputs;
      return current;
    }
    if (wanted.empty()) wanted = kScenes[nextScene++ % std::size(kScenes)];
    world.Restart();
    gw::Engine& engine = world.engine();
    gw::RegisterBuildList(engine, GW_ASSET_DIR);
    engine.LoadScene(wanted);
    engine.Step();
    scene = wanted;
    inputs = 1;
    return engine;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static ConsoleWorld& console = *new ConsoleWorld;
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  std::string scene;
  if (rest.rfind("#scene ", 0) == 0) {
    auto [line, after] = gw::SplitAt(rest.substr(7), "\n");
    for (const char* known : kScenes)
      if (line == known) scene = known;
    rest = after;
  }
  gw::Engine& engine = console.Ready(scene);
  gw::HeadlessPlatform& platform = console.world.platform();

  int frames = 0;
  gw::Console commands(engine, [&] {
    if (++frames >= kFramesPerInput) platform.Quit();
  });
  while (!rest.empty() && !commands.finished()) {
    auto [line, after] = gw::SplitAt(rest, "\n");
    std::string answer = commands.Execute(std::string(line));
    if (answer.empty() || answer.front() != '{' || answer.back() != '}') __builtin_trap();
    if (after.data() == nullptr || line.size() == rest.size()) break;
    rest = after;
  }
  gw::DropLogLines();
  return 0;
}
