#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/core/EngineFixture.h"

namespace gw::test {

// Writes every trigger report its object hears as "Receiver enter Other" into a shared list.
class TriggerRecorder : public Component {
  GW_COMPONENT(TriggerRecorder)

 public:
  std::vector<std::string>* log = nullptr;

  void OnTriggerEnter(Collider& other) override { Write("enter", other); }
  void OnTriggerStay(Collider& other) override { Write("stay", other); }
  void OnTriggerExit(Collider& other) override { Write("exit", other); }

 private:
  void Write(const char* kind, Collider& other) {
    if (log) log->push_back(name() + " " + kind + " " + other.name());
  }
};

// Counts the engine's fixed steps, so tests can step by physics steps with ordinary frames.
class FixedStepCounter : public Component {
  GW_COMPONENT(FixedStepCounter)

 public:
  int steps = 0;
  void FixedUpdate() override { ++steps; }
};

// The report list outlives the engine (a base constructed before it), so nothing a component does
// while the engine shuts down can write into a freed list.
struct TriggerReportLog {
  std::vector<std::string> reports;
};

class PhysicsFixture : public ::testing::Test, public TriggerReportLog, public EngineFixture {
 protected:
  void SetUp() override {
    GameObject* clock = engine.CreateObject("Clock");
    counter_ = clock->AddComponent<FixedStepCounter>();
    engine.DontDestroyOnLoad(clock);  // scene loads in a test must not take the counter along
  }

  // Runs 1/60 s frames until `n` more fixed steps have passed (a frame holds 0 or 1 of them).
  void FixedSteps(int n) {
    int target = counter_->steps + n;
    for (int guard = 0; counter_->steps < target && guard < 10 * n + 10; ++guard) engine.Step();
    ASSERT_EQ(counter_->steps, target);
  }
  int fixedStepCount() const { return counter_->steps; }

  template <class ColliderType>
  ColliderType* Body(const std::string& name, Vector3 position, bool trigger = false,
                     GameObject* parent = nullptr) {
    GameObject* object = engine.CreateObject(name, parent);
    object->transform().SetLocalPosition(position);
    auto* recorder = object->AddComponent<TriggerRecorder>();
    recorder->log = &reports;
    auto* collider = object->AddComponent<ColliderType>();
    collider->isTrigger = trigger;
    return collider;
  }
  SphereCollider* Ball(const std::string& name, Vector3 position, float radius,
                       bool trigger = false, GameObject* parent = nullptr) {
    auto* c = Body<SphereCollider>(name, position, trigger, parent);
    c->radius = radius;
    return c;
  }
  BoxCollider* Crate(const std::string& name, Vector3 position, Vector3 size, bool trigger = false,
                     GameObject* parent = nullptr) {
    auto* c = Body<BoxCollider>(name, position, trigger, parent);
    c->size = size;
    return c;
  }

  std::vector<std::string> TakeReports() { return std::exchange(reports, {}); }

 private:
  FixedStepCounter* counter_ = nullptr;
};

}  // namespace gw::test
