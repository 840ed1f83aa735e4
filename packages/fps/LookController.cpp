/*
 * Turns mouse movement into a heading and a tilt, kept in degrees. Start seeds both angles through
 * SetView and Update adds each frame's mouse input. Both paths end in Apply, which limits the tilt
 * and writes the transforms. Rotations are rebuilt from the two angles each time rather than
 * accumulated, so no roll can creep in.
 */
#include "packages/fps/LookController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/Describer.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/runtime/Prefs.h"
#include "packages/fps/FpsHooks.h"
#include "packages/fps/FpsSettings.h"
#include "packages/fps/PlayerController.h"

namespace gw {
namespace {

// Euler angles come back in 0..360; a tilt is easier to limit in -180..180.
float Signed(float degrees) {
  // The remainder keeps its sign and stays within one turn, so a single correction is enough: 350
  // becomes -10 and -190 becomes 170.
  float a = std::fmod(degrees, 360.0f);
  if (a > 180) a -= 360;
  if (a < -180) a += 360;
  return a;
}

}  // namespace

void LookController::Describe(Describer& d) {
  d.Field("sensitivityX", sensitivityX);
  d.Field("sensitivityY", sensitivityY);
  d.Field("viewCamera", viewCamera);
  d.Field("minPitch", minPitch);
  d.Field("maxPitch", maxPitch);
  d.Field("yaw", yaw);
  d.Field("pitch", pitch);
}

void LookController::Start() {
  // Looking around takes the pointer; screens that stop the game free it again.
  Platform& platform = world().service<Platform>();
  platform.SetCursorLock(CursorLockMode::Locked);
  platform.SetCursorVisible(false);

  float sensitivity =
      Prefs::GetFloat(world(), FpsSettings::kSensitivityKey, FpsSettings::kSensitivityDefault);
  sensitivityX = sensitivity;
  sensitivityY = sensitivity;

  auto& hooks = FpsHooks::Instance();
  std::optional<Quaternion> initial;
  if (hooks.initialRotation) initial = hooks.initialRotation(transform());
  if (initial) {
    SetView(*initial);
    return;
  }
  // No manager: keep the view the scene gives.
  Quaternion current = transform().rotation();
  // The heading sits on this object and the tilt on the camera, so the two are joined into one
  // view. A camera on this same object is left out, or its rotation would count twice.
  if (Transform* camera = viewCamera.Get(); camera && camera != &transform())
    current = current * camera->localRotation();
  SetView(current);
}

void LookController::SetView(const Quaternion& rotation) {
  Vector3 euler = rotation.EulerAngles();
  yaw = Signed(euler.y);
  pitch = Signed(euler.x);
  Apply();
}

void LookController::Update() {
  if (world().clock().timeScale() <= 0) return;
  if (PlayerController* player = player_.Find(gameObject()); player && player->isDead()) return;
  const Input& input = world().service<Input>();
  yaw = Signed(yaw + input.GetAxis("Mouse X") * sensitivityX);
  // Positive tilt looks down, hence the subtraction.
  pitch -= input.GetAxis("Mouse Y") * sensitivityY;
  Apply();
}

void LookController::Apply() {
  // std::clamp needs ordered limits, so with the minimum above the maximum the tilt stays
  // unlimited.
  if (minPitch <= maxPitch) pitch = std::clamp(pitch, minPitch, maxPitch);
  Transform* camera = viewCamera.Get();
  if (camera && camera != &transform()) {
    transform().SetRotation(Quaternion::Euler(0, yaw, 0));
    camera->SetLocalRotation(Quaternion::Euler(pitch, 0, 0));
  } else {
    transform().SetRotation(Quaternion::Euler(pitch, yaw, 0));
  }
}

}  // namespace gw
