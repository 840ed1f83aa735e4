#include "engine/platform/desktop/DesktopRuntime.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <thread>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/platform/desktop/DriverAllocations.h"
#include "engine/platform/desktop/LoadingBar.h"
#include "engine/platform/desktop/Screenshot.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/GraphicsPrefs.h"

namespace gw {

DesktopRuntime::DesktopRuntime(const DesktopSettings& settings)
    : settings_(settings), frameStart_(std::chrono::steady_clock::now()) {}

std::unique_ptr<DesktopRuntime> DesktopRuntime::Open(const DesktopSettings& settings,
                                                     std::string* error) {
  std::unique_ptr<DesktopRuntime> runtime(new DesktopRuntime(settings));
  runtime->window_ = DesktopWindow::Open(settings.window, error);
  if (!runtime->window_) return nullptr;
  runtime->modeWidth_ = settings.window.width;
  runtime->modeHeight_ = settings.window.height;
  runtime->modeFullscreen_ = settings.window.fullscreen;
  runtime->softwareRenderer_ = runtime->window_->isSoftware();
  bool es = runtime->window_->isEs();
  std::string why;
  DriverAllocations driver;
  runtime->scene_ = SceneRenderer::Create(es, &why);
  if (runtime->scene_) runtime->ui_ = UiRenderer::Create(es, settings.assetDir, &why);
  if (!runtime->scene_ || !runtime->ui_) {
    if (error) *error = "the renderer does not start: " + why;
    return nullptr;
  }
  runtime->platform_ =
      std::make_unique<DesktopPlatform>(runtime->window_->sdl(), settings.developmentRun);
  runtime->input_ = std::make_unique<DesktopInput>();
  if (settings.audio) {
    runtime->device_ = AudioDevice::Open(runtime->mixer_, &why);
    if (!runtime->device_) Log::Warning("The game runs without sound: " + why);
  }
  return runtime;
}

DesktopRuntime::~DesktopRuntime() {
  // The device's thread reads the mixer: it stops first. GL objects go before their context.
  device_.reset();
  DriverAllocations driver;
  if (pointerLocked_) SDL_SetRelativeMouseMode(SDL_FALSE);
  input_.reset();
  ui_.reset();
  scene_.reset();
  platform_.reset();
  window_.reset();
}

void DesktopRuntime::PumpEvents(Engine& engine, float realSeconds) {
  PointerMapping mapping{window_->pixelsPerWindowUnitX(), window_->pixelsPerWindowUnitY(),
                         window_->drawableHeight()};
  UpdateOverlayHold(engine);
  SDL_Event event;
  // Motion that arrives right after the pointer is taken is the window's own warp to its middle.
  bool dropMotion = grab_.justTaken();
  while (SDL_PollEvent(&event)) {
    if (overlayModal_ && OverlayTakes(event, mapping)) continue;
    switch (event.type) {
      case SDL_QUIT:
        platform_->Quit();
        continue;
      case SDL_WINDOWEVENT:
        switch (event.window.event) {
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            platform_->SetFocused(true);
            engine.SetFocus(true);
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            platform_->SetFocused(false);
            input_->ReleaseAll(engine);
            engine.SetFocus(false);
            break;
          case SDL_WINDOWEVENT_MINIMIZED:
            engine.SetPaused(true);
            break;
          case SDL_WINDOWEVENT_RESTORED:
            engine.SetPaused(false);
            break;
          default:
            break;
        }
        continue;
      case SDL_KEYDOWN:
        // Escape always gives the mouse back to the player, whatever the game does with it.
        if (event.key.keysym.scancode == SDL_SCANCODE_ESCAPE && pointerLocked_)
          grab_.ReleasedByPlayer();
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (!pointerLocked_) grab_.ClickedWhileFree();
        break;
      case SDL_MOUSEMOTION:
        if (dropMotion) continue;
        break;
      default:
        break;
    }
    input_->Handle(event, engine, mapping, pointerLocked_);
  }
  if (!overlayModal_) input_->Poll(engine, realSeconds);
  ApplyPointer(engine);
}

void DesktopRuntime::UpdateOverlayHold(Engine& engine) {
  bool modal =
      overlay_ && overlay_->Frame(window_->drawableWidth(), window_->drawableHeight()).modal;
  if (modal == overlayModal_) return;
  overlayModal_ = modal;
  if (modal) {
    input_->ReleaseAll(engine);
    engine.SetFocus(false);
    engine.SetPaused(true);
  } else {
    engine.SetPaused(false);
    if (platform_->HasFocus()) engine.SetFocus(true);
  }
}

bool DesktopRuntime::OverlayTakes(const SDL_Event& event, const PointerMapping& mapping) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button == SDL_BUTTON_LEFT)
        overlay_->Click(static_cast<float>(event.button.x) * mapping.pixelsPerUnitX,
                        static_cast<float>(mapping.drawableHeight) -
                            static_cast<float>(event.button.y) * mapping.pixelsPerUnitY);
      return true;
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEWHEEL:
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION:
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
      return true;
    default:
      return false;
  }
}

