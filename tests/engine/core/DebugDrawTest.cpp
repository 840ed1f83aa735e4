// The designer overlays belong to a world: switching one on in one world leaves another alone.

#include "engine/core/DebugDraw.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"

namespace gw {
namespace {

// Adds exactly one line, so the number of collected lines tells whether the overlay was drawn.
void OneLine(World&, DebugDraw::Geometry& out) {
  out.lines.push_back({Vector3{0, 0, 0}, Vector3{1, 0, 0}, Color(1, 1, 1)});
}

TEST(DebugDrawTest, EachWorldHasItsOwnOverlaysAndSwitches) {
  World first, second;
  DebugDraw::Of(first).Register("navmesh", OneLine);
  // SetEnabled reports whether the name is known, not the new state.
  EXPECT_FALSE(DebugDraw::Of(first).SetEnabled("colliders", true)) << "never registered";
  EXPECT_TRUE(DebugDraw::Of(first).SetEnabled("navmesh", true));
  EXPECT_TRUE(DebugDraw::Of(first).Enabled("navmesh"));
  EXPECT_EQ(DebugDraw::Of(first).Collect(first).lines.size(), 1u);

  // The second world has seen no registration, so a switch or name shared between worlds would
  // show up here.
  EXPECT_FALSE(DebugDraw::Of(second).Enabled("navmesh"));
  EXPECT_TRUE(DebugDraw::Of(second).Names().empty());
  EXPECT_TRUE(DebugDraw::Of(second).Collect(second).lines.empty());

  DebugDraw::Of(first).Register("navmesh", OneLine);
  EXPECT_TRUE(DebugDraw::Of(first).Enabled("navmesh")) << "registered again, it keeps its state";
  // Switched off, the overlay stays registered but its callback adds nothing to what Collect
  // returns.
  DebugDraw::Of(first).SetEnabled("navmesh", false);
  EXPECT_TRUE(DebugDraw::Of(first).Collect(first).lines.empty());
}

}  // namespace
}  // namespace gw
