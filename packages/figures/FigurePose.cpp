#include "packages/figures/FigurePose.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace gw {
namespace {

float Smooth(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// How far the arms lift above their rest for a blow at `progress`: raised back over the first
// 40%, brought down hard through the next quarter, then recovering.
float BlowLift(float progress) {
  if (progress < 0) return 0;
  if (progress < 0.4f) return 70 * Smooth(progress / 0.4f);
  if (progress < 0.65f) return 70 - 110 * Smooth((progress - 0.4f) / 0.25f);
  return -40 * (1 - Smooth((progress - 0.65f) / 0.35f));
}

// The lean into the blow as it lands.
float BlowLean(float progress) {
  if (progress < 0.4f) return progress < 0 ? 0 : -6 * Smooth(progress / 0.4f);
  return 14 *
         std::sin(std::numbers::pi_v<float> * std::clamp((progress - 0.4f) / 0.6f, 0.0f, 1.0f));
}

}  // namespace

FigurePose PoseFigure(const FigureBuild& build, const FigureMotion& m) {
  FigurePose pose;
  float fall = Smooth(m.fall);
  float alive = 1 - fall;
  float pace = std::clamp(m.pace, 0.0f, 1.0f) * alive;
  float strideSine = std::sin(m.walkPhase);  // taken once: the legs, arms and torso share it
  float swing = strideSine * build.stride * pace;
  float idle = 1 - pace;
  float breath = 2 * std::sin(m.time * 1.8f) * alive;
  float flinch = std::clamp(m.flinch, 0.0f, 1.0f) * alive;
  float blow = m.attack >= 0 && m.attack <= 1 ? m.attack : -1;

  pose.legL = Quaternion::Euler(-swing, 0, -12 * fall);
  pose.legR = Quaternion::Euler(swing, 0, 12 * fall);
  float arms = (-build.armsReach - BlowLift(blow)) * alive;
  float armSwing = swing * build.armSwing;
  pose.armL = Quaternion::Euler(arms + armSwing, 0, -70 * fall);
  pose.armR = Quaternion::Euler(arms - armSwing, 0, 70 * fall);
  pose.torso =
      Quaternion::Euler(build.hunch * alive + breath + BlowLean(blow) * alive - 18 * flinch,
                        4 * strideSine * pace, 0);
  pose.head = Quaternion::Euler(
      -build.hunch * 0.5f * alive - 22 * flinch, 8 * std::sin(m.time * 0.6f) * idle * alive,
      build.headTilt * alive + 3 * std::sin(m.time * 0.9f) * alive + 30 * fall);
  pose.hips = Quaternion::Identity();
  pose.hipsLift = std::fabs(std::cos(m.walkPhase)) * 0.05f * pace;
  // Backwards, away from what it was facing: usually whoever shot it.
  pose.body = Quaternion::Euler(-90 * fall, 0, 0);
  pose.bodyOffset = Vector3(0, build.lyingLift * fall, 0);
  return pose;
}

}  // namespace gw
