/*
 * Pins down when posted callbacks run: not in the posting thread but in a later drain, which the
 * engine's frame performs, and never in the same drain that posted them.
 */
#include "engine/core/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <thread>

#include "tests/engine/core/EngineFixture.h"

namespace gw {
namespace {

TEST(MainThreadQueueTest, CallbacksFromOtherThreadsRunOnTheMainThreadBetweenFrames) {
  test::EngineFixture f;
  std::thread::id ranOn;
  int runs = 0;
  std::thread worker([&] {
    f.engine.mainThreadQueue().Post([&] {
      ranOn = std::this_thread::get_id();
      ++runs;
    });
  });
  // Joining first guarantees that the post is complete before the frame, and that reading runs
  // races with nothing.
  worker.join();
  EXPECT_EQ(runs, 0) << "nothing runs until the loop drains";
  f.Frames(1);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST(MainThreadQueueTest, TasksPostedWhileDrainingWaitForTheNextDrain) {
  MainThreadQueue queue;
  int order = 0, first = 0, second = 0;
  queue.Post([&] {
    first = ++order;
    queue.Post([&] { second = ++order; });
  });
  queue.Drain();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  queue.Drain();
  EXPECT_EQ(second, 2);
  EXPECT_TRUE(queue.Empty());
}

}  // namespace
}  // namespace gw
