#pragma once

// Scene files: <assetDir>/scenes/<Name>.json, listed in build order by <assetDir>/scenes/build.json
// (a JSON array of scene names). A scene file is one JSON object:
//
//   {"objects": [
//     {"name": "Canvas", "tag": "Untagged", "layer": 5, "active": true,
//      "transform": {"position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1]},
//      "components": [
//        {"type": "Splash", "enabled": true,
//         "fields": {"sceneToLoad": "MainMenu", "waitTime": 3, "target": "Canvas/Logo"}}],
//      "children": [ ...object entries... ]},
//     {"template": "Zombie", "name": "Zombie (2)", "transform": {"position": [4, 0, 9]},
//      "fields": {"ZombieDeadInfo": {"isFrindly": true}},
//      "components": [ ...added components... ], "children": [ ...added children... ]}
//   ]}
//
// Object entries. Every key but "name" may be left out: tag "Untagged", layer 0 (0..31), active
// true, the identity transform. "rotation" is Euler degrees [pitch, yaw, roll]. Component entries
// name a registered component type; "enabled" defaults to true; "fields" holds declared fields by
// name, in the field's own format (Codec.h). The transform is the object's "transform", never a
// component entry.
//
// Template copies. An entry with "template" copies the template file
// <assetDir>/templates/<Name>.json (see TemplateLibrary.h), then applies its own "name" (default:
// the template root's name), "tag", "layer", "active" and the "transform" keys it gives (the others
// keep the template's values); "fields" overrides fields of the components on the copy's root, by
// component type (the first component of that type); "components" and "children" are added after
// the template's own. Objects wake in hierarchy order; components start and update in the order
// they were made, so those added to a copy come after all of the template's.
//
// References. A reference field holds the path of an object from the scene root, `/`-separated,
// with `NAME#k` for the k-th (from 0) of siblings sharing a name, or null; a reference to a
// component type resolves to that component on the named object. References are resolved once the
// whole file is built, so they may point forward. Inside a template file paths are relative to the
// template's root ("." for the root itself); overrides written in a scene use scene paths.
//
// Errors. Bad data is refused: malformed JSON (with line and column), a key given twice, an unknown
// key, component type or field, a value of the wrong type, a dangling reference, a missing or
// broken template, a template that includes itself. Each error names the file, the object path and
// the field ("scenes/Menu.json: Canvas/Play: Button.onClick[0]: no object at path 'Canvs'"); the
// load collects them and returns the first ones, one a line, and leaves the scene unchanged.

#include <string>

#include "engine/core/World.h"
#include "engine/data/FieldContext.h"

namespace gw {

class Scene;
class TemplateLibrary;

// Builds every object of the file into `scene` (appended as roots, in file order). The scene is
// expected not to be live: its world makes it live, waking its objects. Components are created in
// the scene's world, in file order, so that they update in that order.
Error LoadSceneFile(const std::string& file, Scene& scene, TemplateLibrary& templates);
Error LoadSceneJson(const Json& doc, const std::string& fileLabel, Scene& scene,
                    TemplateLibrary& templates);

// A builder for World::RegisterScene that loads `file` each time the scene loads.
SceneBuilder SceneFileBuilder(std::string file, TemplateLibrary& templates);

// Registers every scene of <assetDir>/scenes/build.json with the world, in that order, each built
// from <assetDir>/scenes/<Name>.json with the world's template library. On a world with no
// scenes yet the build index of a scene is its position in the list. Registers nothing when the
// list is bad (not a list of scene names, a name twice, a scene file missing).
Error RegisterBuildList(World& world, const std::string& assetDir);

}  // namespace gw
