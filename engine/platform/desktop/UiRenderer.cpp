#include "engine/platform/desktop/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/desktop/GlTexture.h"
#include "engine/platform/desktop/TextLayout.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace gw {
namespace {

// A stand-in tile this large (share of the screen) is a backdrop: its colour alone is drawn.
constexpr float kBackdropShare = 0.3f;
constexpr float kSliceTexels = 32.0f / 128.0f;  // the rounded corner of the panel stand-in
// The corner patch of panels and buttons in canvas units (most of it is the rounding), and the
// smallest side that gets rounded at all: thin bars and ticks stay sharp.
constexpr float kCornerUnits = 24.0f;
constexpr float kMinRoundedSide = 10.0f;
// The software rasterizer shades blocks of 4 x 4 pixels: parts of a picture that meet on that grid
// shade no block twice.
constexpr float kPixelBlock = 4.0f;

Color Multiply(Color a, Color b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

UiVertex Vertex(float x, float y, const Rect& r, Color c) {
  float u = r.width > 0 ? (x - r.x) / r.width : 0;
  float v = r.height > 0 ? 1 - (y - r.y) / r.height : 0;
  return {x, y, u, v, c.r, c.g, c.b, c.a, 0};
}

// The point where a ray from the rectangle's centre at `angle` (clockwise from straight up)
// leaves it.
Vector2 EdgePoint(const Rect& r, float angle) {
  float dx = std::sin(angle), dy = std::cos(angle);
  float hw = r.width / 2, hh = r.height / 2;
  float tx = std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e30f;
  float ty = std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e30f;
  float t = std::min(tx, ty);
  return {r.center().x + dx * t, r.center().y + dy * t};
}

}  // namespace

std::unique_ptr<UiRenderer> UiRenderer::Create(bool es, const std::string& assetDir,
                                               std::string* error) {
  auto batch = UiBatch::Create(es, error);
  if (!batch) return nullptr;
  std::unique_ptr<Font> font;
  std::string fontFile = FindDefaultFontFile(assetDir);
  std::string fontError = "no DejaVuSans.ttf found (install fonts-dejavu-core)";
  if (!fontFile.empty()) font = Font::Load(fontFile, &fontError);
  if (!font) Log::Warning("Texts are not drawn: " + fontError);
  return std::unique_ptr<UiRenderer>(new UiRenderer(std::move(batch), std::move(font), assetDir));
}

UiRenderer::UiRenderer(std::unique_ptr<UiBatch> batch, std::unique_ptr<Font> font,
                       std::string assetDir)
    : batch_(std::move(batch)), font_(std::move(font)), pictures_(std::move(assetDir)) {}

UiRenderer::~UiRenderer() {
  if (font_)
    for (auto& [size, sized] : font_->bakedSizes()) DeleteTexture(sized->texture);
}

SizedFont* UiRenderer::FontAt(float pixelSize, float* scale) {
  if (!font_ || !(pixelSize > 0.5f)) return nullptr;
  int baked = std::min(static_cast<int>(std::lround(pixelSize)), Font::kMaxBakedSize);
  SizedFont& sized = font_->AtSize(baked);
  if (!sized.texture)
    sized.texture = CreateTexture(sized.atlasWidth(), sized.atlasHeight(), 1, sized.atlas().data());
  *scale = pixelSize / static_cast<float>(sized.pixelSize());
  return &sized;
}

void UiRenderer::Prepare(Engine& engine, int width, int height, double seconds) {
  width_ = width;
  height_ = height;
  time_ = seconds;
  batch_->Begin(width, height);
  // A canvas drawn by a camera lies behind what that camera sees (the shop's weapon model stands
  // in front of the menu); overlays lie over everything.
  std::vector<Canvas*> canvases = RootCanvasesInDrawOrder(engine);
  batch_->SetBehindWorld(true);
  for (Canvas* canvas : canvases)
    if (canvas->renderMode == RenderMode::ScreenSpaceCamera && canvas->worldCamera &&
        canvas->worldCamera->isActiveAndEnabled())
      DrawCanvas(*canvas);
  batch_->SetBehindWorld(false);
  for (Canvas* canvas : canvases)
    if (canvas->renderMode == RenderMode::ScreenSpaceOverlay ||
        (canvas->renderMode == RenderMode::ScreenSpaceCamera &&
         !(canvas->worldCamera && canvas->worldCamera->isActiveAndEnabled())))
      DrawCanvas(*canvas);
  if (GameObject* focused = engine.events().selectedObject();
      focused && focused->activeInHierarchy())
    DrawFocusFrame(ScreenRectOf(*focused));
}

void UiRenderer::DrawOverlay(const OverlayFrame& frame, int width, int height) {
  if (frame.boxes.empty()) return;
  width_ = width;
  height_ = height;
  // The overlay comes after the world is drawn: a box over the whole screen is drawn as it is.
  batch_->Begin(width, height, /*foldBackdrop=*/false);
  for (const OverlayBox& box : frame.boxes) {
    if (box.corner > 0)
      // The panel stand-in's rounding fills most of its corner patch.
      DrawSliced(box.rect, pictures_.Get("panel"), box.fill, 1.1f * box.corner);
    else
      batch_->Quad(box.rect, batch_->whiteTexture(), false, box.fill);
    if (!box.label.empty())
      DrawString(box.label, box.rect, TextAnchor::MiddleCenter, box.fontSize, box.textColor);
  }
  batch_->Draw();
}

// Where keyboard and controller navigation rests: a frame around the control, over everything.
void UiRenderer::DrawFocusFrame(const Rect& r) {
  float w = 4;
  Color color(1, 0.8f, 0.15f, 1);
  batch_->Quad(Rect(r.x - w, r.y - w, r.width + 2 * w, w), 0, false, color);
  batch_->Quad(Rect(r.x - w, r.y + r.height, r.width + 2 * w, w), 0, false, color);
  batch_->Quad(Rect(r.x - w, r.y, w, r.height), 0, false, color);
  batch_->Quad(Rect(r.x + r.width, r.y, w, r.height), 0, false, color);
}

void UiRenderer::DrawCanvas(Canvas& canvas) {
  float scale = canvas.scale();
  canvasScale_ = scale;
  std::vector<GameObject*> objects = canvas.DrawOrder();
  // A control tints the graphic it targets, wherever that graphic sits in the hierarchy.
  tints_.clear();
  std::vector<const InputField*> fields;
  for (GameObject* object : objects)
    for (Selectable* s : object->GetComponents<Selectable>()) {
      if (!s->enabled()) continue;
      const Graphic* target = s->targetGraphic.Get();
      if (!target) target = object->GetComponent<Graphic>();
      if (target) tints_[target] = {s->tintColor(), s->currentSelectionState()};
      if (auto* field = dynamic_cast<const InputField*>(s); field && field->isFocused())
        fields.push_back(field);
    }

  for (GameObject* object : objects) {
    Rect rect = ScreenRectOf(*object);
    for (auto& component : object->components()) {
      auto* graphic = dynamic_cast<const Graphic*>(component.get());
      if (!graphic || !graphic->enabled()) continue;
      Color color = graphic->drawColor();
      auto tint = tints_.find(graphic);
      if (tint != tints_.end()) color = Multiply(color, tint->second.color);
      if (auto* image = dynamic_cast<const Image*>(graphic)) {
        DrawImage(*image, rect, color);
        if (tint != tints_.end() && image->type == ImageType::Simple && IsPanelLike(*image))
          DrawControlFace(rect, tint->second.state, color.a);
      } else if (auto* text = dynamic_cast<const Text*>(graphic)) {
        DrawString(text->text, rect, text->alignment, static_cast<float>(text->fontSize) * scale,
                   color);
      }
    }
    if (auto* slider = object->GetComponent<Slider>();
        slider && slider->enabled() && !slider->fillRect && !slider->handleRect)
      DrawDefaultSlider(*slider, rect, scale);
    if (auto* toggle = object->GetComponent<Toggle>();
        toggle && toggle->enabled() && !toggle->graphic)
      DrawDefaultToggle(*toggle, rect, scale);
  }
  for (const InputField* field : fields) DrawCaret(*field, scale);
}

void UiRenderer::DrawImage(const Image& image, const Rect& rect, Color color) {
  if (color.a <= 0 || rect.width <= 0 || rect.height <= 0) return;
  const Picture* picture = image.sprite.empty() ? nullptr : &pictures_.Get(image.sprite.name);
  bool filled = image.type == ImageType::Filled;
  float share = rect.width * rect.height /
                std::max(1.0f, static_cast<float>(width_) * static_cast<float>(height_));
  if (!picture) {
    if (filled)
      DrawFilled(image, rect, color, 0);
    else if (share <= kBackdropShare && std::min(rect.width, rect.height) >= kMinRoundedSide)
      // Panels and buttons share one look: rounded corners (a backdrop stays a plain fade).
      DrawSliced(rect, pictures_.Get("panel"), color, CornerFor(rect));
    else
      batch_->Quad(rect, 0, false, color);
    return;
  }
  if (!picture->placeholder) {
    if (filled)
      DrawFilled(image, rect, color, picture->texture);
    else if (picture->clearMiddle)
      DrawAroundClearMiddle(rect, *picture, color);
    else
      batch_->Quad(rect, picture->texture, false, color);
    return;
  }
  bool boxy = picture->kind == PlaceholderKind::Tile || picture->kind == PlaceholderKind::Panel;
  if (boxy && (filled || share > kBackdropShare)) {
    // Bars and backdrops: the colour says it all, a stretched stand-in would only distort.
    if (filled)
      DrawFilled(image, rect, color, 0);
    else
      batch_->Quad(rect, 0, false, color);
    return;
  }
  if (picture->kind == PlaceholderKind::Panel) {
    DrawSliced(rect, *picture, color, CornerFor(rect));
    return;
  }
  // Icons and tiles (whose symbol must not stretch) keep their proportions, centred.
  float side = std::min(rect.width, rect.height);
  Rect square(rect.center().x - side / 2, rect.center().y - side / 2, side, side);
  if (filled)
    DrawFilled(image, square, color, picture->texture);
  else
    batch_->Quad(square, picture->texture, false, color);
}

void UiRenderer::DrawAroundClearMiddle(const Rect& r, const Picture& picture, Color color) {
  // Every pixel the frame leaves out would have blended a transparent texel.
  // Texture coordinates on the picture's own mapping over `r` (v 1 at its bottom edge).
  auto u = [&](float x) { return (x - r.x) / r.width; };
  auto v = [&](float y) { return 1 - (y - r.y) / r.height; };
  for (const Rect& part : FrameAround(r, picture.clearSteps, kPixelBlock)) {
    float u0 = u(part.x), v0 = v(part.y), u1 = u(part.xMax()), v1 = v(part.yMax());
    if (picture.glow)
      batch_->GlowQuad(part, *picture.glow, color, u0, v0, u1, v1);
    else
      batch_->Quad(part, picture.texture, false, color, u0, v0, u1, v1);
  }
}

bool UiRenderer::IsPanelLike(const Image& image) {
  if (image.sprite.empty()) return true;
  const Picture& picture = pictures_.Get(image.sprite.name);
  return picture.placeholder && picture.kind == PlaceholderKind::Panel;
}

float UiRenderer::CornerFor(const Rect& r) const {
  return std::min({kCornerUnits * canvasScale_, r.width / 3, r.height / 3});
}

void UiRenderer::DrawSliced(const Rect& r, const Picture& picture, Color color, float corner) {
  // Nine patches: the corners keep their size, edges and middle stretch.
  float border = std::min({corner, r.width / 2, r.height / 2});
  float xs[4] = {r.x, r.x + border, r.xMax() - border, r.xMax()};
  float ys[4] = {r.y, r.y + border, r.yMax() - border, r.yMax()};
  float us[4] = {0, kSliceTexels, 1 - kSliceTexels, 1};
  float vs[4] = {1, 1 - kSliceTexels, kSliceTexels, 0};
  // The stand-in is white and opaque outside its rounded corners: edges and middle are drawn
  // as plain colour (no texture read), after the corners so that they form one run.
  bool plainInside = picture.placeholder && picture.kind == PlaceholderKind::Panel;
  auto patch = [&](int i, int j, unsigned texture) {
    batch_->Quad(Rect(xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]), texture, false, color,
                 us[i], vs[j], us[i + 1], vs[j + 1]);
  };
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (!plainInside || (i != 1 && j != 1)) patch(i, j, picture.texture);
  if (!plainInside) return;
  // The middle column whole, then the middle of the two side columns.
  batch_->Quad(Rect(xs[1], ys[0], xs[2] - xs[1], ys[3] - ys[0]), 0, false, color);
  patch(0, 1, 0);
  patch(2, 1, 0);
}

