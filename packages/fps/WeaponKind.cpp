/*
 * Names the weapon kinds, chooses one for a slot and builds each model from simple shapes.
 * WeaponModelFor picks a builder, which returns a blueprint with the parts, the muzzle and eject
 * points, the recoil and flash values and the hold offset. Builders share the part helpers and the
 * palette, and AddGrip gives them a common grip. One name table serves writing, reading and
 * listing, so names and kinds stay in step.
 */
#include "packages/fps/WeaponKind.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "engine/data/JsonExcerpt.h"

namespace gw {
namespace {

// A new kind needs a row here and a case in WeaponModelFor. The row order is also the order in
// which ModelledWeaponKinds lists them.
constexpr std::array<std::pair<WeaponKind, const char*>, 10> kNames{{
    {WeaponKind::Auto, "Auto"},
    {WeaponKind::Pistol, "Pistol"},
    {WeaponKind::HeavyPistol, "HeavyPistol"},
    {WeaponKind::Revolver, "Revolver"},
    {WeaponKind::Rifle, "Rifle"},
    {WeaponKind::Carbine, "Carbine"},
    {WeaponKind::Smg, "Smg"},
    {WeaponKind::Shotgun, "Shotgun"},
    {WeaponKind::Sniper, "Sniper"},
    {WeaponKind::MachineGun, "MachineGun"},
}};

// The slots the shop's table fills.
constexpr std::array<std::pair<int, WeaponKind>, 9> kShopSlots{{
    {15, WeaponKind::Pistol},
    {1, WeaponKind::Revolver},
    {2, WeaponKind::HeavyPistol},
    {4, WeaponKind::Rifle},
    {5, WeaponKind::Carbine},
    {6, WeaponKind::Smg},
    {10, WeaponKind::Shotgun},
    {12, WeaponKind::Sniper},
    {19, WeaponKind::MachineGun},
}};

constexpr Color kGunmetal{0.17f, 0.18f, 0.2f, 1};
constexpr Color kBlack{0.08f, 0.08f, 0.09f, 1};
constexpr Color kSteel{0.55f, 0.57f, 0.6f, 1};
constexpr Color kWood{0.46f, 0.28f, 0.14f, 1};
constexpr Color kDarkWood{0.3f, 0.18f, 0.1f, 1};
constexpr Color kOlive{0.3f, 0.34f, 0.22f, 1};
constexpr Color kTan{0.66f, 0.58f, 0.42f, 1};
constexpr Color kLens{0.15f, 0.35f, 0.55f, 1};

// Positions are in the gun's own frame, with the grip's top at the origin: z runs towards the
// muzzle and y upwards. The angles are in degrees.
WeaponPart Box(Vector3 center, Vector3 size, Color color, Vector3 euler = {}) {
  return {ShapeKind::Box, center, size, euler, color};
}
// A round bar along the barrel's axis.
WeaponPart Tube(Vector3 center, float length, float diameter, Color color) {
  // The capsule's length lies along y, so a quarter turn about x lays it along the barrel.
  return {ShapeKind::Capsule, center, Vector3{diameter, length, diameter}, Vector3{90, 0, 0},
          color};
}
WeaponPart Ball(Vector3 center, float diameter, Color color) {
  return {ShapeKind::Sphere, center, Vector3{diameter, diameter, diameter}, {}, color};
}

// The grip, trigger guard and trigger every gun shares, under the frame at the origin.
void AddGrip(std::vector<WeaponPart>& p, Color grip, float height = 0.1f) {
  // Centred half its height down, so its top meets the origin whatever the height: 0.1 puts the
  // centre at -0.05. The guard and trigger below have fixed places and ignore the height.
  p.push_back(Box({0, -height * 0.5f, -0.015f}, {0.03f, height, 0.045f}, grip, {-14, 0, 0}));
  p.push_back(Box({0, -0.025f, 0.035f}, {0.008f, 0.008f, 0.05f}, kBlack));
  p.push_back(Box({0, -0.015f, 0.03f}, {0.006f, 0.02f, 0.006f}, kBlack));
}

WeaponBlueprint Pistol(Color slide, float scale) {
  WeaponBlueprint s;
  // Only the slide grows fully with the scale: at 1.3 it is 0.247 long and 0.052 high, while the
  // grip keeps its size.
  float l = 0.19f * scale, h = 0.04f * scale;
  s.parts.push_back(Box({0, 0.03f, 0.05f}, {0.032f * scale, h, l}, slide));
  s.parts.push_back(Box({0, 0.005f, 0.04f}, {0.028f, 0.025f, l * 0.85f}, kBlack));
  // Sits on the slide: 0.03 plus half the slide's height is its top, and 0.004 is half of this
  // part's own height. At scale 1 that is 0.054.
  s.parts.push_back(
      Box({0, 0.03f + h * 0.5f + 0.004f, 0.05f + l * 0.45f}, {0.006f, 0.008f, 0.01f}, kBlack));
  // The offset follows the slide's half width of 0.016 times the scale, so the plate stays just
  // proud of its side.
  s.parts.push_back(Box({0.017f * scale, 0.035f, 0.06f}, {0.002f, 0.012f, 0.03f}, kBlack));
  AddGrip(s.parts, kBlack, 0.1f);
  // Half the length ahead of the slide's centre is its front, and 0.01 more keeps the point
  // outside it: 0.155 at scale 1.
  s.muzzle = {0, 0.03f, 0.05f + l * 0.5f + 0.01f};
  s.ejectPort = {0.018f, 0.04f, 0.06f};
  s.recoilKick = 0.035f * scale;
  s.recoilPitch = 9 * scale;
  s.flashSize = 0.06f * scale;
  s.hold = {0, 0, 0.04f};
  return s;
}

WeaponBlueprint Revolver() {
  WeaponBlueprint s;
  s.parts.push_back(Tube({0, 0.035f, 0.11f}, 0.16f, 0.024f, kSteel));
  s.parts.push_back(Box({0, 0.047f, 0.11f}, {0.01f, 0.008f, 0.15f}, kSteel));
  // Short and nearly as wide as it is long, this tube forms the drum behind the barrel.
  s.parts.push_back(Tube({0, 0.03f, 0.015f}, 0.055f, 0.05f, kSteel));
  s.parts.push_back(Box({0, 0.02f, -0.005f}, {0.026f, 0.05f, 0.09f}, kGunmetal));
  s.parts.push_back(Box({0, 0.05f, -0.04f}, {0.008f, 0.015f, 0.02f}, kBlack, {-30, 0, 0}));
  AddGrip(s.parts, kWood, 0.1f);
  // The barrel is centred at 0.11 and 0.16 long, so it ends at 0.19, just behind this point.
  s.muzzle = {0, 0.035f, 0.2f};
  // The centre of the drum, where the other guns use a point at their side.
  s.ejectPort = {0.0f, 0.03f, 0.015f};
  s.recoilKick = 0.04f;
  s.recoilPitch = 14;
  s.flashSize = 0.08f;
  s.hold = {0, 0, 0.04f};
  return s;
}

// Receiver, barrel and the rest of a shoulder gun, with its own furniture colours.
WeaponBlueprint Rifle(Color body, Color furniture, bool curvedMag) {
  WeaponBlueprint s;
  s.parts.push_back(Box({0, 0.02f, 0.06f}, {0.045f, 0.065f, 0.3f}, body));
  s.parts.push_back(Box({0, 0.018f, 0.28f}, {0.05f, 0.05f, 0.16f}, furniture));
  s.parts.push_back(Tube({0, 0.03f, 0.44f}, 0.22f, 0.018f, kBlack));
  s.parts.push_back(Box({0, 0.06f, 0.4f}, {0.006f, 0.035f, 0.01f}, kBlack));
  s.parts.push_back(Box({0, 0.058f, -0.05f}, {0.02f, 0.02f, 0.04f}, kBlack));
  s.parts.push_back(Box({0, -0.0f, -0.22f}, {0.04f, 0.075f, 0.2f}, furniture, {6, 0, 0}));
  s.parts.push_back(Box({0.024f, 0.035f, 0.06f}, {0.006f, 0.008f, 0.04f}, kBlack));
  if (curvedMag) {
    // Two boxes make the curve: the lower one sits further forward and leans 28 degrees instead of
    // 10.
    s.parts.push_back(Box({0, -0.05f, 0.12f}, {0.03f, 0.08f, 0.055f}, kGunmetal, {-10, 0, 0}));
    s.parts.push_back(Box({0, -0.115f, 0.14f}, {0.03f, 0.07f, 0.055f}, kGunmetal, {-28, 0, 0}));
  } else {
    s.parts.push_back(Box({0, -0.07f, 0.12f}, {0.028f, 0.12f, 0.05f}, kBlack, {-6, 0, 0}));
  }
  // Wooden furniture gets a black grip, other colours carry over to it. This works by comparing
  // colours, so a slightly different brown would count as another colour.
  AddGrip(s.parts, furniture == kWood ? kBlack : furniture, 0.09f);
  // Just past the barrel, which ends at 0.44 + 0.11 = 0.55. Change this point along with the
  // barrel.
  s.muzzle = {0, 0.03f, 0.56f};
  s.ejectPort = {0.026f, 0.035f, 0.1f};
  s.recoilKick = 0.03f;
  s.recoilPitch = 3;
  s.flashSize = 0.1f;
  s.hold = {0.02f, -0.02f, 0.16f};
  return s;
}

WeaponBlueprint Smg() {
  WeaponBlueprint s;
  s.parts.push_back(Box({0, 0.02f, 0.05f}, {0.042f, 0.06f, 0.22f}, kGunmetal));
  s.parts.push_back(Tube({0, 0.03f, 0.2f}, 0.1f, 0.02f, kBlack));
  s.parts.push_back(Box({0, -0.08f, 0.1f}, {0.026f, 0.15f, 0.035f}, kBlack));
  s.parts.push_back(Box({0, 0.058f, 0.02f}, {0.012f, 0.015f, 0.05f}, kBlack));
  // Two thin rods run back to z = -0.24, where the plate below joins them into an open stock.
  s.parts.push_back(Box({0.016f, 0.0f, -0.15f}, {0.006f, 0.006f, 0.18f}, kSteel));
  s.parts.push_back(Box({-0.016f, 0.0f, -0.15f}, {0.006f, 0.006f, 0.18f}, kSteel));
  s.parts.push_back(Box({0, -0.02f, -0.24f}, {0.04f, 0.05f, 0.01f}, kSteel));
  AddGrip(s.parts, kBlack, 0.09f);
  s.muzzle = {0, 0.03f, 0.26f};
  s.ejectPort = {0.022f, 0.035f, 0.06f};
  s.recoilKick = 0.02f;
  s.recoilPitch = 2;
  s.flashSize = 0.07f;
  s.hold = {0.01f, -0.01f, 0.12f};
  return s;
}

WeaponBlueprint Shotgun() {
  WeaponBlueprint s;
  s.parts.push_back(Box({0, 0.015f, 0.03f}, {0.046f, 0.06f, 0.16f}, kGunmetal));
  s.parts.push_back(Tube({0, 0.035f, 0.33f}, 0.46f, 0.028f, kBlack));
  s.parts.push_back(Tube({0, 0.005f, 0.3f}, 0.38f, 0.024f, kGunmetal));
  s.parts.push_back(Box({0, 0.002f, 0.28f}, {0.05f, 0.045f, 0.13f}, kWood));
  // Rests on the barrel, whose top is at 0.035 + 0.014 = 0.049, close to its front end at 0.56.
  s.parts.push_back(Ball({0, 0.053f, 0.55f}, 0.01f, kSteel));
  s.parts.push_back(Box({0, -0.01f, -0.2f}, {0.042f, 0.08f, 0.26f}, kWood, {8, 0, 0}));
  AddGrip(s.parts, kWood, 0.08f);
  // Taken from the upper tube, which ends at 0.56; the lower one stops at 0.49.
  s.muzzle = {0, 0.035f, 0.57f};
  s.ejectPort = {0.025f, 0.025f, 0.05f};
  s.recoilKick = 0.08f;
  s.recoilPitch = 12;
  s.flashSize = 0.16f;
  s.hold = {0.02f, -0.02f, 0.18f};
  return s;
}

WeaponBlueprint Sniper() {
  WeaponBlueprint s;
  s.parts.push_back(Box({0, 0.02f, 0.05f}, {0.044f, 0.055f, 0.26f}, kOlive));
  s.parts.push_back(Tube({0, 0.03f, 0.42f}, 0.5f, 0.02f, kBlack));
  s.parts.push_back(Tube({0, 0.03f, 0.66f}, 0.05f, 0.03f, kBlack));
  s.parts.push_back(Box({0, 0.015f, 0.24f}, {0.05f, 0.05f, 0.16f}, kOlive));
  s.parts.push_back(Tube({0, 0.09f, 0.06f}, 0.24f, 0.042f, kBlack));
  // Set flush with the rear end of the scope: the tube reaches back to 0.06 - 0.12 = -0.06, so the
  // coloured face looks at the shooter.
  s.parts.push_back(Box({0, 0.09f, -0.058f}, {0.03f, 0.03f, 0.004f}, kLens));
  s.parts.push_back(Box({0, 0.065f, 0.0f}, {0.012f, 0.03f, 0.015f}, kBlack));
  s.parts.push_back(Box({0, 0.065f, 0.12f}, {0.012f, 0.03f, 0.015f}, kBlack));
  // The knob at the end of the short rod below, which sticks out to the gun's right.
  s.parts.push_back(Ball({0.04f, 0.03f, -0.02f}, 0.018f, kSteel));
  s.parts.push_back(Box({0.025f, 0.03f, -0.02f}, {0.03f, 0.006f, 0.006f}, kSteel));
  s.parts.push_back(Box({0, -0.045f, 0.1f}, {0.026f, 0.05f, 0.05f}, kBlack));
  s.parts.push_back(Box({0, -0.0f, -0.24f}, {0.04f, 0.08f, 0.24f}, kOlive, {6, 0, 0}));
  s.parts.push_back(Box({0, 0.04f, -0.2f}, {0.036f, 0.02f, 0.12f}, kOlive));
  AddGrip(s.parts, kOlive, 0.09f);
  // Ahead of the thicker tip, which ends at 0.685, not only of the barrel at 0.67.
  s.muzzle = {0, 0.03f, 0.7f};
  s.ejectPort = {0.025f, 0.035f, 0.06f};
  s.recoilKick = 0.09f;
  s.recoilPitch = 10;
  s.flashSize = 0.14f;
  s.hold = {0.02f, -0.02f, 0.22f};
  return s;
}

WeaponBlueprint MachineGun() {
  WeaponBlueprint s;
  constexpr float kPi = 3.14159265f;
  // Six barrels stand 60 degrees apart on a ring of radius 0.028 around y = 0.01. Neighbours are
  // then 0.028 apart, which leaves 0.012 between bars 0.016 thick.
  for (int i = 0; i < 6; ++i) {
    float a = static_cast<float>(i) * kPi / 3;
    s.parts.push_back(
        Tube({0.028f * std::cos(a), 0.01f + 0.028f * std::sin(a), 0.32f}, 0.42f, 0.016f, kBlack));
  }
  s.parts.push_back(Box({0, 0.01f, 0.47f}, {0.075f, 0.075f, 0.018f}, kSteel));
  s.parts.push_back(Box({0, 0.01f, 0.2f}, {0.075f, 0.075f, 0.018f}, kSteel));
  s.parts.push_back(Tube({0, 0.01f, 0.03f}, 0.18f, 0.1f, kGunmetal));
  s.parts.push_back(Box({0, 0.01f, -0.1f}, {0.08f, 0.09f, 0.12f}, kGunmetal));
  s.parts.push_back(Box({0, 0.085f, 0.0f}, {0.016f, 0.016f, 0.16f}, kBlack));
  s.parts.push_back(Box({0, 0.07f, 0.07f}, {0.014f, 0.04f, 0.014f}, kBlack));
  s.parts.push_back(Box({0, 0.07f, -0.07f}, {0.014f, 0.04f, 0.014f}, kBlack));
  // The box hangs on the left and the tan strip below bridges it to the body, so the eject point
  // is on the right.
  s.parts.push_back(Box({-0.09f, -0.02f, -0.06f}, {0.08f, 0.1f, 0.12f}, kOlive));
  s.parts.push_back(Box({-0.05f, 0.0f, -0.02f}, {0.03f, 0.012f, 0.06f}, kTan));
  AddGrip(s.parts, kBlack, 0.09f);
  // The middle of the ring, not the end of one barrel.
  s.muzzle = {0, 0.01f, 0.54f};
  s.ejectPort = {0.05f, 0.0f, -0.05f};
  // The lowest kick and pitch of all the models.
  s.recoilKick = 0.015f;
  s.recoilPitch = 1.5f;
  s.flashSize = 0.14f;
  s.hold = {0.04f, -0.03f, 0.22f};
  return s;
}

}  // namespace

const char* WeaponKindName(WeaponKind kind) {
  for (const auto& [k, name] : kNames)
    if (k == kind) return name;
  // A value missing from the table is named like Auto.
  return "Auto";
}

const std::vector<WeaponKind>& ModelledWeaponKinds() {
  // Built once, on the first call, and then shared. Auto is left out because it has no model of
  // its own.
  static const std::vector<WeaponKind> kinds = [] {
    std::vector<WeaponKind> all;
    for (const auto& [k, name] : kNames)
      if (k != WeaponKind::Auto) all.push_back(k);
    return all;
  }();
  return kinds;
}

Error Codec<WeaponKind>::Read(const Json& j, WeaponKind& kind, ReadContext& ctx) {
  // Names must match exactly, including case. Anything else, a number for instance, reaches the
  // failure below with `kind` unchanged.
  if (j.is_string())
    for (const auto& [k, name] : kNames)
      if (j.get<std::string>() == name) {
        kind = k;
        return std::nullopt;
      }
  return ctx.Fail("expected a weapon kind (\"Auto\", \"Pistol\", \"Rifle\", ...), got " +
                  Excerpt(j));
}

WeaponKind DefaultKindForSlot(int slot) {
  WeaponKind nearest = WeaponKind::Pistol;
  int best = -1;
  for (const auto& [s, kind] : kShopSlots) {
    int d = std::abs(s - slot);
    // A negative `best` means nothing has been compared yet. The strict test lets the earlier row
    // win a tie: slot 3 is 1 away from both 2 and 4, and gets HeavyPistol because 2 is listed
    // first. Slots past the end work too: 25 is nearest to 19, a MachineGun.
    if (best < 0 || d < best) best = d, nearest = kind;
  }
  return nearest;
}

WeaponBlueprint WeaponModelFor(WeaponKind kind) {
  switch (kind) {
    // Auto is not resolved by slot here; it simply gets the plain pistol.
    case WeaponKind::Auto:
    case WeaponKind::Pistol:
      return Pistol(kGunmetal, 1.0f);
    case WeaponKind::HeavyPistol:
      return Pistol(kTan, 1.3f);
    case WeaponKind::Revolver:
      return Revolver();
    case WeaponKind::Rifle:
      return Rifle(kGunmetal, kWood, true);
    case WeaponKind::Carbine:
      return Rifle(kBlack, kGunmetal, false);
    case WeaponKind::Smg:
      return Smg();
    case WeaponKind::Shotgun:
      return Shotgun();
    case WeaponKind::Sniper:
      return Sniper();
    case WeaponKind::MachineGun:
      return MachineGun();
  }
  // Reached only by a value outside the listed kinds, such as a cast integer. Without a default
  // label, compilers can warn when a new kind has no case.
  return Pistol(kGunmetal, 1.0f);
}

}  // namespace gw
