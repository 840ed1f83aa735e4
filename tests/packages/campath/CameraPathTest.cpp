/*
 * Checks a camera ride along a list of points, from its start to the return of the player's view.
 * The fixture leaves the path's object switched off, so a test can still change the setup and then
 * starts the ride by activating the object. Frames runs at 60 to the second, which makes the 2 s
 * ride 120 frames long.
 */
#include "packages/campath/CameraPath.h"

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/scene/Camera.h"
#include "tests/engine/core/EngineFixture.h"

namespace gw {
namespace {

// A ride through three points over 2 s, looking at a fixed spot, above a player camera.
class CameraPathTest : public ::testing::Test, public test::EngineFixture {
 protected:
  CameraPathTest() {
    playerCamera = engine.CreateObject("PlayerCamera")->AddComponent<Camera>();
    playerCamera->gameObject().tag = "MainCamera";
    GameObject* pathObject = engine.CreateObject("CameraPath");
    // Switched off before the component is added, so no ride begins while the points, camera and
    // duration are still being filled in.
    pathObject->SetActive(false);
    path = pathObject->AddComponent<CameraPath>();
    rideCamera = engine.CreateObject("RideCamera", pathObject)->AddComponent<Camera>();
    rideCamera->depth = 5;
    path->pathCamera = rideCamera;
    for (Vector3 at : {Vector3{0, 5, 0}, Vector3{10, 5, 0}, Vector3{10, 5, 10}}) {
      GameObject* point = engine.CreateObject("Point", pathObject);
      point->transform().SetLocalPosition(at);
      path->points.emplace_back(&point->transform());
    }
    GameObject* spot = engine.CreateObject("Spot");
    spot->transform().SetLocalPosition({5, 0, 5});
    path->lookAt = &spot->transform();
    path->duration = 2;
  }

  Vector3 RideAt() const { return rideCamera->transform().position(); }
  // Takes the last camera in the list as the one on view; this rests on the ride camera, with its
  // depth of 5, coming after the player's.
  Camera* Showing() {
    auto cameras = Camera::allCameras(engine);
    return cameras.empty() ? nullptr : cameras.back();
  }

  Camera* playerCamera = nullptr;
  Camera* rideCamera = nullptr;
  CameraPath* path = nullptr;
};

TEST_F(CameraPathTest, TheRideRunsThroughThePointsAndEndsOnTheLast) {
  path->gameObject().SetActive(true);
  EXPECT_EQ(Showing(), rideCamera);
  EXPECT_FLOAT_EQ(RideAt().x, 0);
  Frames(30);  // a quarter of the ride: halfway along the first leg
  EXPECT_NEAR(RideAt().x, 5, 0.01f);
  EXPECT_NEAR(RideAt().z, 0, 0.01f);
  Vector3 facing = rideCamera->transform().forward();
  EXPECT_NEAR(facing.x, 0, 0.05f) << "looking at the spot";
  // 90 frames are 1.5 s: each leg takes 1 s, so the ride is halfway along the second.
  Frames(60);
  EXPECT_NEAR(RideAt().x, 10, 0.01f);
  EXPECT_NEAR(RideAt().z, 5, 0.01f);
  Frames(40);
  EXPECT_NEAR(RideAt().z, 10, 0.01f);
  EXPECT_TRUE(path->finished);
  EXPECT_EQ(Showing(), playerCamera) << "the player's view is back after the ride";
  EXPECT_EQ(Camera::main(engine), playerCamera);
}

TEST_F(CameraPathTest, SwitchingThePathOffEndsTheRide) {
  path->gameObject().SetActive(true);
  Frames(20);
  path->gameObject().SetActive(false);
  EXPECT_EQ(Showing(), playerCamera);
  Vector3 at = RideAt();
  // The ride stopped near x = 3.3 after 20 frames; if it still ran, 60 more would bring it to x =
  // 10.
  Frames(60);
  EXPECT_FLOAT_EQ(RideAt().x, at.x);
}

TEST_F(CameraPathTest, WithoutPointsOrCameraNothingMovesOrFails) {
  path->points.clear();
  path->gameObject().SetActive(true);
  Frames(150);
  EXPECT_TRUE(path->finished);
  path->pathCamera.Reset();
  path->gameObject().SetActive(false);
  path->gameObject().SetActive(true);
  Frames(150);
  EXPECT_TRUE(path->finished);
}

}  // namespace
}  // namespace gw
