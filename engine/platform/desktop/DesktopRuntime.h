#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "engine/platform/desktop/AudioDevice.h"
#include "engine/platform/desktop/AudioMixer.h"
#include "engine/platform/desktop/DesktopInput.h"
#include "engine/platform/desktop/DesktopPlatform.h"
#include "engine/platform/desktop/DesktopWindow.h"
#include "engine/platform/desktop/PngFile.h"
#include "engine/platform/desktop/PointerGrab.h"
#include "engine/platform/desktop/SceneRenderer.h"
#include "engine/platform/desktop/ScreenOverlay.h"
#include "engine/platform/desktop/UiRenderer.h"

namespace gw {

class Engine;

struct DesktopSettings {
  WindowSettings window;
  // Frames a second: 30, 60, or 0 for as many as the machine makes.
  int fpsCap = 60;
  std::string assetDir;
  bool developmentRun = true;
  bool audio = true;
};

// Everything a windowed run needs beside the engine: the window and its platform, the renderers,
// input, and the mixer with its sound device. One frame of a windowed run:
//   PumpEvents -> engine.Step -> AfterStep -> Render -> (Capture) -> Present -> PaceFrame.
// The pointer is really locked (hidden, relative movement) only while the game asks for a lock,
// the time scale is above 0 and the window has the keyboard; Escape releases it until the next
// click in the window or until the game asks for it anew (PointerGrab).
class DesktopRuntime {
 public:
  // Null, with the reason in `error`, when no window can be opened. A missing sound device only
  // warns: the game then runs silent.
  static std::unique_ptr<DesktopRuntime> Open(const DesktopSettings& settings, std::string* error);
  ~DesktopRuntime();
  DesktopRuntime(const DesktopRuntime&) = delete;
  DesktopRuntime& operator=(const DesktopRuntime&) = delete;

  DesktopPlatform& platform() { return *platform_; }
  DesktopWindow& window() { return *window_; }
  SceneRenderer& sceneRenderer() { return *scene_; }
  UiRenderer& uiRenderer() { return *ui_; }
  AudioMixer& mixer() { return mixer_; }
  bool hasSound() const { return device_ != nullptr; }

  // Window, keyboard, mouse and controller events since the last call reach the engine.
  void PumpEvents(Engine& engine, float realSeconds);
  // The mixer learns what plays now (after each engine step).
  void AfterStep(Engine& engine);
  void Render(Engine& engine);
  // While a scene is built inside a step: the frame as it stands with the loading bar at `done`
  // (0..1) over it, presented at once; a few times a second at most, and every time at 1.
  void ShowLoadProgress(Engine& engine, float done);
  RgbaImage Capture() const;
  void Present();
  // Waits out the rest of the frame under the frame-rate cap.
  void PaceFrame();

  bool pointerLocked() const { return pointerLocked_; }

  // Drawn over the interface from the next frame on; null for none. While it is modal the game
  // receives no input, loses focus and is paused (OnApplicationFocus / OnApplicationPause), as
  // under a full-screen layer of the system; it gets them back when the overlay lets go.
  void SetOverlay(ScreenOverlay* overlay) { overlay_ = overlay; }
  // The overlay held the screen when events were last pumped.
  bool overlayModal() const { return overlayModal_; }

 private:
  explicit DesktopRuntime(const DesktopSettings& settings);
  void ApplyPointer(Engine& engine);
  void UpdateOverlayHold(Engine& engine);
  // True when the event was the overlay's.
  bool OverlayTakes(const SDL_Event& event, const PointerMapping& mapping);

  DesktopSettings settings_;
  std::unique_ptr<DesktopWindow> window_;
  std::unique_ptr<DesktopPlatform> platform_;
  std::unique_ptr<SceneRenderer> scene_;
  std::unique_ptr<UiRenderer> ui_;
  std::unique_ptr<DesktopInput> input_;
  AudioMixer mixer_;
  ClipSampleCache clips_;
  std::unique_ptr<AudioDevice> device_;
  PointerGrab grab_;
  bool pointerLocked_ = false;
  ScreenOverlay* overlay_ = nullptr;
  bool overlayModal_ = false;
  std::chrono::steady_clock::time_point frameStart_;
  std::chrono::steady_clock::time_point lastLoadFrame_;
};

}  // namespace gw
