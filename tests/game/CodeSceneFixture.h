#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/runtime/Engine.h"
#include "engine/store/MemoryStore.h"
#include "tests/engine/core/EngineFixture.h"

namespace gw::test {

// Adds objects to a scene that is not live yet, so that the load wakes them in order, as it does
// the objects of a scene file.
class SceneBuild {
 public:
  explicit SceneBuild(Scene& scene) : scene_(scene) {}

  GameObject* Object(const std::string& name, GameObject* parent = nullptr, bool active = true) {
    auto owned = std::make_unique<GameObject>(name);
    GameObject* object = scene_.AddRoot(std::move(owned));
    if (parent) object->SetParent(parent);
    object->SetActive(active);
    return object;
  }
  template <class T>
  T* With(const std::string& name, GameObject* parent = nullptr) {
    return Object(name, parent)->AddComponent<T>();
  }

 private:
  Scene& scene_;
};

// A scene built in code and opened as a scene load opens it, over a recording platform and a
// memory store, with the engine's templates taken from the test data folder.
class CodeSceneFixture : public EngineFixture {
 public:
  CodeSceneFixture() : EngineFixture(1, GW_TEST_DATA_DIR) {}

  LogCapture log;

  // Registers the scene (once) and loads it; the scene is live and one frame has run on return.
  void Open(std::function<void(SceneBuild&)> build, const std::string& name) {
    if (engine.SceneIndexOf(name) < 0)
      engine.RegisterScene(name, [this, name](Scene& scene) -> Error {
        SceneBuild b(scene);
        builds_[name](b);
        return std::nullopt;
      });
    builds_[name] = std::move(build);
    engine.LoadScene(name);
    Frames(1);
  }
  // An empty scene of that name, for a load to land in.
  void RegisterEmptyScene(const std::string& name) {
    if (engine.SceneIndexOf(name) < 0)
      engine.RegisterScene(name, [](Scene&) -> Error { return std::nullopt; });
  }

  // Frames of the headless length until `seconds` of game time have passed at time scale 1.
  void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }

 private:
  std::map<std::string, std::function<void(SceneBuild&)>> builds_;
};

}  // namespace gw::test
