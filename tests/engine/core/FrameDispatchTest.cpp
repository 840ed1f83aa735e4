/*
 * Checks which frame callbacks a component gets and in what order, above all when components are
 * enabled, created or destroyed while a pass is running. Recorder writes each callback to a shared
 * trace and can run a test's action from inside Start or Update. Tests step a frame, then compare
 * and empty the trace with Take, so each comparison covers only what happened since the last one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "tests/engine/core/EngineFixture.h"

namespace gw {
namespace {

using Trace = std::vector<std::string>;
// Global because components have no link to the fixture; SetUp clears it, as it outlives each
// test.
Trace gTrace;

// Records its Start and frame callbacks; `onStart` / `onUpdate` let a test act mid-pass.
class Recorder : public Component {
  GW_COMPONENT(Recorder)

 public:
  std::function<void()> onStart, onUpdate;
  void Start() override {
    // Recorded before the action runs, so whatever the action triggers comes later in the trace.
    gTrace.push_back(name() + ".Start");
    if (onStart) onStart();
  }
  void FixedUpdate() override { gTrace.push_back(name() + ".FixedUpdate"); }
  void Update() override {
    gTrace.push_back(name() + ".Update");
    if (onUpdate) onUpdate();
  }
  void LateUpdate() override { gTrace.push_back(name() + ".LateUpdate"); }
};

// Declares nothing of the frame itself; a subclass below it may.
class Quiet : public Component {
  GW_COMPONENT(Quiet)
};

// Overrides Update without declaring a type name of its own.
class LoudQuiet : public Quiet {
 public:
  void Update() override { gTrace.push_back(name() + ".Update"); }
};

// Returns the trace and leaves it empty for the next comparison.
Trace Take() {
  return std::exchange(gTrace, {});
}

class FrameDispatchTest : public ::testing::Test, public test::EngineFixture {
 protected:
  void SetUp() override { gTrace.clear(); }
  Recorder* Add(const std::string& name, bool enabled = true) {
    Recorder* r = engine.CreateObject(name)->AddComponent<Recorder>();
    // Set before any frame has run, so a component added as disabled has not been started yet.
    r->SetEnabled(enabled);
    return r;
  }
  // One frame without its fixed step, so that traces show Start, Update and LateUpdate only.
  void Frame() { engine.Step(1'000'000); }
};

TEST_F(FrameDispatchTest, StartPassKeepsCreationOrderForComponentsMadeReadyDuringIt) {
  Recorder* early = Add("Early", false);
  Recorder* trigger = Add("Trigger", false);
  Recorder* late = Add("Late", false);
  trigger->onStart = [&] {
    early->SetEnabled(true);
    late->SetEnabled(true);
    // Last in creation order, yet unlike Late it does not join the running pass: an object created
    // during the pass starts in the next frame.
    engine.CreateObject("New")->AddComponent<Recorder>();
  };
  Frame();
  EXPECT_TRUE(Take().empty());
  trigger->SetEnabled(true);
  Frame();
  EXPECT_EQ(Take(), (Trace{"Trigger.Start", "Late.Start", "Trigger.Update", "Late.Update",
                           "Trigger.LateUpdate", "Late.LateUpdate"}))
      << "one made ready later in creation order joins the pass; an earlier one waits";
  Frame();
  EXPECT_EQ(Take(), (Trace{"Early.Start", "New.Start", "Early.Update", "Trigger.Update",
                           "Late.Update", "New.Update", "Early.LateUpdate", "Trigger.LateUpdate",
                           "Late.LateUpdate", "New.LateUpdate"}))
      << "one that started late still updates in creation order";
}

TEST_F(FrameDispatchTest, ComponentSwitchedOffBeforeItsFirstFrameStartsWhenSwitchedOnAgain) {
  Recorder* r = Add("R");
  // Enabled goes off and on again while the object itself turns inactive, so the component only
  // becomes ready at SetActive(true) and must then start exactly once.
  r->SetEnabled(false);
  r->gameObject().SetActive(false);
  r->SetEnabled(true);
  Frame();
  EXPECT_TRUE(Take().empty());
  r->gameObject().SetActive(true);
  Frame();
  EXPECT_EQ(Take(), (Trace{"R.Start", "R.Update", "R.LateUpdate"}));
}

// What an earlier component does to a later one in its Update, and what the later one then gets
// in the same frame.
struct MidPassCase {
  const char* what;
  std::function<void(World&, Recorder& later)> act;
  Trace expected;
};

// Each case changes a component from within an earlier one's Update and compares the rest of that
// same frame.
class MidPassTest : public FrameDispatchTest, public ::testing::WithParamInterface<MidPassCase> {};

TEST_P(MidPassTest, LaterComponentSeesTheChangeInTheSamePass) {
  const MidPassCase& c = GetParam();
  Recorder* first = Add("First");
  Recorder* later = Add("Later");
  Recorder* reenabled = Add("Off");
  Frame();
  // Off has had its first frame by now, so enabling it again brings updates but no second Start.
  // The Take after it drops the first frame's trace.
  reenabled->SetEnabled(false);
  Take();
  first->onUpdate = [&] {
    // The std::string makes this a comparison of text; two const char pointers would be compared
    // by address.
    c.act(engine, c.what == std::string("enable") ? *reenabled : *later);
    // Acts once only: in the next frame the component it points to may already be destroyed.
    first->onUpdate = nullptr;
  };
  Frame();
  EXPECT_EQ(Take(), c.expected) << c.what;
  Frame();  // the lists are compacted at the frame's end: the next frame still runs cleanly
}

// An immediate change takes the later component out of the running pass at once, or brings it in,
// whereas Destroy leaves it in place until the frame ends, so it still gets Update and LateUpdate.
INSTANTIATE_TEST_SUITE_P(
    Cases, MidPassTest,
    ::testing::Values(
        MidPassCase{"disable",
                    [](World&, Recorder& r) { r.SetEnabled(false); },
                    {"First.Update", "First.LateUpdate"}},
        MidPassCase{"deactivate",
                    [](World&, Recorder& r) { r.gameObject().SetActive(false); },
                    {"First.Update", "First.LateUpdate"}},
        MidPassCase{"destroy now",
                    [](World& w, Recorder& r) { w.DestroyImmediate(&r.gameObject()); },
                    {"First.Update", "First.LateUpdate"}},
        MidPassCase{"destroy at frame end",
                    [](World& w, Recorder& r) { w.Destroy(&r.gameObject()); },
                    {"First.Update", "Later.Update", "First.LateUpdate", "Later.LateUpdate"}},
        MidPassCase{"enable",
                    [](World&, Recorder& r) { r.SetEnabled(true); },
                    {"First.Update", "Later.Update", "Off.Update", "First.LateUpdate",
                     "Later.LateUpdate", "Off.LateUpdate"}}),
    [](const auto& param) {
      // GoogleTest does not accept spaces in test names, so "destroy now" becomes "destroy_now".
      std::string n = param.param.what;
      for (char& ch : n)
        if (ch == ' ') ch = '_';
      return n;
    });

TEST_F(FrameDispatchTest, SubclassWithoutItsOwnTypeNameGetsWhatItOverrides) {
  engine.CreateObject("Loud")->AddComponent<LoudQuiet>();
  engine.CreateObject("Plain")->AddComponent<Quiet>();
  Frame();
  EXPECT_EQ(Take(), (Trace{"Loud.Update"}));
}

}  // namespace
}  // namespace gw
