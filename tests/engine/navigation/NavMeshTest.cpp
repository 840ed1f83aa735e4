#include "engine/navigation/NavMesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Quaternion.h"
#include "engine/navigation/NavCrowd.h"

namespace gw {
namespace {

WorldShape Block(Vector3 bottom, Vector3 size) {
  return WorldShape::Box(bottom + Vector3{0, size.y / 2, 0}, Quaternion(), size * 0.5f);
}

// A 30 x 30 yard with a wall across its middle that leaves a gap at the east end, and a closed
// pen in the west.
std::vector<WorldShape> Yard() {
  return {
      Block({0, -0.2f, 0}, {30, 0.2f, 30}),
      Block({-2, 0, 0}, {22, 3, 0.4f}),  // from x = -13 to 9; the gap is from 9 to 15
      Block({-10, 0, 8}, {6, 3, 0.4f}),
      Block({-10, 0, 12}, {6, 3, 0.4f}),
      Block({-13, 0, 10}, {0.4f, 3, 4}),
      Block({-7, 0, 10}, {0.4f, 3, 4}),
      Block({8, 0, 8}, {3, 2.6f, 3}),  // a container to stand on
  };
}

class NavMeshTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    mesh = NavMesh::Build(Yard(), NavMesh::Settings{}, &error);
    ASSERT_TRUE(mesh) << error;
  }
  std::unique_ptr<NavMesh> mesh;
};

TEST_F(NavMeshTest, APathLeadsRoundAWallThroughItsGap) {
  std::vector<Vector3> path = mesh->FindPath({0, 0, -5}, {0, 0, 5});
  ASSERT_GE(path.size(), 3u) << "not straight through the wall";
  bool throughGap = std::any_of(path.begin(), path.end(),
                                [](Vector3 p) { return p.x > 9 && std::fabs(p.z) < 1; });
  EXPECT_TRUE(throughGap);
  EXPECT_NEAR(path.back().x, 0, 0.1f);
  EXPECT_NEAR(path.back().z, 5, 0.1f);
}

