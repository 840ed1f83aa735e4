/*
 * Exercises coroutine routines and delayed calls owned by a component, driven by a fixture that
 * steps the engine whole frames. A started routine runs at once to its first suspension and later
 * frames resume it; waits and delays count scaled time. Routines report through references to the
 * test's local counters. Stopping, deactivation and destruction are covered too, as are the random
 * ranges.
 */
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/World.h"
#include "tests/engine/core/EngineFixture.h"

namespace gw {
namespace {

class Host : public Component {
  GW_COMPONENT(Host)
};

// The coroutine keeps only a reference to marks, so the caller's variable must outlive the
// routine.
Routine WaitThenMark(float seconds, int& marks) {
  co_await Wait{seconds};
  ++marks;
}

Routine CountFrames(int& frames) {
  for (;;) {
    ++frames;
    co_await NextFrame{};
  }
}

class RoutineTest : public ::testing::Test, public test::EngineFixture {
 protected:
  Host* host = engine.CreateObject("Host")->AddComponent<Host>();
};

TEST_F(RoutineTest, TwoSecondWaitEndsOnTheFrameThatReachesTwoSeconds) {
  int marks = 0;
  host->StartRoutine(WaitThenMark(2.0f, marks));
  // The counts rest on 60 frames to the second: 2.0 seconds are reached on frame 120, so frame 119
  // must still be waiting.
  Frames(119);
  EXPECT_EQ(marks, 0);
  Frames(1);
  EXPECT_EQ(marks, 1);
}

TEST_F(RoutineTest, WaitStandsStillWhileTimeScaleIsZero) {
  int marks = 0;
  host->StartRoutine(WaitThenMark(1.0f, marks));
  Frames(30);
  engine.clock().SetTimeScale(0);
  // The wait has used 30 of its 60 frames; these 600 add nothing, and the 30 after the pause
  // complete it.
  Frames(600);
  EXPECT_EQ(marks, 0);
  engine.clock().SetTimeScale(1);
  Frames(30);
  EXPECT_EQ(marks, 1);
}

TEST_F(RoutineTest, ZeroWaitGivesUpTheRestOfTheFrame) {
  int marks = 0;
  host->StartRoutine(WaitThenMark(0, marks));
  EXPECT_EQ(marks, 0);
  Frames(1);
  EXPECT_EQ(marks, 1);
}

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstSuspensionThenOncePerFrame) {
  int frames = 0;
  RoutineHandle handle = host->StartRoutine(CountFrames(frames));
  EXPECT_EQ(frames, 1);
  Frames(3);
  // One pass on starting and one in each of three frames make 4.
  EXPECT_EQ(frames, 4);
  host->StopRoutine(handle);
  Frames(3);
  EXPECT_EQ(frames, 4);
  host->StopRoutine(handle);  // stopping an ended routine is harmless
}

TEST_F(RoutineTest, UntilResumesInTheFirstFrameThePredicateHolds) {
  bool ready = false;
  int marks = 0;
  // State comes in as parameters because a coroutine copies those into its own frame, whereas
  // captures would stay behind in the lambda object.
  auto routine = [](bool& flag, int& count) -> Routine {
    auto isReady = [&flag] { return flag; };
    co_await Until{isReady};
    ++count;
  };
  host->StartRoutine(routine(ready, marks));
  Frames(5);
  EXPECT_EQ(marks, 0);
  ready = true;
  Frames(1);
  EXPECT_EQ(marks, 1);
}

TEST_F(RoutineTest, DeactivationStopsRoutinesButDelayedCallsStillFire) {
  int marks = 0, calls = 0;
  host->StartRoutine(WaitThenMark(0.5f, marks));
  host->Invoke([&] { ++calls; }, 0.5f);
  host->gameObject().SetActive(false);
  Frames(60);
  EXPECT_EQ(marks, 0);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(host->StartRoutine(WaitThenMark(0.1f, marks)))
      << "an inactive object starts no routine";
}

TEST_F(RoutineTest, RoutinesAndDelayedCallsDieWithTheirComponent) {
  int marks = 0, calls = 0;
  host->StartRoutine(WaitThenMark(0.5f, marks));
  host->Invoke([&] { ++calls; }, 0.5f);
  engine.Destroy(&host->gameObject());
  Frames(60);
  EXPECT_EQ(marks, 0);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(engine.routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, RoutineMayStopItselfAndStartOthers) {
  int marks = 0;
  RoutineHandle self;
  auto stopper = [](Host* h, RoutineHandle& me, int& count) -> Routine {
    co_await NextFrame{};
    h->StartRoutine(WaitThenMark(0, count));
    // The handle is read through a reference: self is assigned when StartRoutine returns, before
    // the frame that gets here. A copied parameter would still hold the empty handle.
    h->StopRoutine(me);
    co_await NextFrame{};
    count += 100;  // never reached
  };
  self = host->StartRoutine(stopper(host, self, marks));
  Frames(3);
  // The 1 comes from the routine started inside; had the stop failed, the count would be 101.
  EXPECT_EQ(marks, 1);
}

TEST_F(RoutineTest, DelayedCallUsesScaledTime) {
  int calls = 0;
  engine.Invoke([&] { ++calls; }, 1.0f);
  engine.clock().SetTimeScale(0.5f);
  // The scale changed after the call was made and still counts: at half speed 1.0 second takes 120
  // frames.
  Frames(119);
  EXPECT_EQ(calls, 0);
  Frames(1);
  EXPECT_EQ(calls, 1);
}

// Two delayed calls fall due in the same frame; the first ends the second's component (or cancels
// its calls). The second never runs after its component's OnDestroy or CancelInvokes.
TEST_F(RoutineTest, DelayedCallDueInTheSameFrameDoesNotOutliveItsComponentOrACancel) {
  struct Case {
    const char* label;
    void (*end)(World&, Host&);
  };
  const Case cases[] = {
      {"component destroyed", [](World& w, Host& h) { w.Destroy(&h); }},
      {"calls cancelled", [](World&, Host& h) { h.CancelInvokes(); }},
  };
  for (const Case& c : cases) {
    Host* first = engine.CreateObject("First")->AddComponent<Host>();
    Host* second = engine.CreateObject("Second")->AddComponent<Host>();
    int ran = 0;
    first->Invoke([&] { c.end(engine, *second); }, 0.5f);
    second->Invoke([&] { ++ran; }, 0.5f);
    // Both calls fall due after 30 frames, so 31 are enough for the second to have run if it
    // could.
    Frames(31);
    EXPECT_EQ(ran, 0) << c.label;
  }
}

TEST(RandomTest, IntegerRangesExcludeTheUpperBoundAndFloatsIncludeIt) {
  Random random(7);
  bool sawLow = false;
  for (int i = 0; i < 2000; ++i) {
    int v = random.RangeInt(15, 18);
    EXPECT_GE(v, 15);
    EXPECT_LT(v, 18);
    sawLow |= v == 15;
    float f = random.RangeFloat(0.5f, 0.75f);
    EXPECT_GE(f, 0.5f);
    EXPECT_LE(f, 0.75f);
  }
  EXPECT_TRUE(sawLow);
  // An empty range gives back its bound instead of failing.
  EXPECT_EQ(random.RangeInt(3, 3), 3);
  EXPECT_EQ(random.RangeFloat(2, 2), 2);
  // Equal seeds must give equal sequences.
  Random a(42), b(42);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(a.RangeInt(0, 1000), b.RangeInt(0, 1000));
}

}  // namespace
}  // namespace gw
