// The scene and template loader on arbitrary text, the way the game uses it: the input is a scene
// file, optionally followed by the separator line and a template file "Fuzz" that the scene may
// copy (next to the game's own templates). The scene is loaded, made live and run for a few
// frames, since designer data that loads must not crash the game when it runs either.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "engine/data/JsonFile.h"
#include "engine/data/SceneLoader.h"
#include "engine/runtime/Engine.h"
#include "fuzz/FuzzWorld.h"

namespace {

constexpr std::string_view kTemplateSeparator = "\n----template----\n";

gw::FuzzWorld& World() {
  static gw::FuzzWorld& world = *new gw::FuzzWorld;
  static bool ready = [] {
    std::filesystem::path templates = world.scratch() / "templates";
    std::filesystem::create_directories(templates);
    for (const auto& file :
         std::filesystem::directory_iterator(std::filesystem::path(GW_ASSET_DIR) / "templates"))
      std::filesystem::copy_file(file.path(), templates / file.path().filename(),
                                 std::filesystem::copy_options::overwrite_existing);
    return true;
  }();
  (void)ready;
  return world;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  gw::FuzzWorld& world = World();
  std::string_view input(reinterpret_cast<const char*>(data), size);
  auto [sceneText, templateText] = gw::SplitAt(input, kTemplateSeparator);

  std::filesystem::path templateFile = world.scratch() / "templates" / "Fuzz.json";
  if (templateText.empty()) {
    std::filesystem::remove(templateFile);
  } else {
    std::ofstream(templateFile, std::ios::binary | std::ios::trunc)
        .write(templateText.data(), static_cast<std::streamsize>(templateText.size()));
  }

  world.Restart(world.scratch().string());
  gw::Engine& engine = world.engine();
  std::string text(sceneText);
  engine.RegisterScene("Fuzz", [&engine, text](gw::Scene& scene) -> gw::Error {
    gw::Json doc;
    if (gw::Error error = gw::ParseJsonText(text, "scenes/Fuzz.json", doc)) return error;
    return gw::LoadSceneJson(doc, "scenes/Fuzz.json", scene, engine.templates());
  });
  engine.LoadScene(0);
  engine.StepFrames(4);
  gw::DropLogLines();
  return 0;
}