TEST_F(NavMeshTest, PlacesOffTheMeshOrClosedInAreNotReachable) {
  struct Case {
    const char* what;
    Vector3 at;
    bool onMesh;
    bool reachable;
  };
  const Case cases[] = {
      {"open ground", {-5, 0, -8}, true, true},
      {"behind the wall", {-5, 0, 6}, true, true},
      {"inside the closed pen", {-10, 0, 10}, true, false},
      {"inside the container", {8, 0, 8}, false, false},
      {"on the container", {8, 2.6f, 8}, true, false},
      {"off the yard", {40, 0, 0}, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(mesh->OnMesh(c.at), c.onMesh) << c.what;
    EXPECT_EQ(mesh->Reachable({0, 0, -10}, c.at), c.reachable) << c.what;
  }
}

TEST_F(NavMeshTest, NoGeometryGivesNoMeshAndSaysWhy) {
  std::string error;
  EXPECT_FALSE(NavMesh::Build({}, NavMesh::Settings{}, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(mesh->Triangles().empty());
}

TEST_F(NavMeshTest, ACrowdHeadingForOnePointGathersWithoutMerging) {
  NavCrowd crowd(*mesh);
  std::vector<int> agents;
  for (int i = 0; i < 12; ++i) {
    int agent = crowd.Add({-10.0f + 1.6f * static_cast<float>(i), 0, -10}, {});
    ASSERT_GE(agent, 0);
    agents.push_back(agent);
    ASSERT_TRUE(crowd.SetTarget(agent, {0, 0, 6}));  // behind the wall
  }
  for (int frame = 0; frame < 60 * 25; ++frame) crowd.Update(1.0f / 60);
  for (size_t i = 0; i < agents.size(); ++i) {
    Vector3 p = crowd.Position(agents[i]);
    EXPECT_GT(p.z, 0.2f) << "agent " << i << " got round the wall";
    EXPECT_LT((p - Vector3{0, p.y, 6}).Length(), 4) << "agent " << i << " is near the goal";
    for (size_t j = 0; j < i; ++j) {
      Vector3 d = p - crowd.Position(agents[j]);
      d.y = 0;
      EXPECT_GT(d.Length(), 0.6f) << "agents " << i << " and " << j << " overlap";
    }
  }
}

// Agents come and go mid-level; the crowd keeps stepping only those still in it, a freed slot
// taken again included.
TEST_F(NavMeshTest, ACrowdStepsTheAgentsInItAsTheyComeAndGo) {
  NavCrowd crowd(*mesh);
  int a = crowd.Add({-8, 0, -10}, {});
  int b = crowd.Add({-6, 0, -10}, {});
  int c = crowd.Add({-4, 0, -10}, {});
  ASSERT_GE(std::min({a, b, c}), 0);
  EXPECT_EQ(crowd.activeCount(), 3);
  crowd.Remove(b);
  crowd.Remove(b);  // twice: nothing more happens
  EXPECT_EQ(crowd.activeCount(), 2);
  int d = crowd.Add({-2, 0, -10}, {});
  ASSERT_GE(d, 0);
  EXPECT_EQ(crowd.activeCount(), 3);
  for (int agent : {a, c, d}) ASSERT_TRUE(crowd.SetTarget(agent, {-5, 0, -4}));
  Vector3 before = crowd.Position(d);
  for (int frame = 0; frame < 60; ++frame) crowd.Update(1.0f / 60);
  EXPECT_GT((crowd.Position(d) - before).Length(), 1) << "the newcomer walks";
  crowd.Remove(a);
  crowd.Remove(c);
  crowd.Remove(d);
  EXPECT_EQ(crowd.activeCount(), 0);
  crowd.Update(1.0f / 60);
}

// A crowd starts with a few slots and takes more as agents join. Growing mid-walk, with agents
// waiting on path requests and others leaving and coming back, must leave every agent where a
// crowd with room for all from the start puts it, to the bit, frame after frame.
TEST(NavCrowdTest, ACrowdThatGrowsMidWalkMovesItsAgentsAsAFullOneDoes) {
  // Six walls across a 40 x 40 yard, each open at one end, the other end from the wall before:
  // a path from one side to the other winds through them, longer than a request's first search,
  // so requests wait in the crowd's path queue.
  std::vector<WorldShape> walls = {Block({0, -0.2f, 0}, {40, 0.2f, 40})};
  for (int i = 0; i < 6; ++i)
    walls.push_back(
        Block({i % 2 ? 3.0f : -3.0f, 0, -15.0f + 6.0f * static_cast<float>(i)}, {34, 3, 0.4f}));
  std::string error;
  std::unique_ptr<NavMesh> mesh = NavMesh::Build(walls, NavMesh::Settings{}, &error);
  ASSERT_TRUE(mesh) << error;
  NavCrowd small(*mesh, 2);
  NavCrowd full(*mesh, NavCrowd::kMaxAgents);
  ASSERT_EQ(small.slotCount(), 2);
  std::vector<int> agents;
  auto join = [&](Vector3 feet, Vector3 goal) {
    int a = small.Add(feet, {});
    int b = full.Add(feet, {});
    ASSERT_GE(a, 0);
    ASSERT_EQ(a, b) << "the same slot in both crowds";
    agents.push_back(a);
    ASSERT_TRUE(small.SetTarget(a, goal));
    ASSERT_TRUE(full.SetTarget(b, goal));
  };
  int frame = 0;
  auto step = [&](int frames) {
    for (int i = 0; i < frames; ++i, ++frame) {
      small.Update(1.0f / 60);
      full.Update(1.0f / 60);
      for (int agent : agents) {
        Vector3 p = small.Position(agent), q = full.Position(agent);
        Vector3 v = small.Velocity(agent), w = full.Velocity(agent);
        ASSERT_TRUE(p.x == q.x && p.y == q.y && p.z == q.z && v.x == w.x && v.z == w.z)
            << "agent " << agent << " at frame " << frame << ": " << p.x << "," << p.z
            << " against " << q.x << "," << q.z;
      }
    }
  };
  const Vector3 goals[] = {{0, 0, 18}, {15, 0, 17}, {-15, 0, 12}, {5, 0, 19}};
  for (int i = 0; i < 3; ++i)
    ASSERT_NO_FATAL_FAILURE(join({-12.0f + 1.5f * static_cast<float>(i), 0, -18}, goals[i % 4]));
  EXPECT_EQ(small.slotCount(), 4);
  ASSERT_NO_FATAL_FAILURE(step(3));
  for (int i = 3; i < 20; ++i) {
    // Each joins while the others walk and wait for their paths; every other one sends all of
    // them off to new goals a frame before (the crowd grows at i = 4, 8 and 18).
    if (i % 2 == 0) {
      for (int agent : agents) {
        Vector3 goal = goals[(agent + i) % 4];
        ASSERT_TRUE(small.SetTarget(agent, goal));
        ASSERT_TRUE(full.SetTarget(agent, goal));
      }
      ASSERT_NO_FATAL_FAILURE(step(1));
    }
    ASSERT_NO_FATAL_FAILURE(join(
        {-12.0f + 1.2f * static_cast<float>(i), 0, -18 + static_cast<float>(i % 3)}, goals[i % 4]));
    ASSERT_NO_FATAL_FAILURE(step(1 + i % 3));
    if (i == 9) {  // two leave; the next two take their slots back
      for (int gone : {agents[1], agents[4]}) {
        small.Remove(gone);
        full.Remove(gone);
        agents.erase(std::find(agents.begin(), agents.end(), gone));
      }
    }
  }
  EXPECT_EQ(small.slotCount(), 32);
  ASSERT_NO_FATAL_FAILURE(step(60 * 8));
}

}  // namespace
}  // namespace gw
