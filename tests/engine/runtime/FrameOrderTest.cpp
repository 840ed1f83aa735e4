#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/runtime/Engine.h"
#include "tests/engine/core/EngineFixture.h"

namespace gw {
namespace {

using Trace = std::vector<std::string>;

// Writes into the trace the name of every hook it gets.
class Logger : public Component {
  GW_COMPONENT(Logger)

 public:
  Trace* trace = nullptr;
  void Start() override { Log("Start"); }
  void OnDestroy() override { Log("OnDestroy"); }
  void Log(const std::string& what) { trace->push_back(name() + "." + what); }
};

// Each frame: every hook of the frame loop, two routines started in order, a delayed call made
// in Update (due the next frame), and on the second frame the removal of another object.
class Tracer : public Logger {
  GW_COMPONENT(Tracer)

 public:
  Ref<GameObject> doomed;

  void Start() override {
    Log("Start");
    StartRoutine(Loop("first"));
    StartRoutine(Loop("second"));
  }
  void FixedUpdate() override { Log("FixedUpdate"); }
  void OnTriggerEnter(Collider&) override { Log("TriggerEnter"); }
  void OnTriggerStay(Collider&) override { Log("TriggerStay"); }
  void Update() override {
    Log("Update");
    Invoke([this] { Log("Delayed"); }, 0);
    if (++updates_ == 1) {
      GameObject* late = world().CreateObject("Late");
      late->AddComponent<Logger>()->trace = trace;
    }
    if (updates_ == 2) Destroy(doomed.Get());
  }
  void LateUpdate() override { Log("LateUpdate"); }

 private:
  Routine Loop(std::string label) {
    for (;;) {
      Log("Routine " + label);
      co_await NextFrame{};
    }
  }
  int updates_ = 0;
};

// The trace outlives the engine (a base constructed before it): components still write into it
// while the engine shuts down.
struct TraceLog {
  Trace trace;
};

class FrameOrderTest : public ::testing::Test, public TraceLog, public test::EngineFixture {
 protected:
  // Two fixed steps of 0.02 s fit a frame of 0.04 s.
  static constexpr int64_t kTwoFixedSteps = 40'000'000;

  void SetUp() override {
    GameObject* zone = engine.CreateObject("Zone");
    zone->AddComponent<BoxCollider>()->isTrigger = true;
    tracer = zone->AddComponent<Tracer>();
    tracer->trace = &trace;
    engine.CreateObject("Body")->AddComponent<BoxCollider>();
    GameObject* doomed = engine.CreateObject("Doomed");
    doomed->AddComponent<Logger>()->trace = &trace;
    tracer->doomed = doomed;
  }

  Tracer* tracer = nullptr;
};

TEST_F(FrameOrderTest, EveryStepOfTheFrameRunsInTheDocumentedOrder) {
  engine.Step(kTwoFixedSteps);
  EXPECT_EQ(trace, (Trace{"Zone.Start", "Zone.Routine first", "Zone.Routine second", "Doomed.Start",
                          "Zone.FixedUpdate", "Zone.TriggerEnter", "Zone.FixedUpdate",
                          "Zone.TriggerStay", "Zone.Update", "Zone.LateUpdate"}));
  trace.clear();

  engine.Step(kTwoFixedSteps);
  // Starts of new components; per fixed step FixedUpdate, then the trigger reports; Update;
  // routines in the order they were started, then delayed calls; LateUpdate; removals.
  EXPECT_EQ(trace,
            (Trace{"Late.Start", "Zone.FixedUpdate", "Zone.TriggerStay", "Zone.FixedUpdate",
                   "Zone.TriggerStay", "Zone.Update", "Zone.Routine first", "Zone.Routine second",
                   "Zone.Delayed", "Zone.LateUpdate", "Doomed.OnDestroy"}));
}

}  // namespace
}  // namespace gw
