#include "engine/platform/desktop/PlaceholderPictures.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <initializer_list>

namespace gw {
namespace {

// Whether a word of the name begins with one of the keywords ("checkmark" has "check"; the
// "play" of "multiplayer" is no word of its own, so it draws no arrow).
bool HasAny(const std::vector<std::string>& words, std::initializer_list<const char*> keys) {
  // rfind from position 0 can match only at the start of the word, which makes it a prefix test.
  for (const std::string& w : words)
    for (const char* k : keys)
      if (w.rfind(k, 0) == 0) return true;
  return false;
}

// Signed distances in pixels (negative inside).
float Box(float x, float y, float halfW, float halfH, float radius) {
  // Measures to a rectangle shrunk by the radius and takes the radius off at the end, which rounds
  // the corners. For (1, 0) and half sizes 0.5 with radius 0.1, qx is 0.6 and the result 0.5; the
  // centre gives -0.5. The radius should not exceed the half sizes.
  float qx = std::fabs(x) - halfW + radius, qy = std::fabs(y) - halfH + radius;
  float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
  // `outside` is 0 within the shrunk rectangle and the min term is 0 beyond it, so one of the two
  // is at work at a time.
  return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}
float Circle(float x, float y, float r) {
  return std::hypot(x, y) - r;
}
float Segment(float x, float y, float ax, float ay, float bx, float by, float halfWidth) {
  float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
  // t is the place of the nearest point along the line; clamping it to the ends gives the stroke
  // round caps. The two ends must differ, or this divides by zero.
  float t = std::clamp((px * dx + py * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
  return std::hypot(px - dx * t, py - dy * t) - halfWidth;
}

// The shape of an icon at (x, y), both -1..1 with y up; returned in units of the half size.
float IconDistance(PlaceholderKind kind, float x, float y) {
  switch (kind) {
    case PlaceholderKind::Crosshair: {
      // An outline 0.07 to either side of radius 0.55, so the ring reaches from 0.48 to 0.62.
      float ring = std::fabs(Circle(x, y, 0.55f)) - 0.07f;
      float ticks = std::min(std::min(Segment(x, y, 0, 0.3f, 0, 0.95f, 0.06f),
                                      Segment(x, y, 0, -0.3f, 0, -0.95f, 0.06f)),
                             std::min(Segment(x, y, 0.3f, 0, 0.95f, 0, 0.06f),
                                      Segment(x, y, -0.3f, 0, -0.95f, 0, 0.06f)));
      return std::min(ring, ticks);
    }
    case PlaceholderKind::Check:
      // Both strokes share the point (-0.2, -0.45), where their round caps join without a notch.
      return std::min(Segment(x, y, -0.65f, 0.05f, -0.2f, -0.45f, 0.14f),
                      Segment(x, y, -0.2f, -0.45f, 0.7f, 0.55f, 0.14f));
    case PlaceholderKind::Disc:
    case PlaceholderKind::Coin:
      return Circle(x, y, 0.9f);
    case PlaceholderKind::Medkit: {
      // The max with 0.5 - y keeps just the part of the ring above y = 0.5, which is where the top
      // of the case lies (0.62 - 0.12).
      float handle = std::max(std::fabs(Circle(x, y - 0.5f, 0.26f)) - 0.08f, 0.5f - y);
      return std::min(Box(x, y + 0.12f, 0.9f, 0.62f, 0.16f), handle);
    }
    case PlaceholderKind::Grenade: {
      // An ellipse measured as a stretched circle. The outline is exact, but the distance is true
      // only straight to the sides: at x = 0.9 on the middle line it is (1.5 - 1) * 0.6 = 0.3.
      // Elsewhere the soft edge differs slightly in width.
      float body = (std::hypot(x / 0.6f, (y + 0.18f) / 0.72f) - 1) * 0.6f;
      float cap = Box(x, y - 0.58f, 0.2f, 0.12f, 0.04f);
      float lever = Segment(x, y, 0.12f, 0.66f, 0.5f, 0.05f, 0.07f);
      float ring = std::fabs(Circle(x + 0.34f, y - 0.72f, 0.17f)) - 0.05f;
      return std::min(std::min(body, cap), std::min(lever, ring));
    }
    case PlaceholderKind::Cross:
      return std::min(Box(x, y, 0.25f, 0.8f, 0.08f), Box(x, y, 0.8f, 0.25f, 0.08f));
    case PlaceholderKind::Pause:
      return std::min(Box(x + 0.35f, y, 0.18f, 0.75f, 0.06f),
                      Box(x - 0.35f, y, 0.18f, 0.75f, 0.06f));
    case PlaceholderKind::Lock: {
      float shackle = std::max(std::fabs(Circle(x, y - 0.2f, 0.38f)) - 0.1f, 0.2f - y);
      return std::min(shackle, Box(x, y + 0.3f, 0.62f, 0.48f, 0.1f));
    }
    case PlaceholderKind::Avatar:
      return Circle(x, y, 0.98f);
    case PlaceholderKind::ArrowLeft:
    case PlaceholderKind::ArrowRight: {
      // The sign mirrors every x of the arrow, so both directions share one set of strokes.
      float s = kind == PlaceholderKind::ArrowLeft ? -1.0f : 1.0f;
      return std::min(std::min(Segment(x, y, -0.7f * s, 0, 0.7f * s, 0, 0.12f),
                               Segment(x, y, 0.7f * s, 0, 0.2f * s, 0.5f, 0.12f)),
                      Segment(x, y, 0.7f * s, 0, 0.2f * s, -0.5f, 0.12f));
    }
    case PlaceholderKind::Panel:
      return Box(x, y, 1.0f, 1.0f, 0.45f);
    case PlaceholderKind::Tile:
      return Box(x, y, 0.98f, 0.98f, 0.16f);
  }
  // Outside everywhere: a kind without a case above draws nothing.
  return 1;
}

// A muted colour from the name, so every picture name keeps its own tile colour.
void TileColor(const std::string& name, float rgb[3]) {
  // The standard leaves the hash to the library, so a name's colour may differ between platforms.
  size_t h = std::hash<std::string>{}(name);
  // The hue runs from 0 to just under 6, one unit per case below. A hash with remainder 150 gives
  // 2.5, so x is 0.5 and the colour is g = 1, b = 0.5.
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
  // Each channel lands between 0.55 * 0.55 = 0.3025 and 0.55; the example above ends as 0.3025,
  // 0.55, 0.426.
  rgb[0] = v * (1 - s + s * r);
  rgb[1] = v * (1 - s + s * g);
  rgb[2] = v * (1 - s + s * b);
}

// The symbol of a tile at (x, y), both -1..1 with y up, in units of the half size.
float SymbolDistance(TileSymbol symbol, float x, float y) {
  switch (symbol) {
    case TileSymbol::Clock: {
      float ring = std::fabs(Circle(x, y, 0.55f)) - 0.08f;
      float hands =
          std::min(Segment(x, y, 0, 0, 0, 0.38f, 0.07f), Segment(x, y, 0, 0, 0.28f, -0.1f, 0.07f));
      return std::min(ring, hands);
    }
    case TileSymbol::Bomb: {
      float body = Circle(x + 0.08f, y + 0.12f, 0.45f);
      float cap = Box(x - 0.22f, y - 0.4f, 0.12f, 0.1f, 0.03f);
      float fuse = Segment(x, y, -0.22f, 0.48f, -0.45f, 0.7f, 0.05f);
      return std::min(std::min(body, cap), fuse);
    }
    case TileSymbol::Gun: {
      float barrel = Box(x - 0.05f, y - 0.22f, 0.62f, 0.13f, 0.04f);
      float grip = Segment(x, y, 0.35f, 0.1f, 0.48f, -0.45f, 0.13f);
      // The max with y - 0.08 drops the top of the ring, where it would run into the barrel.
      float guard = std::max(std::fabs(Circle(x - 0.12f, y + 0.1f, 0.16f)) - 0.045f, y - 0.08f);
      return std::min(std::min(barrel, grip), guard);
    }
    case TileSymbol::Revolver: {
      float barrel = Box(x + 0.32f, y - 0.18f, 0.34f, 0.07f, 0.03f);
      float cylinder = Box(x - 0.06f, y - 0.14f, 0.15f, 0.14f, 0.06f);
      float frame = Box(x - 0.22f, y - 0.16f, 0.1f, 0.1f, 0.03f);
      float grip = Segment(x, y, 0.26f, 0.06f, 0.46f, -0.46f, 0.13f);
      float guard = std::max(std::fabs(Circle(x - 0.06f, y + 0.06f, 0.14f)) - 0.04f, y + 0.02f);
      return std::min(std::min(std::min(barrel, cylinder), std::min(frame, grip)), guard);
    }
    case TileSymbol::Rifle: {
      // The offset moves the sampled point and not the shape, so x + 0.62 centres the barrel at
      // -0.62. The long guns all point left in this way.
      float barrel = Box(x + 0.62f, y - 0.05f, 0.28f, 0.045f, 0.02f);
      float receiver = Box(x - 0.02f, y - 0.05f, 0.36f, 0.11f, 0.03f);
      float stock = Segment(x, y, 0.3f, 0.0f, 0.84f, -0.12f, 0.1f);
      float magazine = Segment(x, y, -0.12f, -0.08f, -0.04f, -0.46f, 0.08f);
      float grip = Segment(x, y, 0.22f, -0.08f, 0.3f, -0.38f, 0.07f);
      float sight = Box(x, y - 0.2f, 0.1f, 0.05f, 0.02f);
      return std::min(std::min(std::min(barrel, receiver), std::min(stock, magazine)),
                      std::min(grip, sight));
    }
    case TileSymbol::Shotgun: {
      float barrel = Box(x + 0.36f, y - 0.08f, 0.52f, 0.05f, 0.02f);
      float pump = Box(x + 0.46f, y + 0.05f, 0.2f, 0.07f, 0.03f);
      float receiver = Box(x - 0.2f, y - 0.02f, 0.2f, 0.1f, 0.03f);
      float stock = Segment(x, y, 0.35f, 0.0f, 0.88f, -0.15f, 0.11f);
      float grip = Segment(x, y, 0.3f, -0.06f, 0.38f, -0.32f, 0.07f);
      return std::min(std::min(std::min(barrel, pump), std::min(receiver, stock)), grip);
    }
    case TileSymbol::Sniper: {
      float barrel = Box(x + 0.52f, y, 0.4f, 0.035f, 0.015f);
      float receiver = Box(x - 0.04f, y, 0.3f, 0.09f, 0.03f);
      float scope = Box(x, y - 0.2f, 0.26f, 0.07f, 0.05f);
      // Bridges the gap between the receiver, whose top is at 0.09, and the scope, which starts at
      // 0.13.
      float mounts = Box(x, y - 0.12f, 0.12f, 0.04f, 0.01f);
      float stock = Segment(x, y, 0.3f, -0.02f, 0.88f, -0.12f, 0.1f);
      float grip = Segment(x, y, 0.22f, -0.06f, 0.3f, -0.36f, 0.07f);
      float bipod = Segment(x, y, -0.55f, -0.02f, -0.66f, -0.36f, 0.03f);
      return std::min(std::min(std::min(barrel, receiver), std::min(scope, mounts)),
                      std::min(std::min(stock, grip), bipod));
    }
    case TileSymbol::Minigun: {
      // Three bars 0.12 apart and 0.07 thick leave gaps of 0.05, so they stay apart in large
      // tiles; the two upright bands tie them together.
      float barrels = std::min(std::min(Box(x + 0.45f, y - 0.12f, 0.4f, 0.035f, 0.015f),
                                        Box(x + 0.45f, y, 0.4f, 0.035f, 0.015f)),
                               Box(x + 0.45f, y + 0.12f, 0.4f, 0.035f, 0.015f));
      float rings =
          std::min(Box(x + 0.6f, y, 0.05f, 0.2f, 0.03f), Box(x + 0.16f, y, 0.05f, 0.2f, 0.03f));
      float body = Box(x - 0.3f, y, 0.28f, 0.2f, 0.06f);
      float handle = std::max(std::fabs(Circle(x - 0.3f, y - 0.2f, 0.2f)) - 0.05f, 0.2f - y);
      return std::min(std::min(barrels, rings), std::min(body, handle));
    }
    case TileSymbol::Figure:
    case TileSymbol::Pair: {
      // Head and shoulders centred on `cx`. The shoulders are a circle around y = -0.45 of which
      // the second term keeps the upper half.
      auto figure = [&](float cx) {
        float head = Circle(x - cx, y - 0.32f, 0.2f);
        float body = std::max(Circle(x - cx, y + 0.45f, 0.42f), -(y + 0.45f));
        return std::min(head, body);
      };
      return symbol == TileSymbol::Figure ? figure(0) : std::min(figure(-0.32f), figure(0.32f));
    }
    case TileSymbol::Skull: {
      float skull = std::min(Circle(x, y - 0.12f, 0.5f), Box(x, y + 0.38f, 0.28f, 0.2f, 0.06f));
      float eyes = std::min(Circle(x - 0.2f, y - 0.1f, 0.13f), Circle(x + 0.2f, y - 0.1f, 0.13f));
      // Cuts the eyes out, so the tile's own colour shows through them.
      return std::max(skull, -eyes);
    }
    case TileSymbol::None:
      break;
  }
  // Far outside, so no symbol appears.
  return 1;
}

// One of six avatar looks on a round backdrop: plain, cap, long hair, ears, spikes, visor.
float AvatarDistance(int look, float x, float y) {
  float head = Circle(x, y - 0.22f, 0.3f);
  // The shoulders rise from a circle centred near the lower edge; the second term ends them at y =
  // -0.98.
  float body = std::max(Circle(x, y + 0.95f, 0.62f), -(y + 0.98f));
  // 1 is outside everywhere, so a look that leaves `extra` or `cut` untouched neither adds nor
  // removes anything.
  float extra = 1, cut = 1;
  // Numbers past 5 wrap round: look 8 draws the same figure as look 2.
  switch (look % 6) {
    case 1:  // a cap with its peak
      extra = std::min(Box(x, y - 0.5f, 0.3f, 0.09f, 0.04f),
                       Box(x + 0.22f, y - 0.44f, 0.2f, 0.04f, 0.02f));
      break;
    case 2:  // long hair behind the head
      extra = Box(x, y - 0.15f, 0.38f, 0.34f, 0.3f);
      break;
    case 3:  // ears
      extra = std::min(Circle(x - 0.32f, y - 0.2f, 0.09f), Circle(x + 0.32f, y - 0.2f, 0.09f));
      break;
    case 4:  // spiky hair
      extra = std::min(std::min(Segment(x, y, -0.18f, 0.38f, -0.26f, 0.62f, 0.06f),
                                Segment(x, y, 0, 0.45f, 0, 0.7f, 0.06f)),
                       Segment(x, y, 0.18f, 0.38f, 0.26f, 0.62f, 0.06f));
      break;
    case 5:  // a visor cut across the face
      cut = Box(x, y - 0.2f, 0.24f, 0.06f, 0.03f);
      break;
    default:
      break;
  }
  return std::max(std::min(std::min(head, body), extra), -cut);
}

// The colour of a stand-in that brings its own (coin, medkit, grenade) at (x, y), both -1..1
// with y up; `d` is the distance to its outline in units of the half size (negative inside).
void PaintedColor(PlaceholderKind kind, float x, float y, float d, float rgb[3]) {
  auto set = [&](float r, float g, float b) { rgb[0] = r, rgb[1] = g, rgb[2] = b; };
  // Runs from 0.9 at the bottom to 1.08 at the top, which can push a bright channel past 1; the
  // clamp at the end catches that.
  float light = 0.9f + 0.18f * (y + 1) / 2;  // lit from above
  switch (kind) {
    case PlaceholderKind::Coin: {
      float r = std::hypot(x, y);
      // The stamp is an upright bar within a ring of radius 0.5.
      float stamp = std::min(Box(x, y, 0.1f, 0.36f, 0.05f), std::fabs(Circle(x, y, 0.5f)) - 0.045f);
      // The coin's outline is at 0.9, so the rim is 0.16 wide.
      if (r > 0.74f)
        set(0.86f, 0.6f, 0.1f);  // the rim
      else if (stamp < 0)
        set(0.8f, 0.55f, 0.08f);
      else
        set(1.0f, 0.8f, 0.2f);
      break;
    }
    case PlaceholderKind::Medkit: {
      float cross =
          std::min(Box(x, y + 0.12f, 0.14f, 0.42f, 0.03f), Box(x, y + 0.12f, 0.42f, 0.14f, 0.03f));
      // The case drawn by IconDistance ends at y = 0.5, so whatever lies above it is handle.
      // Moving one means moving the other.
      if (y > 0.5f)
        set(0.7f, 0.7f, 0.72f);  // the handle
      else if (cross < 0)
        set(1, 1, 1);
      else
        set(0.82f, 0.14f, 0.12f);
      break;
    }
    case PlaceholderKind::Grenade: {
      // The same ellipse as the body in IconDistance, and the two must stay alike. Its tip reaches
      // 0.54, but from 0.5 upwards the cap's colour takes over.
      bool body = (std::hypot(x / 0.6f, (y + 0.18f) / 0.72f) - 1) < 0 && y < 0.5f;
      // Two grooves, each 0.07 wide, cross at the middle of the body.
      bool groove = body && (std::fabs(y + 0.18f) < 0.035f || std::fabs(x) < 0.035f);
      if (!body)
        set(0.68f, 0.68f, 0.66f);  // cap, lever and ring
      else if (groove)
        set(0.2f, 0.26f, 0.12f);
      else
        set(0.36f, 0.46f, 0.2f);
      break;
    }
    default:
      set(1, 1, 1);
      // Returns before the light and the edge are applied, so the white stays pure.
      return;
  }
  // A darker edge gives the shape some body.
  float edge = d > -0.07f ? 0.75f : 1.0f;
  for (int c = 0; c < 3; ++c) rgb[c] = std::clamp(rgb[c] * light * edge, 0.0f, 1.0f);
}

// The number in an avatar's name ("avatar-3" -> 3), 0 without one.
int AvatarLook(const std::string& name) {
  int look = 0;
  // NameWords parts digits from letters, so "avatar3" works like "avatar-3". If a name holds
  // several numbers, the last one counts.
  for (const std::string& w : NameWords(name))
    if (!w.empty() && std::isdigit(static_cast<unsigned char>(w[0]))) look = std::atoi(w.c_str());
  return look;
}

}  // namespace

// Breaks a name into lower-case words at anything that is no letter or digit, before a capital
// that follows a small letter, and between letters and digits: "IconCheckMark2" gives icon, check,
// mark, 2. A run of capitals is not split, so "HUDPanel" stays one word.
std::vector<std::string> NameWords(const std::string& pictureName) {
  // Begins with one empty word, so back() is valid from the first character on.
  std::vector<std::string> words(1);
  char previous = ' ';
  for (char c : pictureName) {
    // The casts matter: the ctype functions are undefined for negative values, which a plain char
    // can hold for bytes above 127.
    bool separator = !std::isalnum(static_cast<unsigned char>(c));
    bool upper = std::isupper(static_cast<unsigned char>(c)) != 0;
    bool digit = std::isdigit(static_cast<unsigned char>(c)) != 0;
    bool previousLower = std::islower(static_cast<unsigned char>(previous)) != 0;
    bool previousDigit = std::isdigit(static_cast<unsigned char>(previous)) != 0;
    bool previousAlnum = std::isalnum(static_cast<unsigned char>(previous)) != 0;
    bool split =
        separator || (previousAlnum && ((upper && previousLower) || digit != previousDigit));
    // Opens a new word only if the last one has letters, so that several separators in a row leave
    // no empty words between.
    if (split && !words.back().empty()) words.emplace_back();
    if (!separator) words.back() += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    previous = c;
  }
  // Left over after a trailing separator or from an empty name; such a name gives an empty list.
  if (words.back().empty()) words.pop_back();
  return words;
}

// Specific kinds are tested before general ones: "health_bar" matches "heal" and becomes a Cross
// before "bar" could make it a Panel.
PlaceholderKind PlaceholderFor(const std::string& pictureName) {
  std::vector<std::string> n = NameWords(pictureName);
  if (HasAny(n, {"crosshair", "reticle", "aim"})) return PlaceholderKind::Crosshair;
  if (HasAny(n, {"check", "tick"})) return PlaceholderKind::Check;
  if (HasAny(n, {"coin"})) return PlaceholderKind::Coin;
  if (HasAny(n, {"medkit", "firstaid"})) return PlaceholderKind::Medkit;
  if (HasAny(n, {"grenade"})) return PlaceholderKind::Grenade;
  if (HasAny(n, {"knob", "handle", "circle", "dot"})) return PlaceholderKind::Disc;
  if (HasAny(n, {"health", "heal", "plus"})) return PlaceholderKind::Cross;
  if (HasAny(n, {"pause"})) return PlaceholderKind::Pause;
  if (HasAny(n, {"lock"})) return PlaceholderKind::Lock;
  if (HasAny(n, {"avatar", "profile"})) return PlaceholderKind::Avatar;
  // Before the arrows: "background" begins with "back".
  if (HasAny(n, {"background", "bg", "panel", "frame", "button", "bar", "fill", "slider", "splash",
                 "window", "popup", "box"}))
    return PlaceholderKind::Panel;
  if (HasAny(n, {"back", "left", "prev"})) return PlaceholderKind::ArrowLeft;
  if (HasAny(n, {"arrow", "next", "right"})) return PlaceholderKind::ArrowRight;
  // Names without a keyword get a tile, whose colour and perhaps symbol tell them apart.
  return PlaceholderKind::Tile;
}

TileSymbol TileSymbolFor(const std::string& pictureName) {
  std::vector<std::string> n = NameWords(pictureName);
  if (HasAny(n, {"timer", "clock", "time"})) return TileSymbol::Clock;
  if (HasAny(n, {"bomb", "grenade"})) return TileSymbol::Bomb;
  // The kinds first: "minigun" and "shotgun" are guns too.
  if (HasAny(n, {"revolver"})) return TileSymbol::Revolver;
  if (HasAny(n, {"shotgun"})) return TileSymbol::Shotgun;
  // Ahead of the rifles, so that "sniper_rifle" gets the scoped gun.
  if (HasAny(n, {"sniper"})) return TileSymbol::Sniper;
  if (HasAny(n, {"minigun"})) return TileSymbol::Minigun;
  if (HasAny(n, {"rifle", "carbine"})) return TileSymbol::Rifle;
  if (HasAny(n, {"weapon", "gun", "pistol", "eagle", "hawk"})) return TileSymbol::Gun;
  if (HasAny(n, {"multiplayer", "multi", "team", "companion", "squad"})) return TileSymbol::Pair;
  if (HasAny(n, {"single", "solo", "free"})) return TileSymbol::Figure;
  if (HasAny(n, {"zombie", "creture", "creature", "monster", "survival"})) return TileSymbol::Skull;
  return TileSymbol::None;
}

RgbaImage DrawPlaceholder(PlaceholderKind kind, const std::string& pictureName, int size) {
  RgbaImage image;
  // A smaller request is raised to 8, so callers should read the size from the image.
  size = std::max(size, 8);
  image.width = image.height = size;
  image.pixels.assign(static_cast<size_t>(size) * static_cast<size_t>(size) * 4, 0);
  // Tiles and the avatars' backdrops take a colour of their own; every other stand-in is white.
  bool coloured = kind == PlaceholderKind::Tile || kind == PlaceholderKind::Avatar;
  float backdrop[3] = {1, 1, 1};
  if (coloured) TileColor(pictureName, backdrop);
  TileSymbol symbol = kind == PlaceholderKind::Tile ? TileSymbolFor(pictureName) : TileSymbol::None;
  int look = kind == PlaceholderKind::Avatar ? AvatarLook(pictureName) : 0;
  float half = static_cast<float>(size) / 2;
  for (int py = 0; py < size; ++py)
    for (int px = 0; px < size; ++px) {
      // Samples at pixel centres: with size 8, px 0 gives (0.5 - 4) / 4 = -0.875 and px 7 gives
      // 0.875. y is turned over, because row 0 is the top of the picture.
      float x = (static_cast<float>(px) + 0.5f - half) / half;
      float y = (half - static_cast<float>(py) - 0.5f) / half;
      float d = IconDistance(kind, x, y) * half;  // in pixels
      // The edge fades over one pixel: a centre right on the outline is half covered, and one 0.25
      // pixels inside is covered by 0.75.
      float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
      float shade = 1;
      if (kind == PlaceholderKind::Tile) {
        // A lighter top and a darker rim give the tile some body.
        shade = (0.85f + 0.25f * (y + 1) / 2) * (d > -0.06f * half ? 0.7f : 1.0f);
      }
      // The white figure over the coloured ground: a tile's symbol, an avatar's look.
      float figure = 0;
      // Stopping at 0.92 lets a little of the tile's colour through the white symbol.
      if (symbol != TileSymbol::None)
        figure = std::clamp(0.5f - SymbolDistance(symbol, x, y) * half, 0.0f, 1.0f) * 0.92f;
      if (kind == PlaceholderKind::Avatar)
        figure = std::clamp(0.5f - AvatarDistance(look, x, y) * half, 0.0f, 1.0f);
      bool painted = kind == PlaceholderKind::Coin || kind == PlaceholderKind::Medkit ||
                     kind == PlaceholderKind::Grenade;
      // PaintedColor expects half-size units, so the pixel scale is taken out again. It overwrites
      // `backdrop` for each pixel, so nothing carries over from the one before.
      if (painted) PaintedColor(kind, x, y, d / half, backdrop);
      uint8_t* p = &image.pixels[(static_cast<size_t>(py) * static_cast<size_t>(size) +
                                  static_cast<size_t>(px)) *
                                 4];
      for (int c = 0; c < 3; ++c) {
        float ground = std::clamp(backdrop[c] * shade, 0.0f, 1.0f);
        // These colours already hold their light and edge, so they are taken as they are.
        if (painted) ground = backdrop[c];
        // Blends from the ground to white by `figure`: a ground of 0.2 under a half covered figure
        // gives 0.6, stored as 153.
        p[c] = static_cast<uint8_t>(std::lround((ground + (1 - ground) * figure) * 255));
      }
      // Only alpha carries the outline. The colour is not multiplied by it and is also written
      // outside the shape, so linear filtering draws no dark fringe into the edge.
      p[3] = static_cast<uint8_t>(std::lround(coverage * 255));
    }
  return image;
}

}  // namespace gw
