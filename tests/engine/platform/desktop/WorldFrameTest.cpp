/*
 * Checks the comparison that tells whether two frames have the same drawing inputs. A helper
 * builds a small frame; the test first compares two separate builds, then alters one thing at a
 * time on a new build and expects a difference. Floats are compared by their bits, which the
 * not-a-number and negative zero cases pin down. A new input of the frame is covered only once a
 * row changes it.
 */
#include "engine/platform/desktop/WorldFrame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace gw {
namespace {

// Each call builds its own vectors with equal contents, so two results match only if the
// comparison looks at the elements and not at their addresses. The lists are filled because the
// change rows index into them.
WorldFrame SmallFrame() {
  WorldFrame frame;
  frame.width = 640;
  frame.height = 360;
  frame.fade = Color(0, 0, 0, 1);
  frame.fadeAmount = 0.5f;
  frame.look.hasSun = true;
  frame.look.fogStart = 10;
  frame.look.fogScale = 0.05f;
  frame.overlay.lines.push_back({{0, 0, 0}, {1, 0, 0}, Color(1, 0, 0, 1)});
  frame.overlay.triangles.push_back({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, Color(0, 1, 0, 0.5f)});
  frame.camera.eye = {0, 1, 0};
  ShapeDraw box;
  box.instance.color[0] = 1;
  box.viewDepth = 5;
  frame.camera.draws = {box, box};
  // The two draws must differ in something: were they identical, swapping them in the "order" row
  // would leave an equal frame and the row would fail.
  frame.camera.draws[1].seeThrough = true;
  frame.camera.blobs = {box};
  return frame;
}

TEST(WorldFrameTest, AnEqualFrameIsTheSameAndAChangeOfAnyInputIsNot) {
  EXPECT_TRUE(SameWorldFrame(SmallFrame(), SmallFrame()));
  WorldFrame nan = SmallFrame();
  // A not-a-number is unequal to itself under ==, so a comparison by float value would call this
  // frame different from itself.
  nan.look.fogStart = std::nanf("");
  EXPECT_TRUE(SameWorldFrame(nan, nan)) << "the same bits draw the same, even a not-a-number";

  using Change = std::function<void(WorldFrame&)>;
  // Each row has to set a value that SmallFrame does not already hold, as fogStart goes from 10 to
  // 11 and hasSun from true to false. The negative zero row covers the opposite trap to the
  // not-a-number: -0.0f == 0.0f holds, though the bits differ.
  const std::vector<std::pair<std::string, Change>> changes = {
      {"width", [](WorldFrame& f) { f.width = 641; }},
      {"height", [](WorldFrame& f) { f.height = 361; }},
      {"quality", [](WorldFrame& f) { f.quality = RenderQuality::Medium; }},
      {"field of view setting", [](WorldFrame& f) { f.fieldOfViewSetting = 90; }},
      {"colour-blind tints", [](WorldFrame& f) { f.colorBlindSafe = true; }},
      {"backdrop colour", [](WorldFrame& f) { f.fade.g = 0.1f; }},
      {"backdrop amount", [](WorldFrame& f) { f.fadeAmount = 0.6f; }},
      {"hidden", [](WorldFrame& f) { f.hidden = true; }},
      {"program", [](WorldFrame& f) { f.variant = 2; }},
      {"shadows", [](WorldFrame& f) { f.shadows = true; }},
      {"light direction", [](WorldFrame& f) { f.look.toLight.x = 0.1f; }},
      {"light colour", [](WorldFrame& f) { f.look.lightColor.r = 0.5f; }},
      {"sun", [](WorldFrame& f) { f.look.hasSun = false; }},
      {"ambient", [](WorldFrame& f) { f.look.ambient.b = 0.2f; }},
      {"sky", [](WorldFrame& f) { f.look.sky = true; }},
      {"sky top", [](WorldFrame& f) { f.look.skyTop.b = 1; }},
      {"horizon", [](WorldFrame& f) { f.look.horizon.g = 1; }},
      {"fog start", [](WorldFrame& f) { f.look.fogStart = 11; }},
      {"fog scale", [](WorldFrame& f) { f.look.fogScale = 0.04f; }},
      {"negative zero", [](WorldFrame& f) { f.look.toLight.x = -0.0f; }},
      {"overlay line", [](WorldFrame& f) { f.overlay.lines[0].b.y = 1; }},
      {"overlay triangle", [](WorldFrame& f) { f.overlay.triangles[0].color.a = 1; }},
      {"no overlay", [](WorldFrame& f) { f.overlay.lines.clear(); }},
      {"view", [](WorldFrame& f) { f.camera.viewProjection.m[3] = 0.5f; }},
      {"eye", [](WorldFrame& f) { f.camera.eye.y = 2; }},
      {"forward", [](WorldFrame& f) { f.camera.forward.x = 0.1f; }},
      {"rotation", [](WorldFrame& f) { f.camera.rotation.y = 0.1f; }},
      {"camera's field of view", [](WorldFrame& f) { f.camera.fieldOfView = 70; }},
      {"background", [](WorldFrame& f) { f.camera.background.r = 0; }},
      {"shadow view", [](WorldFrame& f) { f.camera.sun.m[0] = 2; }},
      {"a shape moved", [](WorldFrame& f) { f.camera.draws[0].instance.model[12] = 1; }},
      {"a shape's colour", [](WorldFrame& f) { f.camera.draws[1].instance.color[3] = 0.5f; }},
      {"a shape's mesh", [](WorldFrame& f) { f.camera.draws[0].mesh.kind = ShapeKind::Sphere; }},
      {"a capsule's mesh", [](WorldFrame& f) { f.camera.draws[0].mesh.capsuleTenths = 20; }},
      {"see-through", [](WorldFrame& f) { f.camera.draws[0].seeThrough = true; }},
      {"depth order", [](WorldFrame& f) { f.camera.draws[0].viewDepth = 4; }},
      {"a shape more", [](WorldFrame& f) { f.camera.draws.push_back({}); }},
      {"order", [](WorldFrame& f) { std::swap(f.camera.draws[0], f.camera.draws[1]); }},
      {"a blob shadow", [](WorldFrame& f) { f.camera.blobs[0].instance.layer = 3; }},
  };
  for (const auto& [name, change] : changes) {
    // Starting from a new frame keeps the changes from adding up, so an input that the comparison
    // misses cannot hide behind an earlier row's change.
    WorldFrame changed = SmallFrame();
    change(changed);
    // Both orders are tried because a comparison could follow the length of its first argument
    // only: in "a shape more" two draws meet three, and the first two are equal.
    EXPECT_FALSE(SameWorldFrame(SmallFrame(), changed)) << name;
    EXPECT_FALSE(SameWorldFrame(changed, SmallFrame())) << name;
  }
}

}  // namespace
}  // namespace gw