// The face every control shares over its own picture: a sheen on the upper half and a shadow
// under it while it stands out; pressed, it sinks (darker, no sheen); disabled, it lies flat.
void UiRenderer::DrawControlFace(const Rect& r, SelectionState state, float alpha) {
  if (alpha <= 0 || std::min(r.width, r.height) < kMinRoundedSide) return;
  float corner = CornerFor(r);
  switch (state) {
    case SelectionState::Pressed:
      DrawSliced(r, pictures_.Get("panel"), Color(0, 0, 0, 0.28f * alpha), corner);
      return;
    case SelectionState::Disabled:
      return;
    case SelectionState::Normal:
    case SelectionState::Highlighted: {
      // Fades out towards the middle, inside the rounded corners.
      float sheen = (state == SelectionState::Highlighted ? 0.22f : 0.12f) * alpha;
      float inset = corner * 0.3f;
      Rect top(r.x + inset, r.y + r.height * 0.45f, r.width - 2 * inset, r.height * 0.55f - inset);
      Color lit(1, 1, 1, sheen), clear(1, 1, 1, 0);
      UiVertex a = Vertex(top.x, top.y, top, clear), b = Vertex(top.xMax(), top.y, top, clear);
      UiVertex c = Vertex(top.xMax(), top.yMax(), top, lit),
               d = Vertex(top.x, top.yMax(), top, lit);
      batch_->Triangle(a, b, c, 0);
      batch_->Triangle(a, c, d, 0);
      float lip = std::max(2.0f, 3 * canvasScale_);
      Rect bottom(r.x + corner / 2, r.y, r.width - corner, lip);
      batch_->Quad(bottom, 0, false, Color(0, 0, 0, 0.3f * alpha));
      return;
    }
  }
}

