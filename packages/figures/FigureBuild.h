#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector.h"
#include "engine/scene/Shape.h"

namespace gw {

// One visible part of a character figure: a shape hung from a joint. `pivot` is the joint's place
// in its parent joint's space (the figure's feet for a top-level part); the shape sits at `center`
// from the joint, so turning the joint swings the part round it, as a limb turns at the shoulder.
struct FigurePart {
  std::string name;
  std::string parent;  // empty: hung from the figure's root
  ShapeKind kind = ShapeKind::Box;
  Vector3 pivot;
  Vector3 size = Vector3::One();
  Vector3 center;
  Color color;
  Vector3 tilt;  // the joint's turn at rest (Euler degrees), for parts set at an angle
};

// How one kind of character is put together and how it carries itself. Every build has the
// joints the poser turns: "Hips", "Torso", "Head", "ArmL", "ArmR", "LegL", "LegR"; other parts
// (eyes, helmets, horns, a gun) ride on one of them.
struct FigureBuild {
  std::vector<FigurePart> parts;
  float hunch = 0;          // degrees the torso leans forward at rest
  float armsReach = 0;      // degrees the arms are held forward at rest
  float headTilt = 0;       // degrees the head leans to one side at rest
  float stride = 30;        // degrees a leg swings at full walking speed
  float armSwing = 0.5f;    // share of the leg swing the arms follow, counter-phased
  float walkSpeed = 3;      // metres per second that count as full stride
  float lyingLift = 0.15f;  // how high the lying body's back rests above the ground
};

// The kinds by name: "Zombie", "Creature", "Boss", "Soldier". Nothing for any other name.
std::optional<FigureBuild> FigureBuildNamed(std::string_view name);

// The joints every build carries, which the poser turns.
inline constexpr const char* kFigureJoints[] = {"Hips", "Torso", "Head", "ArmL",
                                                "ArmR", "LegL",  "LegR"};

}  // namespace gw
