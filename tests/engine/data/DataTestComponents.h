#pragma once

#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Describer.h"
#include "engine/data/EventList.h"
#include "engine/data/TemplateRef.h"
#include "engine/runtime/Engine.h"
#include "engine/store/MemoryStore.h"
#include "tests/engine/core/EngineFixture.h"

// Components that the scene and template fixtures under tests/data name. Shared by the loader,
// library and copy tests because the component registry is process-wide: one type per name.
namespace gw::test {

inline std::vector<std::string>& DataCalls() {
  static std::vector<std::string> calls;
  return calls;
}

inline std::vector<std::string> TakeDataCalls() {
  return std::exchange(DataCalls(), {});
}

// A designer row with a reference in it.
struct TestLoot {
  std::string item;
  int count = 1;
  Ref<GameObject> holder;

  void Describe(Describer& d) {
    d.Field("item", item);
    d.Field("count", count);
    d.Field("holder", holder);
  }
};

class TestCrate : public Component {
  GW_COMPONENT(TestCrate)

 public:
  int count = 0;
  float weight = 1.5f;
  std::string label = "crate";
  Vector3 offset;
  Ref<GameObject> target;
  Ref<TestCrate> partner;
  std::vector<Ref<GameObject>> targets;
  TemplateRef spawn;
  std::vector<TemplateRef> drops;
  TestLoot loot;
  EventList onOpen;
  int opened = 0;

  void Open() { ++opened; }

  void Describe(Describer& d) override {
    d.Field("count", count);
    d.Field("weight", weight);
    d.Field("label", label);
    d.Field("offset", offset);
    d.Field("target", target);
    d.Field("partner", partner);
    d.Field("targets", targets);
    d.Field("spawn", spawn);
    d.Field("drops", drops);
    d.Field("loot", loot);
    d.Field("onOpen", onOpen);
    d.Operation("Open", &TestCrate::Open);
  }

  void Awake() override { DataCalls().push_back(name() + ".Awake"); }
  void OnEnable() override { DataCalls().push_back(name() + ".OnEnable"); }
  void Start() override { DataCalls().push_back(name() + ".Start"); }
  void Update() override { DataCalls().push_back(name() + ".Update"); }
};

class TestMarker : public Component {
  GW_COMPONENT(TestMarker)

 public:
  Ref<TestCrate> crate;
  Ref<Transform> anchor;
  Color tint;

  void Describe(Describer& d) override {
    d.Field("crate", crate);
    d.Field("anchor", anchor);
    d.Field("tint", tint);
  }

  void Awake() override { DataCalls().push_back(name() + ".Marker.Awake"); }
  void Start() override { DataCalls().push_back(name() + ".Marker.Start"); }
};

inline void RegisterDataTestComponents() {
  ComponentRegistry::Instance().Register<TestCrate>();
  ComponentRegistry::Instance().Register<TestMarker>();
}

// Whether some captured line holds `part` (LogCapture::Contains wants the whole line).
inline bool LogMentions(const LogCapture& log, std::string_view part) {
  for (const std::string& text : log.Texts())
    if (text.find(part) != std::string::npos) return true;
  return false;
}

inline std::string TestDataDir() {
  return GW_TEST_DATA_DIR;
}
inline std::string TestScene(const std::string& name) {
  return TestDataDir() + "/scenes/" + name + ".json";
}

// A headless engine whose asset folder is tests/data, so that its template library serves the
// fixture templates.
struct DataEngineFixture : EngineFixture {
  DataEngineFixture() : EngineFixture(1, GW_TEST_DATA_DIR) {
    RegisterDataTestComponents();
    DataCalls().clear();
  }
  // A scene built by hand outside the engine must give its objects back through the engine, which
  // lists every component it has seen created.
  void Discard(Scene& scene) {
    std::vector<GameObject*> roots;
    for (auto& root : scene.roots()) roots.push_back(root.get());
    for (GameObject* root : roots) engine.DestroyImmediate(root);
  }
};

}  // namespace gw::test