void UiRenderer::DrawFilled(const Image& image, const Rect& rect, Color color, unsigned texture) {
  float fill = image.fillAmount();
  if (fill <= 0) return;
  switch (image.fillMethod) {
    case FillMethod::Horizontal:
      batch_->Quad(Rect(rect.x, rect.y, rect.width * fill, rect.height), texture, false, color, 0,
                   1, fill, 0);
      return;
    case FillMethod::Vertical:
      batch_->Quad(Rect(rect.x, rect.y, rect.width, rect.height * fill), texture, false, color, 0,
                   1, 1, 1 - fill);
      return;
    case FillMethod::Radial360:
      break;
  }
  // A fan from the centre; the rectangle's corners are break points, so its edges stay straight.
  constexpr float kPi = std::numbers::pi_v<float>;
  float end = fill * 2 * kPi;
  float corner = std::atan2(rect.width, rect.height);
  std::vector<float> angles{0};
  for (float a : {corner, kPi - corner, kPi + corner, 2 * kPi - corner})
    if (a < end) angles.push_back(a);
  angles.push_back(end);
  Vector2 c = rect.center();
  UiVertex centre = Vertex(c.x, c.y, rect, color);
  for (size_t i = 0; i + 1 < angles.size(); ++i) {
    Vector2 a = EdgePoint(rect, angles[i]), b = EdgePoint(rect, angles[i + 1]);
    batch_->Triangle(centre, Vertex(a.x, a.y, rect, color), Vertex(b.x, b.y, rect, color), texture);
  }
}