void DesktopRuntime::ApplyPointer(Engine& engine) {
  bool gameAsks = !overlayModal_ && platform_->CursorLock() == CursorLockMode::Locked &&
                  engine.clock().timeScale() > 0;
  bool wantLock = grab_.Update(gameAsks, platform_->HasFocus());
  if (wantLock != pointerLocked_) {
    SDL_SetRelativeMouseMode(wantLock ? SDL_TRUE : SDL_FALSE);
    pointerLocked_ = wantLock;
  }
  SDL_ShowCursor(!pointerLocked_ && platform_->CursorVisible() ? SDL_ENABLE : SDL_DISABLE);
}

void DesktopRuntime::AfterStep(Engine& engine) {
  AudioSystem& audio = engine.audio();
  mixer_.Update(audio.PlayingSounds(), audio.masterGain(), clips_);
}

void DesktopRuntime::ApplyGraphicsPrefs(Engine& engine) {
  const SettingsStore& store = engine.service<SettingsStore>();
  // Until the player chooses, a software renderer gets the level that keeps its frame rate. The
  // choice is not written: a windowed run must leave the store as a headless one does.
  int defaultQuality = softwareRenderer_ ? 0 : GraphicsPrefs::kDefaultQuality;
  scene_->SetQuality(QualityFromNumber(store.GetInt(GraphicsPrefs::kQuality, defaultQuality)));
  scene_->SetColorBlindSafe(store.GetInt(GraphicsPrefs::kColorBlindTints, 0) != 0);
  float fov = store.GetFloat(GraphicsPrefs::kFieldOfView, 0);
  scene_->SetFieldOfView(
      std::isfinite(fov) && fov > 0
          ? std::clamp(fov, GraphicsPrefs::kMinFieldOfView, GraphicsPrefs::kMaxFieldOfView)
          : 0);
  int width = store.GetInt(GraphicsPrefs::kWidth, modeWidth_);
  int height = store.GetInt(GraphicsPrefs::kHeight, modeHeight_);
  bool fullscreen = store.GetInt(GraphicsPrefs::kFullscreen, modeFullscreen_ ? 1 : 0) != 0;
  if (width < 160 || height < 160 || width > 16384 || height > 16384) {
    width = modeWidth_;  // a corrupt size keeps the window as it is
    height = modeHeight_;
  }
  if (width == modeWidth_ && height == modeHeight_ && fullscreen == modeFullscreen_) return;
  window_->SetMode(width, height, fullscreen);
  modeWidth_ = width;
  modeHeight_ = height;
  modeFullscreen_ = fullscreen;
}

void DesktopRuntime::Render(Engine& engine) {
  DriverAllocations driver;  // shaders for new drawing states are compiled on first use
  ApplyGraphicsPrefs(engine);
  int width = window_->drawableWidth(), height = window_->drawableHeight();
  // The interface is laid out first: a backdrop over the whole screen is mixed into the world as
  // it is drawn rather than blended over it.
  // The caret blinks on the engine's unscaled clock: it keeps blinking while the game is paused,
  // and a screenshot shows the same phase on any machine.
  ui_->Prepare(engine, width, height, engine.clock().unscaledTime());
  scene_->Render(engine, width, height, ui_->backdrop(), ui_->readsWorldDepth());
  ui_->Draw();
  if (overlay_) ui_->DrawOverlay(overlay_->Frame(width, height), width, height);
}

void DesktopRuntime::ShowLoadProgress(Engine& engine, float done) {
  auto now = std::chrono::steady_clock::now();
  if (done < 1 && done > 0 && now - lastLoadFrame_ < std::chrono::milliseconds(30)) return;
  lastLoadFrame_ = now;
  Render(engine);
  int width = window_->drawableWidth(), height = window_->drawableHeight();
  DriverAllocations driver;
  ui_->DrawOverlay(LoadingBarFrame(done, width, height), width, height);
  Present();
}

RgbaImage DesktopRuntime::Capture() const {
  DriverAllocations driver;
  return CaptureFrame(window_->drawableWidth(), window_->drawableHeight());
}

void DesktopRuntime::Present() {
  window_->Present();
}

void DesktopRuntime::PaceFrame() {
  using Steady = std::chrono::steady_clock;
  if (settings_.fpsCap > 0) {
    auto frame = std::chrono::duration_cast<Steady::duration>(
        std::chrono::duration<double>(1.0 / settings_.fpsCap));
    auto due = frameStart_ + frame;
    // Sleep most of the way, then wait out the last stretch: sleeps overshoot by a millisecond
    // or so.
    auto now = Steady::now();
    if (due - now > std::chrono::milliseconds(2))
      std::this_thread::sleep_for(due - now - std::chrono::milliseconds(1));
    while (Steady::now() < due) std::this_thread::yield();
    // The schedule holds while frames keep up; one that ran a whole frame long starts a new
    // schedule instead of making the next ones hurry.
    now = Steady::now();
    frameStart_ = now - due > frame ? now : due;
  } else {
    frameStart_ = Steady::now();
  }
}

}  // namespace gw
