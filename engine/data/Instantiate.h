#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector.h"
#include "engine/data/TemplateRef.h"

namespace gw {

class World;

// Copies of templates and of live objects. A copy joins the active scene (or `parent`) at once:
// its active objects get Awake and OnEnable before Instantiate returns, and Start on the next
// frame. The copy's root is named after the original with " (Clone)" appended; tags, layers,
// activity, local transforms below the root and components with their enabled flags and declared
// fields are copied. A copy that cannot be made logs an error and gives null.

// A copy of the template in `world` (a component passes `world()`) at a world position and
// rotation, under `parent` when one is given.
GameObject* Instantiate(World& world, const TemplateRef& original, Vector3 position,
                        Quaternion rotation, GameObject* parent = nullptr);
// A copy of the template under `parent` (the scene root when null), keeping the template's own
// transform as its local transform.
GameObject* Instantiate(World& world, const TemplateRef& original, GameObject* parent);

// A copy of a live object and its children, in the original's world. References into the copied
// hierarchy point to the matching copies; references to anything else are kept.
GameObject* Instantiate(GameObject& original, Vector3 position, Quaternion rotation,
                        GameObject* parent = nullptr);
GameObject* Instantiate(GameObject& original, GameObject* parent);

}  // namespace gw
