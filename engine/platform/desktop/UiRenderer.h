#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/platform/desktop/FontAtlas.h"
#include "engine/platform/desktop/PictureLibrary.h"
#include "engine/platform/desktop/ScreenOverlay.h"
#include "engine/platform/desktop/UiBatch.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace gw {

class Canvas;
class Engine;
class GameObject;
class Graphic;
class Image;
class InputField;
class Slider;
class Toggle;

// Draws the interface over the world: the root screen-space canvases in their order, and in each
// the active objects parents first, so that later siblings lie on top. What it draws:
//  - images: their picture (or a rounded panel of their colour; a plain fade when it covers most
//    of the screen), simple or filled (horizontal, vertical, radial clockwise from the top);
//    pictures without art get a stand-in;
//  - texts in DejaVu Sans at `fontSize` times the canvas scale, wrapped to their rectangle;
//  - the graphic a control targets (its own graphic when it names none) tinted with the control's
//    state colour: normal, hovered, pressed, disabled; a panel-like control also gets the shared
//    face of its state (a sheen and a lip while it stands out, darker while pressed, flat while
//    disabled);
//  - sliders without fill and handle, and toggles without a check mark, in a built-in look;
//  - the focused text field's caret, on for the first half of every second.
// Group alpha multiplies every colour. World-space canvases are not drawn.
class UiRenderer {
 public:
  static std::unique_ptr<UiRenderer> Create(bool es, const std::string& assetDir,
                                            std::string* error);
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  // Lays out the frame's interface without drawing it; `seconds` times the caret's blinking.
  void Prepare(Engine& engine, int width, int height, double seconds);
  // The backdrop the world is to be drawn with, known once the frame is prepared.
  const Backdrop& backdrop() const { return batch_->backdrop(); }
  // The prepared frame tests against the world's depth (a canvas behind a camera's view).
  bool readsWorldDepth() const { return batch_->drawsBehindWorld(); }
  // Draws the prepared frame over the world.
  void Draw() { batch_->Draw(); }
  // The pictures the interface draws, by name.
  PictureLibrary& pictures() { return pictures_; }
  bool hasFont() const { return font_ != nullptr; }
  // The interface's draw calls in the last frame.
  int lastDrawCalls() const { return batch_->drawCalls(); }
  // Plain labelled rectangles over everything drawn so far.
  void DrawOverlay(const OverlayFrame& frame, int width, int height);

 private:
  UiRenderer(std::unique_ptr<UiBatch> batch, std::unique_ptr<Font> font, std::string assetDir);

  void DrawCanvas(Canvas& canvas);
  void DrawImage(const Image& image, const Rect& rect, Color color);
  void DrawSliced(const Rect& rect, const Picture& picture, Color color, float corner);
  // A stretched picture with a transparent middle as the frame around it: the middle's pixels
  // would be blended for nothing (a full-screen edge glow is mostly middle).
  void DrawAroundClearMiddle(const Rect& rect, const Picture& picture, Color color);
  // The rounded corner of a panel or button this size at the canvas's scale.
  float CornerFor(const Rect& rect) const;
  // No picture, or the panel stand-in: drawn as a rounded panel.
  bool IsPanelLike(const Image& image);
  void DrawControlFace(const Rect& rect, SelectionState state, float alpha);
  void DrawFilled(const Image& image, const Rect& rect, Color color, unsigned texture);
  void DrawString(const std::string& text, const Rect& rect, TextAnchor anchor, float pixelSize,
                  Color color);
  void DrawDefaultSlider(const Slider& slider, const Rect& rect, float scale);
  void DrawDefaultToggle(const Toggle& toggle, const Rect& rect, float scale);
  void DrawCaret(const InputField& field, float scale);
  void DrawFocusFrame(const Rect& r);
  SizedFont* FontAt(float pixelSize, float* scale);

  std::unique_ptr<UiBatch> batch_;
  std::unique_ptr<Font> font_;
  PictureLibrary pictures_;
  int width_ = 0, height_ = 0;
  double time_ = 0;
  struct ControlLook {
    Color color;
    SelectionState state;
  };
  std::map<const Graphic*, ControlLook> tints_;
  float canvasScale_ = 1;
};

}  // namespace gw
