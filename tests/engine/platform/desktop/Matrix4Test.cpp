/*
 * Checks the matrices that place objects, move the world in front of the camera and project it.
 * Each is tested by sending points through TransformPoint and comparing with results worked out by
 * hand or with the quaternion math.
 */
#include "engine/platform/desktop/Matrix4.h"

#include <gtest/gtest.h>

namespace gw {
namespace {

void ExpectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST(Matrix4Test, TransformMatrixAgreesWithTheTransformMath) {
  Quaternion q = Quaternion::Euler(20, 70, -10);
  Vector3 position{1, 2, 3}, scale{2, 0.5f, 3}, local{0.3f, -1, 2};
  Matrix4 m = Matrix4::TRS(position, q, scale);
  // The order matters: scale first, then turn, then move.
  ExpectNear(m.TransformPoint(local), position + q * Vector3::Scale(scale, local));
}

TEST(Matrix4Test, ViewPutsWhatTheCameraFacesOnItsPositiveZ) {
  Quaternion q = Quaternion::Euler(0, 90, 0);  // looking along +x
  Vector3 eye{5, 1, 0};
  Matrix4 view = Matrix4::View(eye, q);
  ExpectNear(view.TransformPoint(eye), {0, 0, 0});
  // The point four units ahead of the eye is (9, 1, 0) in the world and must come out at depth 4.
  ExpectNear(view.TransformPoint(eye + q * Vector3{0, 0, 4}), {0, 0, 4});
  ExpectNear(view.TransformPoint(eye + q * Vector3::Right()), {1, 0, 0});
}

TEST(Matrix4Test, PerspectiveMapsTheClipRangeAndTheFieldOfView) {
  Matrix4 p = Matrix4::Perspective(90, 2, 0.5f, 100);
  EXPECT_NEAR(p.TransformPoint({0, 0, 0.5f}).z, -1, 1e-4f);
  EXPECT_NEAR(p.TransformPoint({0, 0, 100}).z, 1, 1e-4f);
  // At 90 degrees the top edge of the view is as far up as it is deep.
  EXPECT_NEAR(p.TransformPoint({0, 10, 10}).y, 1, 1e-4f);
  // At depth 10 the view reaches 10 up and, with aspect 2, 20 sideways, so x = 20 lands on the
  // edge at 1.
  EXPECT_NEAR(p.TransformPoint({20, 0, 10}).x, 1, 1e-4f);  // aspect 2
}

}  // namespace
}  // namespace gw