void UiRenderer::DrawString(const std::string& text, const Rect& rect, TextAnchor anchor,
                            float pixelSize, Color color) {
  if (text.empty() || color.a <= 0) return;
  float scale = 1;
  SizedFont* font = FontAt(pixelSize, &scale);
  if (!font) return;
  TextLayout layout = LayOutText(*font, text, rect, anchor, scale);
  for (const PlacedGlyph& g : layout.glyphs)
    batch_->Quad(g.box, font->texture, true, color, g.u0, g.v0, g.u1, g.v1);
}

void UiRenderer::DrawDefaultSlider(const Slider& slider, const Rect& r, float scale) {
  Color tint = slider.tintColor();
  float alpha = CanvasGroup::EffectiveAlpha(slider.gameObject()) * tint.a;
  bool vertical = slider.direction == SliderDirection::BottomToTop ||
                  slider.direction == SliderDirection::TopToBottom;
  bool reversed = slider.direction == SliderDirection::RightToLeft ||
                  slider.direction == SliderDirection::TopToBottom;
  float t = slider.normalizedValue();
  float thickness = std::max(4.0f, 6 * scale);
  Rect track = vertical ? Rect(r.center().x - thickness / 2, r.y, thickness, r.height)
                        : Rect(r.x, r.center().y - thickness / 2, r.width, thickness);
  batch_->Quad(track, 0, false, Color(0.25f, 0.25f, 0.25f, 0.9f * alpha));
  Rect fill = track;
  if (vertical) {
    fill.height *= t;
    if (reversed) fill.y = track.yMax() - fill.height;
  } else {
    fill.width *= t;
    if (reversed) fill.x = track.xMax() - fill.width;
  }
  batch_->Quad(fill, 0, false, Color(0.55f * tint.r, 0.8f * tint.g, 0.35f * tint.b, alpha));
  float knob = std::max(12.0f, 20 * scale);
  Vector2 at = vertical ? Vector2(r.center().x, reversed ? fill.y : fill.yMax())
                        : Vector2(reversed ? fill.x : fill.xMax(), r.center().y);
  const Picture& disc = pictures_.Get("knob");
  batch_->Quad(Rect(at.x - knob / 2, at.y - knob / 2, knob, knob), disc.texture, false,
               Color(0.95f * tint.r, 0.95f * tint.g, 0.95f * tint.b, alpha));
}

