/*
 * Checks which camera counts as the main one and in which order cameras are listed. Each test
 * builds cameras with a depth and perhaps a tag, then asks for the main camera by name; the
 * question is asked anew each time, so switching a camera off or on shows at once. The tag
 * outranks depth, greater depth decides among equals, and on a tie the first one made wins.
 */
#include "engine/scene/Camera.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "tests/engine/core/EngineFixture.h"

namespace gw {
namespace {

class CameraTest : public ::testing::Test, public test::EngineFixture {
 protected:
  Camera* MakeCamera(const std::string& name, float depth, const std::string& tag = "Untagged") {
    GameObject* object = engine.CreateObject(name);
    object->tag = tag;
    auto* camera = object->AddComponent<Camera>();
    camera->depth = depth;
    return camera;
  }
  std::string MainName() {
    // A null result becomes "none", so a test camera must not bear that name.
    Camera* main = Camera::main(engine);
    return main ? main->name() : "none";
  }
};

TEST_F(CameraTest, NoCameraNoMain) {
  EXPECT_EQ(MainName(), "none");
}

TEST_F(CameraTest, TaggedCameraWinsOverADeeperUntaggedOne) {
  MakeCamera("Overlay", 5);
  MakeCamera("Player", -1, "MainCamera");
  EXPECT_EQ(MainName(), "Player");
}

TEST_F(CameraTest, WithoutATagTheDeepestCameraIsMainAndTheFirstOnATie) {
  MakeCamera("Low", 0);
  MakeCamera("HighFirst", 2);
  MakeCamera("HighSecond", 2);
  EXPECT_EQ(MainName(), "HighFirst");
}

TEST_F(CameraTest, OfSeveralTaggedCamerasTheDeepestIsMain) {
  MakeCamera("Menu", 0, "MainCamera");
  MakeCamera("CutScene", 3, "MainCamera");
  EXPECT_EQ(MainName(), "CutScene");
}

TEST_F(CameraTest, OnlyEnabledCamerasOnActiveObjectsCount) {
  Camera* player = MakeCamera("Player", 0, "MainCamera");
  MakeCamera("Canvas", 1);
  // Canvas is deeper but untagged, so it becomes main only while Player does not count.
  player->gameObject().SetActive(false);
  EXPECT_EQ(MainName(), "Canvas");
  player->gameObject().SetActive(true);
  EXPECT_EQ(MainName(), "Player");
  player->SetEnabled(false);
  EXPECT_EQ(MainName(), "Canvas");
}

TEST_F(CameraTest, DestroyedCameraIsGoneOnceRemoved) {
  Camera* player = MakeCamera("Player", 0, "MainCamera");
  MakeCamera("Canvas", 1);
  engine.Destroy(&player->gameObject());
  // Destroying takes effect during a frame, so one has to pass before the camera is gone.
  Frames(1);
  EXPECT_EQ(MainName(), "Canvas");
}

TEST_F(CameraTest, AllCamerasAreInDrawingOrder) {
  // Made out of depth order on purpose: the order of creation would give Top first, while drawing
  // goes from -5 up to 10.
  MakeCamera("Top", 10);
  MakeCamera("Bottom", -5);
  MakeCamera("Middle", 0);
  std::vector<std::string> names;
  for (Camera* c : Camera::allCameras(engine)) names.push_back(c->name());
  EXPECT_EQ(names, (std::vector<std::string>{"Bottom", "Middle", "Top"}));
}

}  // namespace
}  // namespace gw
