#include "engine/platform/desktop/PlaceholderPictures.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <initializer_list>

namespace gw {
namespace {

std::string Lower(const std::string& s) {
  std::string out = s;
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool HasAny(const std::string& name, std::initializer_list<const char*> words) {
  for (const char* w : words)
    if (name.find(w) != std::string::npos) return true;
  return false;
}

// Signed distances in pixels (negative inside).
float Box(float x, float y, float halfW, float halfH, float radius) {
  float qx = std::fabs(x) - halfW + radius, qy = std::fabs(y) - halfH + radius;
  float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
  return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}
float Circle(float x, float y, float r) {
  return std::hypot(x, y) - r;
}
float Segment(float x, float y, float ax, float ay, float bx, float by, float halfWidth) {
  float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
  float t = std::clamp((px * dx + py * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
  return std::hypot(px - dx * t, py - dy * t) - halfWidth;
}

// The shape of an icon at (x, y), both -1..1 with y up; returned in units of the half size.
float IconDistance(PlaceholderKind kind, float x, float y) {
  switch (kind) {
    case PlaceholderKind::Crosshair: {
      float ring = std::fabs(Circle(x, y, 0.55f)) - 0.07f;
      float ticks = std::min(std::min(Segment(x, y, 0, 0.3f, 0, 0.95f, 0.06f),
                                      Segment(x, y, 0, -0.3f, 0, -0.95f, 0.06f)),
                             std::min(Segment(x, y, 0.3f, 0, 0.95f, 0, 0.06f),
                                      Segment(x, y, -0.3f, 0, -0.95f, 0, 0.06f)));
      return std::min(ring, ticks);
    }
    case PlaceholderKind::Check:
      return std::min(Segment(x, y, -0.65f, 0.05f, -0.2f, -0.45f, 0.14f),
                      Segment(x, y, -0.2f, -0.45f, 0.7f, 0.55f, 0.14f));
    case PlaceholderKind::Disc:
      return Circle(x, y, 0.9f);
    case PlaceholderKind::Cross:
      return std::min(Box(x, y, 0.25f, 0.8f, 0.08f), Box(x, y, 0.8f, 0.25f, 0.08f));
    case PlaceholderKind::Pause:
      return std::min(Box(x + 0.35f, y, 0.18f, 0.75f, 0.06f),
                      Box(x - 0.35f, y, 0.18f, 0.75f, 0.06f));
    case PlaceholderKind::Avatar: {
      float head = Circle(x, y - 0.3f, 0.38f);
      float body = std::max(Circle(x, y + 1.05f, 0.85f), -(y + 0.95f));
      return std::min(head, body);
    }
    case PlaceholderKind::ArrowLeft:
    case PlaceholderKind::ArrowRight: {
      float s = kind == PlaceholderKind::ArrowLeft ? -1.0f : 1.0f;
      return std::min(std::min(Segment(x, y, -0.7f * s, 0, 0.7f * s, 0, 0.12f),
                               Segment(x, y, 0.7f * s, 0, 0.2f * s, 0.5f, 0.12f)),
                      Segment(x, y, 0.7f * s, 0, 0.2f * s, -0.5f, 0.12f));
    }
    case PlaceholderKind::Panel:
      return Box(x, y, 1.0f, 1.0f, 0.2f);
    case PlaceholderKind::Tile:
      return Box(x, y, 0.98f, 0.98f, 0.16f);
  }
  return 1;
}

// A muted colour from the name, so every picture name keeps its own tile colour.
void TileColor(const std::string& name, float rgb[3]) {
  size_t h = std::hash<std::string>{}(name);
  float hue = static_cast<float>(h % 360) / 60.0f;
  float x = 1 - std::fabs(std::fmod(hue, 2.0f) - 1);
  float r = 0, g = 0, b = 0;
  switch (static_cast<int>(hue)) {
    case 0:
      r = 1, g = x;
      break;
    case 1:
      r = x, g = 1;
      break;
    case 2:
      g = 1, b = x;
      break;
    case 3:
      g = x, b = 1;
      break;
    case 4:
      r = x, b = 1;
      break;
    default:
      r = 1, b = x;
      break;
  }
  // Saturation 0.45, value 0.55: readable under white text.
  float v = 0.55f, s = 0.45f;
  rgb[0] = v * (1 - s + s * r);
  rgb[1] = v * (1 - s + s * g);
  rgb[2] = v * (1 - s + s * b);
}

}  // namespace

PlaceholderKind PlaceholderFor(const std::string& pictureName) {
  std::string n = Lower(pictureName);
  if (HasAny(n, {"crosshair", "reticle", "aim"})) return PlaceholderKind::Crosshair;
  if (HasAny(n, {"check", "tick"})) return PlaceholderKind::Check;
  if (HasAny(n, {"knob", "handle", "circle", "dot", "coin"})) return PlaceholderKind::Disc;
  if (HasAny(n, {"medkit", "health", "heal", "plus"})) return PlaceholderKind::Cross;
  if (HasAny(n, {"pause"})) return PlaceholderKind::Pause;
  if (HasAny(n, {"avatar", "profile"})) return PlaceholderKind::Avatar;
  // Before the arrows: "background" holds "back".
  if (HasAny(n, {"background", "bg", "panel", "frame", "button", "bar", "fill", "slider", "splash",
                 "window", "popup", "box"}))
    return PlaceholderKind::Panel;
  if (HasAny(n, {"back", "left", "prev"})) return PlaceholderKind::ArrowLeft;
  if (HasAny(n, {"arrow", "next", "right", "play"})) return PlaceholderKind::ArrowRight;
  return PlaceholderKind::Tile;
}

std::string PlaceholderLabel(const std::string& pictureName) {
  std::string words;
  char previous = ' ';
  for (char c : pictureName) {
    bool separator = c == '_' || c == '-' || c == '.' || c == ' ';
    // camelCase and letters next to digits split into words too: "singleBombMode" reads
    // "single Bomb Mode".
    bool upper = std::isupper(static_cast<unsigned char>(c)) != 0;
    bool digit = std::isdigit(static_cast<unsigned char>(c)) != 0;
    bool previousLower = std::islower(static_cast<unsigned char>(previous)) != 0;
    bool previousDigit = std::isdigit(static_cast<unsigned char>(previous)) != 0;
    if (!separator && words.size() && words.back() != ' ' &&
        ((upper && previousLower) || (digit && !previousDigit) || (!digit && previousDigit)))
      words += ' ';
    if (separator) {
      if (!words.empty() && words.back() != ' ') words += ' ';
    } else {
      words += c;
    }
    previous = c;
  }
  while (!words.empty() && words.back() == ' ') words.pop_back();
  for (const char* prefix : {"icon ", "img ", "spr ", "sprite "}) {
    std::string p(prefix);
    if (Lower(words).rfind(p, 0) == 0 && words.size() > p.size()) {
      words = words.substr(p.size());
      break;
    }
  }
  return words;
}

RgbaImage DrawPlaceholder(PlaceholderKind kind, const std::string& pictureName, int size) {
  RgbaImage image;
  size = std::max(size, 8);
  image.width = image.height = size;
  image.pixels.assign(static_cast<size_t>(size) * static_cast<size_t>(size) * 4, 0);
  float tile[3] = {1, 1, 1};
  if (kind == PlaceholderKind::Tile) TileColor(pictureName, tile);
  float half = static_cast<float>(size) / 2;
  for (int py = 0; py < size; ++py)
    for (int px = 0; px < size; ++px) {
      float x = (static_cast<float>(px) + 0.5f - half) / half;
      float y = (half - static_cast<float>(py) - 0.5f) / half;
      float d = IconDistance(kind, x, y) * half;  // in pixels
      float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
      float shade = 1;
      if (kind == PlaceholderKind::Tile) {
        // A lighter top and a darker rim give the tile some body.
        shade = (0.85f + 0.25f * (y + 1) / 2) * (d > -0.06f * half ? 0.7f : 1.0f);
      }
      uint8_t* p = &image.pixels[(static_cast<size_t>(py) * static_cast<size_t>(size) +
                                  static_cast<size_t>(px)) *
                                 4];
      for (int c = 0; c < 3; ++c)
        p[c] = static_cast<uint8_t>(std::lround(std::clamp(tile[c] * shade, 0.0f, 1.0f) * 255));
      p[3] = static_cast<uint8_t>(std::lround(coverage * 255));
    }
  return image;
}

}  // namespace gw