void UiRenderer::DrawDefaultToggle(const Toggle& toggle, const Rect& r, float scale) {
  Color tint = toggle.tintColor();
  float alpha = CanvasGroup::EffectiveAlpha(toggle.gameObject()) * tint.a;
  float side = std::min({r.width, r.height, 28 * scale});
  Rect box(r.x, r.center().y - side / 2, side, side);
  batch_->Quad(box, 0, false, Color(0.9f * tint.r, 0.9f * tint.g, 0.9f * tint.b, alpha));
  if (toggle.isOn())
    batch_->Quad(box, pictures_.Get("check").texture, false, Color(0.1f, 0.45f, 0.15f, alpha));
}

void UiRenderer::DrawCaret(const InputField& field, float scale) {
  if (std::fmod(time_, 1.0) >= 0.5) return;
  const Text* text = field.textComponent.Get();
  if (!text || !text->isActiveAndEnabled()) return;
  float sizeScale = 1;
  SizedFont* font = FontAt(static_cast<float>(text->fontSize) * scale, &sizeScale);
  if (!font) return;
  Rect rect = ScreenRectOf(text->gameObject());
  // The caret goes where typing goes, in the field's own text (the shown text may be a
  // placeholder when the field is empty).
  const std::string& shown = field.text();
  TextLayout layout = LayOutText(*font, shown, rect, text->alignment, sizeScale);
  CaretPlace place = PlaceCaret(*font, shown, layout, field.caretByteOffset(), sizeScale);
  float width = std::max(1.0f, std::round(1.5f * scale));
  float descent = font->descent() * sizeScale;
  Color color = text->drawColor();
  color.a = std::max(color.a, 0.6f * CanvasGroup::EffectiveAlpha(text->gameObject()));
  batch_->Quad(Rect(place.x, place.baseline + descent, width, layout.ascent - descent), 0, false,
               color);
}

}  // namespace gw
