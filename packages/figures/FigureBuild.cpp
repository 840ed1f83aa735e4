/*
 * Builds the part lists and carriage numbers for four kinds of character and hands one out by
 * name. FigureBuildNamed picks a builder, which adds single parts through P and mirrored ones
 * through Pair, then sets the angles and speeds that PoseFigure reads. Each call assembles a fresh
 * FigureBuild and returns it by value, so no state is shared. In each list a parent comes before
 * the parts hung from it, starting with "Hips", and the seven names in kFigureJoints must all
 * appear.
 */
#include "packages/figures/FigureBuild.h"

#include <utility>

namespace gw {
namespace {

using K = ShapeKind;

// The braces fill FigurePart in the order its fields are declared, so reordering that struct means
// changing this line too.
FigurePart P(std::string name, std::string parent, ShapeKind kind, Vector3 pivot, Vector3 size,
             Vector3 center, Color color, Vector3 tilt = {}) {
  return {std::move(name), std::move(parent), kind, pivot, size, center, color, tilt};
}

// A pair of parts mirrored left and right, given as the right one (at +x): `name` gets "L" (at -x)
// and "R"; a parent ending in "*" is the side's own ("Arm*" is "ArmL" for the left part). A tilt
// leans the left part the other way, so both lean out (or in) alike.
void Pair(std::vector<FigurePart>& parts, const FigurePart& right) {
  for (int side : {-1, 1}) {
    // A fresh copy for each side, so the left part's suffix and signs don't carry over into the
    // right one.
    FigurePart p = right;
    auto mirror = static_cast<float>(side);
    const char* tag = side < 0 ? "L" : "R";
    p.name += tag;
    // The empty test comes first because back() on an empty string is undefined. A parent without
    // the star is shared by both sides, as both eyes hang from the one "Head".
    if (!p.parent.empty() && p.parent.back() == '*')
      p.parent = p.parent.substr(0, p.parent.size() - 1) + tag;
    p.pivot.x = right.pivot.x * mirror;
    p.center.x = right.center.x * mirror;
    // Mirroring across x reverses turns about y and z but not about x, so tilt.x stays as copied.
    // The creature's right horn at {-15, 0, -25} gives a left one at {-15, 0, 25}.
    p.tilt.y = right.tilt.y * mirror;
    p.tilt.z = right.tilt.z * mirror;
    parts.push_back(std::move(p));
  }
}

// A shambling corpse: hunched, head cocked, arms reaching ahead, glowing eyes.
FigureBuild Zombie() {
  const Color skin{0.45f, 0.62f, 0.36f}, shirt{0.42f, 0.32f, 0.24f}, trousers{0.22f, 0.24f, 0.33f};
  FigureBuild b;
  auto& p = b.parts;
  p.push_back(P("Hips", "", K::Box, {0, 0.95f, 0}, {0.42f, 0.16f, 0.24f}, {}, trousers));
  // The joint is at the waist, 1.0 above the feet (0.95 + 0.05). The box is 0.6 tall and centred
  // 0.3 higher, so its lower edge meets the joint and the torso bends from there.
  p.push_back(P("Torso", "Hips", K::Box, {0, 0.05f, 0}, {0.48f, 0.6f, 0.26f}, {0, 0.3f, 0}, shirt));
  // The torso's front face is at z = 0.26 / 2 = 0.13, so this thin box is centred on it and half
  // its depth shows.
  p.push_back(P("Wound", "Torso", K::Box, {0.08f, 0.36f, 0.13f}, {0.18f, 0.16f, 0.03f}, {},
                {0.45f, 0.05f, 0.05f}));
  p.push_back(
      P("Head", "Torso", K::Sphere, {0, 0.62f, 0}, {0.28f, 0.32f, 0.3f}, {0, 0.16f, 0.02f}, skin));
  Pair(p, P("Eye", "Head", K::Box, {0.065f, 0.2f, 0.14f}, {0.07f, 0.05f, 0.04f}, {},
            {1, 0.9f, 0.25f}));
  p.push_back(
      P("Jaw", "Head", K::Box, {0, 0.06f, 0.12f}, {0.18f, 0.06f, 0.08f}, {}, {0.25f, 0.1f, 0.1f}));
  // Centred 0.33 below the shoulder, the 0.72 arm runs from 0.03 above the joint to 0.69 below it,
  // so it swings from its top end.
  Pair(p,
       P("Arm", "Torso", K::Box, {0.31f, 0.56f, 0}, {0.13f, 0.72f, 0.13f}, {0, -0.33f, 0}, skin));
  // The hip joint is at 0.95 - 0.02 = 0.93, and the leg reaches 0.46 + 0.475 = 0.935 below it,
  // about to the ground. Changing the hip height means changing the leg length as well.
  Pair(p, P("Leg", "Hips", K::Box, {0.12f, -0.02f, 0}, {0.17f, 0.95f, 0.17f}, {0, -0.46f, 0},
            trousers));
  Pair(p, P("Foot", "Leg*", K::Box, {0, -0.9f, 0.05f}, {0.16f, 0.08f, 0.26f}, {},
            {0.2f, 0.15f, 0.1f}));
  b.hunch = 15;
  // PoseFigure negates this, as a negative pitch swings a hanging limb forward; 80 holds the arms
  // nearly level.
  b.armsReach = 80;
  b.headTilt = 14;
  b.stride = 28;
  b.armSwing = 0.15f;
  b.walkSpeed = 2.5f;
  // On its back the body's depth becomes its height, so the lift is a little over half the torso's
  // depth (0.26 / 2 = 0.13). Less would sink the back into the ground.
  b.lyingLift = 0.14f;
  return b;
}

// A friendly fighter: upright, helmeted, blue, a rifle held ready.
FigureBuild Soldier() {
  const Color skin{0.85f, 0.68f, 0.52f}, uniform{0.2f, 0.36f, 0.75f}, trousers{0.18f, 0.2f, 0.3f};
  FigureBuild b;
  auto& p = b.parts;
  p.push_back(P("Hips", "", K::Box, {0, 0.95f, 0}, {0.42f, 0.16f, 0.24f}, {}, trousers));
  p.push_back(
      P("Torso", "Hips", K::Box, {0, 0.05f, 0}, {0.46f, 0.6f, 0.26f}, {0, 0.3f, 0}, uniform));
  // Larger than the torso by 0.06 in width and depth, so it stands out 0.03 on each side instead
  // of being hidden inside.
  p.push_back(
      P("Vest", "Torso", K::Box, {0, 0.32f, 0}, {0.52f, 0.38f, 0.32f}, {}, {0.13f, 0.2f, 0.38f}));
  p.push_back(
      P("Head", "Torso", K::Sphere, {0, 0.62f, 0}, {0.26f, 0.3f, 0.28f}, {0, 0.15f, 0}, skin));
  p.push_back(P("Helmet", "Head", K::Sphere, {0, 0.24f, -0.01f}, {0.34f, 0.2f, 0.36f}, {},
                {0.22f, 0.3f, 0.42f}));
  // Hung from the torso rather than a hand, so it stays steady while the arms swing.
  p.push_back(P("Gun", "Torso", K::Box, {0.1f, 0.34f, 0.34f}, {0.07f, 0.11f, 0.62f}, {},
                {0.1f, 0.1f, 0.11f}));
  Pair(p, P("Arm", "Torso", K::Box, {0.29f, 0.56f, 0}, {0.13f, 0.68f, 0.13f}, {0, -0.31f, 0},
            uniform));
  Pair(p, P("Leg", "Hips", K::Box, {0.12f, -0.02f, 0}, {0.17f, 0.95f, 0.17f}, {0, -0.46f, 0},
            trousers));
  Pair(p,
       P("Foot", "Leg*", K::Box, {0, -0.9f, 0.05f}, {0.16f, 0.08f, 0.26f}, {}, {0.1f, 0.1f, 0.1f}));
  b.hunch = 3;
  b.armsReach = 60;
  b.stride = 32;
  b.armSwing = 0.1f;
  b.walkSpeed = 3.5f;
  // Half the vest's depth (0.32 / 2), since the vest is deeper than the torso under it.
  b.lyingLift = 0.16f;
  return b;
}

// A low, broad beast on long knuckled arms, horned, with red eyes.
FigureBuild Creature() {
  const Color hide{0.55f, 0.25f, 0.6f}, dark{0.4f, 0.18f, 0.45f}, bone{0.9f, 0.85f, 0.7f};
  FigureBuild b;
  auto& p = b.parts;
  p.push_back(P("Hips", "", K::Box, {0, 0.62f, 0}, {0.7f, 0.35f, 0.5f}, {}, dark));
  p.push_back(
      P("Torso", "Hips", K::Sphere, {0, 0.05f, 0}, {1.1f, 0.8f, 0.85f}, {0, 0.38f, 0.05f}, hide));
  p.push_back(
      P("Belly", "Torso", K::Box, {0, 0.3f, 0.32f}, {0.7f, 0.5f, 0.3f}, {}, {0.78f, 0.55f, 0.72f}));
  p.push_back(P("Head", "Torso", K::Sphere, {0, 0.7f, 0.28f}, {0.5f, 0.42f, 0.55f},
                {0, 0.1f, 0.15f}, {0.48f, 0.2f, 0.52f}));
  Pair(p, P("Eye", "Head", K::Box, {0.11f, 0.17f, 0.38f}, {0.09f, 0.07f, 0.05f}, {},
            {1, 0.15f, 0.1f}));
  p.push_back(P("Teeth", "Head", K::Box, {0, 0, 0.4f}, {0.3f, 0.06f, 0.06f}, {}, bone));
  // A negative roll leans an upright part toward +x, so the right horn points outward, and the
  // negative pitch leans it back.
  Pair(p, P("Horn", "Head", K::Box, {0.17f, 0.25f, 0.05f}, {0.08f, 0.36f, 0.08f}, {0, 0.15f, 0},
            bone, {-15, 0, -25}));
  Pair(p, P("Arm", "Torso", K::Box, {0.55f, 0.55f, 0.1f}, {0.26f, 0.95f, 0.26f}, {0, -0.45f, 0},
            hide));
  Pair(p, P("Claw", "Arm*", K::Box, {0, -0.9f, 0.06f}, {0.24f, 0.12f, 0.24f}, {}, bone));
  Pair(p, P("Leg", "Hips", K::Box, {0.25f, 0, 0}, {0.3f, 0.62f, 0.3f}, {0, -0.3f, 0}, dark));
  b.hunch = 35;
  b.armsReach = 5;
  b.stride = 35;
  b.armSwing = 0.8f;
  b.walkSpeed = 3;
  b.lyingLift = 0.42f;
  return b;
}

// A towering brute: twice a zombie's bulk, armoured shoulders, horns, fists like boulders.
FigureBuild Boss() {
  const Color hide{0.62f, 0.1f, 0.1f}, dark{0.25f, 0.08f, 0.08f}, skin{0.5f, 0.12f, 0.1f},
      metal{0.38f, 0.38f, 0.42f}, bone{0.9f, 0.85f, 0.7f};
  FigureBuild b;
  auto& p = b.parts;
  p.push_back(P("Hips", "", K::Box, {0, 1.25f, 0}, {0.9f, 0.3f, 0.55f}, {}, dark));
  p.push_back(P("Torso", "Hips", K::Box, {0, 0.1f, 0}, {1.3f, 1.0f, 0.75f}, {0, 0.5f, 0}, hide));
  p.push_back(P("Plate", "Torso", K::Box, {0, 0.6f, 0.38f}, {1.0f, 0.55f, 0.1f}, {}, metal));
  p.push_back(
      P("Head", "Torso", K::Box, {0, 1.0f, 0.05f}, {0.42f, 0.46f, 0.44f}, {0, 0.23f, 0}, skin));
  Pair(p,
       P("Eye", "Head", K::Box, {0.1f, 0.3f, 0.22f}, {0.11f, 0.05f, 0.04f}, {}, {1, 0.55f, 0.1f}));
  Pair(p, P("Horn", "Head", K::Box, {0.18f, 0.42f, 0}, {0.1f, 0.5f, 0.1f}, {0, 0.22f, 0}, bone,
            {0, 0, -35}));
  // The pads ride on the torso, so a raised arm turns beneath them. The roll of -12 lowers the
  // outer edge of the right one.
  Pair(p,
       P("Pad", "Torso", K::Box, {0.72f, 0.95f, 0}, {0.5f, 0.28f, 0.6f}, {}, metal, {0, 0, -12}));
  Pair(p, P("Arm", "Torso", K::Box, {0.8f, 0.85f, 0}, {0.38f, 1.15f, 0.38f}, {0, -0.52f, 0}, skin));
  Pair(p, P("Fist", "Arm*", K::Box, {0, -1.1f, 0}, {0.46f, 0.46f, 0.46f}, {}, dark));
  Pair(p, P("Leg", "Hips", K::Box, {0.28f, 0, 0}, {0.45f, 1.25f, 0.45f}, {0, -0.6f, 0}, dark));
  b.hunch = 8;
  b.armsReach = 15;
  b.stride = 24;
  b.armSwing = 0.6f;
  b.walkSpeed = 2;
  b.lyingLift = 0.38f;
  return b;
}

}  // namespace

// The match is exact, case included. Each call builds the whole list again, so keep the result
// rather than asking every frame.
std::optional<FigureBuild> FigureBuildNamed(std::string_view name) {
  if (name == "Zombie") return Zombie();
  if (name == "Soldier") return Soldier();
  if (name == "Creature") return Creature();
  if (name == "Boss") return Boss();
  return std::nullopt;
}

}  // namespace gw
