/*
 * Checks how scene files and parsed JSON become objects, and how bad input is refused.
 * SceneLoaderTest loads into a hand-made scene that is not live, so structure, references and
 * error text can be examined without lifecycle calls. SceneLoaderLiveTest registers builders with
 * the engine and runs frames, which covers waking order, a failed load, progress reports and the
 * build list. The loaders return an Error that is empty on success and otherwise holds the
 * message, so tests assert that it has a value before they read it.
 */
#include "engine/data/SceneLoader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/LoadProgress.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/TemplateLibrary.h"
#include "tests/engine/data/DataTestComponents.h"

namespace gw {
namespace {

using test::TestCrate;
using test::TestMarker;

// A file of its own for each case, so that the messages can be checked for the file's name.
class ScratchDir {
 public:
  // Clears what an interrupted run may have left, then makes the scenes folder, which Write needs
  // because opening a stream creates no directories. The name alone separates one test's folder
  // from another's, so tests should not share it.
  explicit ScratchDir(const std::string& name)
      : path_(std::filesystem::path(::testing::TempDir()) / ("gw-scene-loader-" + name)) {
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_ / "scenes");
  }
  // Uses the overload that reports through an error code: an exception leaving a destructor would
  // end the whole test program.
  ~ScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  std::string Write(const std::string& relative, const std::string& text) const {
    std::filesystem::path file = path_ / relative;
    // The stream is a temporary, so the file is flushed and closed at the end of this statement
    // and can be read as soon as Write returns. Writing to the same name again replaces the old
    // text.
    std::ofstream(file) << text;
    return file.string();
  }
  std::string path() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

class SceneLoaderTest : public ::testing::Test, public test::DataEngineFixture {
 protected:
  // Runs after a failed ASSERT too, and before the scene member is destroyed, while the engine in
  // the base class is still there to take the objects back.
  void TearDown() override { Discard(scene); }

  // Throws when the path finds nothing, because ASSERT macros need a function that returns void.
  // The test framework reports the exception as a failure of the running test, so callers can
  // chain on the result without a null check.
  GameObject& At(const std::string& path) {
    GameObject* found = scene.FindPath(path);
    if (!found) throw std::runtime_error("no object at " + path);
    return *found;
  }
  // Looks up the object through At, so a wrong path and a missing component fail with different
  // messages.
  template <class T>
  T& On(const std::string& path) {
    T* found = At(path).GetComponent<T>();
    if (!found) throw std::runtime_error(path + " has no such component");
    return *found;
  }
  std::vector<std::string> RootNames() const {
    std::vector<std::string> names;
    for (auto& root : scene.roots()) names.push_back(root->name);
    return names;
  }

  // Refers to the engine of the base class, which is built before the members and destroyed after
  // them. It is a separate library from engine.templates(), which the live tests use.
  TemplateLibrary templates{engine, test::TestDataDir()};
  // Made directly and not through the engine's scene loading, so it is never live here. The name
  // and index are arbitrary but are checked later, to show that loading leaves them alone.
  Scene scene{"Level", 1, &engine};
};

TEST_F(SceneLoaderTest, BuildsObjectsWithTheirSettingsInFileOrderWithoutWakingThem) {
  ASSERT_EQ(LoadSceneFile(test::TestScene("TestLevel"), scene, templates), std::nullopt);

  EXPECT_EQ(RootNames(), (std::vector<std::string>{"Manager", "World", "Props"}));
  GameObject& world = At("World");
  EXPECT_EQ(world.tag, "Ground");
  EXPECT_EQ(world.layer, 8);
  EXPECT_EQ(world.transform().localPosition(), Vector3(10, 0, 0));
  EXPECT_NEAR(world.transform().localRotation().EulerAngles().y, 90, 1e-3);
  EXPECT_EQ(world.transform().localScale(), Vector3(1, 2, 1));
  GameObject& manager = At("Manager");
  EXPECT_EQ(manager.tag, "Untagged") << "defaults for what the file leaves out";
  EXPECT_EQ(manager.layer, 0);
  EXPECT_TRUE(manager.activeSelf());
  EXPECT_EQ(manager.transform().localScale(), Vector3::One());
  // World has two children called Spot. The plain path means the first and #1 the second, which is
  // the inactive one.
  EXPECT_FALSE(At("World/Spot#1").activeSelf());
  EXPECT_FALSE(On<TestCrate>("Props/Crate").enabled());
  EXPECT_TRUE(On<TestCrate>("Manager").enabled());

  auto& crate = On<TestCrate>("Manager");
  EXPECT_EQ(crate.count, 42);
  EXPECT_FLOAT_EQ(crate.weight, 2.5f);
  EXPECT_EQ(crate.label, "boss");
  EXPECT_EQ(crate.offset, Vector3(1, 2, 3));
  EXPECT_EQ(crate.spawn.name, "TestBarrel");
  // An empty entry still takes its place in the list, so the size is 2 and not 1.
  ASSERT_EQ(crate.drops.size(), 2u);
  EXPECT_EQ(crate.drops[0].name, "TestSpawner");
  EXPECT_TRUE(crate.drops[1].empty());
  EXPECT_EQ(On<TestMarker>("World/Spot").tint, Color(1, 0, 0, 1));
  EXPECT_EQ(On<TestCrate>("World/Spot#1").label, "crate")
      << "a field the file leaves out keeps its default";

  EXPECT_TRUE(test::TakeDataCalls().empty()) << "the scene is not live: no lifecycle calls";
  EXPECT_FALSE(scene.live());
}

TEST_F(SceneLoaderTest, ResolvesReferencesByPathOnceEveryObjectExists) {
  ASSERT_EQ(LoadSceneFile(test::TestScene("TestLevel"), scene, templates), std::nullopt);
  auto& crate = On<TestCrate>("Manager");
  // Every reference of Manager points forward in the file.
  EXPECT_EQ(crate.target.Get(), &At("World/Spot#1")) << "NAME#k picks the k-th sibling";
  // For a component reference the path still names an object, and the field's type decides which
  // component on it is meant.
  EXPECT_EQ(crate.partner.Get(), &On<TestCrate>("Props/Crate"))
      << "a component on the named object";
  ASSERT_EQ(crate.targets.size(), 3u);
  EXPECT_EQ(crate.targets[0].Get(), &At("World/Spot"));
  EXPECT_EQ(crate.targets[1].Get(), &At("World/Spot#1"));
  // A null in a list resolves to an empty reference and keeps its slot, so later entries would not
  // shift.
  EXPECT_EQ(crate.targets[2].Get(), nullptr);
  EXPECT_EQ(On<TestMarker>("World/Spot").crate.Get(), &crate) << "and backward";

  ASSERT_EQ(crate.onOpen.actions.size(), 1u);
  // Invoking the event proves that its binding was resolved as well. The crate it opens is
  // disabled, which stops Start and Update but not an operation called on it.
  crate.onOpen.Invoke();
  EXPECT_EQ(On<TestCrate>("Props/Crate").opened, 1);
}

TEST_F(SceneLoaderTest, TemplateCopyTakesTheEntrysSettingsAndOverrides) {
  ASSERT_EQ(LoadSceneFile(test::TestScene("TestLevel"), scene, templates), std::nullopt);
  GameObject& barrel = At("Props/Barrel (2)");
  EXPECT_EQ(barrel.tag, "Prop") << "what the entry leaves out comes from the template";
  EXPECT_EQ(barrel.layer, 3);
  // Position, rotation and scale are taken one by one: this entry gives only its position, and the
  // other two stay as the template has them.
  EXPECT_EQ(barrel.transform().localPosition(), Vector3(4, 0, 9)) << "the entry's position";
  EXPECT_NEAR(barrel.transform().localRotation().EulerAngles().y, 90, 1e-3)
      << "the template's rotation";
  EXPECT_EQ(barrel.transform().localScale(), Vector3(2, 2, 2));

  auto& crate = On<TestCrate>("Props/Barrel (2)");
  EXPECT_EQ(crate.count, 9) << "overridden";
  EXPECT_EQ(crate.label, "barrel") << "kept from the template";
  ASSERT_EQ(crate.targets.size(), 1u);
  // Two path scopes meet in one copy. Overrides are resolved from the scene's roots, so they can
  // reach Props/Crate, while the template's own references, checked next, are resolved within the
  // template and follow the copy.
  EXPECT_EQ(crate.targets[0].Get(), &At("Props/Crate")) << "overrides use scene paths";
  // The template's own references stay inside the copy.
  EXPECT_EQ(crate.target.Get(), &At("Props/Barrel (2)/Lid"));
  EXPECT_EQ(crate.partner.Get(), &crate);
  EXPECT_EQ(crate.loot.holder.Get(), &At("Props/Barrel (2)/Lid"));
  EXPECT_EQ(On<TestMarker>("Props/Barrel (2)/Lid").crate.Get(), &crate);
  EXPECT_EQ(On<TestMarker>("Props/Barrel (2)/Lid").anchor.Get(),
            &At("Props/Barrel (2)/Lid").transform());

  // Added components and children come after the template's own.
  std::vector<std::string> components;
  for (auto& c : barrel.components()) components.push_back(c->TypeName());
  EXPECT_EQ(components, (std::vector<std::string>{"Transform", "TestCrate", "TestMarker"}));
  // The barrel's own marker was added by the scene entry, and its reference reaches the crate that
  // came from the template.
  EXPECT_EQ(barrel.GetComponent<TestMarker>()->crate.Get(), &crate);
  ASSERT_EQ(barrel.ChildCount(), 2u);
  EXPECT_EQ(barrel.ChildAt(0)->name, "Lid");
  EXPECT_EQ(barrel.ChildAt(1)->name, "Sticker");
}

TEST_F(SceneLoaderTest, AppendsToTheScenesRootsAndKeepsTheSceneItself) {
  // Names need not be unique: both objects are kept, and A#1 finds the second.
  Json doc = Json::parse(R"({"objects": [{"name": "A"}, {"name": "A"}]})");
  // The file name passed here is only a label for messages; the data comes from the parsed value.
  ASSERT_EQ(LoadSceneJson(doc, "inline.json", scene, templates), std::nullopt);
  EXPECT_EQ(scene.name(), "Level");
  EXPECT_EQ(scene.buildIndex(), 1);
  EXPECT_EQ(RootNames(), (std::vector<std::string>{"A", "A"}));
  EXPECT_EQ(scene.FindPath("A#1"), scene.roots()[1].get());
  EXPECT_EQ(LoadSceneJson(Json::object(), "empty.json", scene, templates), std::nullopt)
      << "a file without objects is an empty scene";
}

struct BadSceneCase {
  const char* label;
  // Written to disk unchanged, so a case may hold text that is not JSON at all.
  const char* text;
  // Each part is searched for on its own, in no set order. A part such as ": A: " includes the
  // colon after the file name, so it matches only when the path starts at A and not when A is the
  // end of a longer path.
  std::vector<std::string> expected;  // besides the file's name
};

// Each bad file is refused with a message naming the file, the object path and the field or key.
TEST_F(SceneLoaderTest, RefusesBadDataNamingFileObjectAndFieldAndLeavesTheSceneEmpty) {
  // The cases run from broken text, through wrong keys and value types, to references, templates
  // and include loops. For a loop the message lists the whole chain, as in TestLoopA -> TestLoopB
  // -> TestLoopA. The negative index is the smallest 32-bit integer, which has no positive
  // counterpart in that size; it must end as an ordinary missing path although two objects called
  // A exist. The leaky template shows that a template may not refer to a scene object, even when
  // the scene has one of that name.
  const std::vector<BadSceneCase> cases = {
      {"malformed",
       "{\"objects\": [\n  {\"name\": \"A\",}\n]}",
       {"malformed JSON", "line 2, column"}},
      {"duplicate key",
       R"({"objects": [{"name": "A", "layer": 1, "layer": 2}]})",
       {"key \"layer\" appears twice", "/objects/0"}},
      {"not an object", R"([1, 2])", {"a scene file is a JSON object"}},
      {"objects not a list", R"({"objects": {"name": "A"}})", {"\"objects\" must be a list"}},
      {"unknown top-level key",
       R"({"objects": [], "lights": []})",
       {"unknown top-level key \"lights\""}},
      {"unknown object key",
       R"({"objects": [{"name": "A", "colour": 1}]})",
       {": A: ", "unknown key \"colour\""}},
      {"missing name",
       R"({"objects": [{"name": "A", "children": [{"tag": "x"}]}]})",
       {"A/children[0]", "needs a \"name\""}},
      {"name with a slash", R"({"objects": [{"name": "A/B"}]})", {"must not contain '/'"}},
      {"unknown component",
       R"({"objects": [{"name": "A", "children": [{"name": "B",
         "components": [{"type": "Nope"}]}]}]})",
       {": A/B: ", "unknown component type 'Nope'"}},
      {"transform as a component",
       R"({"objects": [{"name": "A", "components": [{"type": "Transform"}]}]})",
       {": A: ", "\"transform\""}},
      {"unknown component key",
       R"({"objects": [{"name": "A", "components": [{"type": "TestCrate",
         "field": {}}]}]})",
       {": A: TestCrate: ", "unknown key \"field\""}},
      {"unknown field",
       R"({"objects": [{"name": "A", "components": [{"type": "TestCrate",
         "fields": {"cuont": 1}}]}]})",
       {": A: TestCrate: ", "unknown field 'cuont'"}},
      {"wrong type",
       R"({"objects": [{"name": "A", "components": [{"type": "TestCrate",
         "fields": {"count": "three"}}]}]})",
       {": A: TestCrate.count: ", "expected an integer"}},
      {"integer with a fraction",
       R"({"objects": [{"name": "A", "components": [{"type": "TestCrate",
         "fields": {"count": 1.5}}]}]})",
       {"A: TestCrate.count: ", "expected an integer"}},
      {"bad list element",
       R"({"objects": [{"name": "A", "components": [{"type": "TestCrate",
         "fields": {"targets": ["A", 7]}}]}]})",
       {"A: TestCrate.targets[1]: ", "expected an object path or null"}},
      {"unknown row field",
       R"({"objects": [{"name": "A", "components": [{"type": "TestCrate",
         "fields": {"loot": {"itme": "coin"}}}]}]})",
       {"A: TestCrate.loot.itme: ", "unknown field"}},
      {"dangling reference",
       R"({"objects": [{"name": "A", "components": [{"type": "TestCrate",
         "fields": {"target": "A/Missing"}}]}]})",
       {"A: TestCrate.target: ", "no object at path 'A/Missing'"}},
      {"reference to a missing component",
       R"({"objects": [{"name": "A", "components": [
         {"type": "TestCrate", "fields": {"partner": "B"}}]}, {"name": "B"}]})",
       {"A: TestCrate.partner: ", "object 'B' has no component TestCrate"}},
      {"bad event binding",
       R"({"objects": [{"name": "A", "components": [{"type": "TestCrate",
         "fields": {"onOpen": [{"object": "A", "component": "TestCrate", "operation": "Shut"}]}}]}]})",
       {"A: TestCrate.onOpen[0]: ", "has no operation Shut"}},
      {"layer out of range",
       R"({"objects": [{"name": "A", "layer": 32}]})",
       {": A: ", "\"layer\""}},
      {"active not a bool",
       R"({"objects": [{"name": "A", "active": "yes"}]})",
       {": A: ", "\"active\""}},
      {"enabled not a bool",
       R"({"objects": [{"name": "A", "components": [{"type": "TestCrate",
         "enabled": 1}]}]})",
       {": A: TestCrate: ", "\"enabled\""}},
      {"bad rotation",
       R"({"objects": [{"name": "A", "transform": {"rotation": [0, 90]}}]})",
       {": A: transform.rotation: ", "Euler degrees"}},
      {"unknown transform key",
       R"({"objects": [{"name": "A", "transform": {"pos": [0, 0, 0]}}]})",
       {": A: ", "unknown key \"pos\" in \"transform\""}},
      {"missing template",
       R"({"objects": [{"template": "Nope", "name": "Z"}]})",
       {": Z: ", "template 'Nope' does not exist"}},
      {"template name leaving the folder",
       R"({"objects": [{"template": "../scenes/TestLevel"}]})",
       {"'../scenes/TestLevel' is not a template name"}},
      {"override of a missing field",
       R"({"objects": [{"template": "TestBarrel", "name": "Z",
         "fields": {"TestCrate": {"colour": 1}}}]})",
       {": Z: TestCrate: ", "unknown field 'colour'"}},
      {"override of a missing component",
       R"({"objects": [{"template": "TestBarrel", "name": "Z",
         "fields": {"TestMarker": {"tint": [1, 1, 1]}}}]})",
       {": Z: ", "has no component TestMarker"}},
      {"broken template",
       R"({"objects": [{"template": "TestBroken", "name": "Z"}]})",
       {": Z: ", "TestBroken.json: Broken/Part: TestCrate.count: ", "expected an integer"}},
      {"malformed template",
       R"({"objects": [{"template": "TestMalformed"}]})",
       {"TestMalformed.json: malformed JSON", "line 5"}},
      {"template reaching outside itself",
       R"({"objects": [{"name": "Manager"},
         {"template": "TestLeaky"}]})",
       {"TestLeaky.json: Leaky: TestCrate.target: ", "no object at path 'Manager'"}},
      {"template including itself",
       R"({"objects": [{"template": "TestSelf"}]})",
       {"template 'TestSelf' includes itself (TestSelf -> TestSelf)"}},
      {"templates including each other",
       R"({"objects": [{"template": "TestLoopA"}]})",
       {"includes itself (TestLoopA -> TestLoopB -> TestLoopA)"}},
      {"reference with a negative index",
       R"({"objects": [{"name": "A"}, {"name": "A"}, {"name": "B", "components": [
         {"type": "TestCrate", "fields": {"target": "A#-2147483648"}}]}]})",
       {"B: TestCrate.target: ", "no object at path 'A#-2147483648'"}},
      {"template field naming no template",
       R"({"objects": [{"name": "A", "components": [
         {"type": "TestCrate", "fields": {"drops": ["TestBarrel", "Nope"]}}]}]})",
       {"A: TestCrate.drops[1]: ", "template 'Nope' does not exist"}},
      {"template field naming a broken template",
       R"({"objects": [{"name": "A", "components": [
         {"type": "TestCrate", "fields": {"spawn": "TestBroken"}}]}]})",
       {"A: TestCrate.spawn: ", "template 'TestBroken' cannot be built", "Broken/Part"}},
  };
  ScratchDir dir("bad");
  for (size_t i = 0; i < cases.size(); ++i) {
    const BadSceneCase& c = cases[i];
    // The number makes the name unique in the shared folder, so finding it in the message proves
    // that the message is about this file.
    std::string fileName = "case" + std::to_string(i) + ".json";
    std::string file = dir.Write("scenes/" + fileName, c.text);
    // All cases load into the same scene. The check for empty roots at the end of the loop is
    // therefore also the precondition of the next case: a leftover A could satisfy a reference
    // that should dangle.
    Error error = LoadSceneFile(file, scene, templates);
    // Fatal, because the lines below read the message through the error.
    ASSERT_TRUE(error.has_value()) << c.label;
    EXPECT_NE(error->find(fileName), std::string::npos) << c.label << "\n" << *error;
    for (const std::string& part : c.expected)
      EXPECT_NE(error->find(part), std::string::npos)
          << c.label << ": expected \"" << part << "\" in\n"
          << *error;
    EXPECT_TRUE(scene.roots().empty()) << c.label << ": nothing of a bad file stays";
  }
  // Objects built before a problem was found must be thrown away without having been woken.
  EXPECT_TRUE(test::TakeDataCalls().empty());
  // Whatever was built and thrown away is gone from the engine's lists too.
  Frames(2);
}

TEST_F(SceneLoaderTest, ReportsEveryProblemOfAFileOneALine) {
  // Object A has two faults and B has one. Loading goes on after each: an unknown component type
  // does not hide the next component's bad field, and B's reference is still checked although A
  // has failed. A JSON true is not accepted as an integer.
  Json doc = Json::parse(R"({"objects": [
      {"name": "A", "components": [{"type": "Nope"}, {"type": "TestCrate", "fields": {"count": true}}]},
      {"name": "B", "components": [{"type": "TestCrate", "fields": {"target": "C"}}]}]})");
  Error error = LoadSceneJson(doc, "many.json", scene, templates);
  ASSERT_TRUE(error.has_value());
  // Compared as a whole, which fixes the order, the file name at the start of each line and the
  // absence of a final line break.
  EXPECT_EQ(*error,
            "many.json: A: unknown component type 'Nope'\n"
            "many.json: A: TestCrate.count: expected an integer, got true\n"
            "many.json: B: TestCrate.target: no object at path 'C'");
}

TEST_F(SceneLoaderTest, CapsTheListOfErrors) {
  Json objects = Json::array();
  // Each object has one unknown key and so gives one error, 30 in all. The braces hold pairs that
  // start with a string, which Json reads as an object and not as a list.
  for (int i = 0; i < 30; ++i) objects.push_back({{"name", "O"}, {"bad", i}});
  Error error = LoadSceneJson({{"objects", objects}}, "flood.json", scene, templates);
  ASSERT_TRUE(error.has_value());
  // Twenty errors are listed, each ending in a line break, and a closing line without one counts
  // the rest: 30 - 20 = 10.
  EXPECT_EQ(std::count(error->begin(), error->end(), '\n'), 20);
  EXPECT_NE(error->find("(and 10 more errors)"), std::string::npos);
}

TEST_F(SceneLoaderTest, RefusesAMissingFile) {
  Error error = LoadSceneFile(test::TestScene("NoSuchScene"), scene, templates);
  ASSERT_TRUE(error.has_value());
  EXPECT_NE(error->find("NoSuchScene.json: cannot open"), std::string::npos) << *error;
}

TEST_F(SceneLoaderTest, SurvivesObjectsNestedWithoutEnd) {
  Json deepest = {{"name", "Leaf"}};
  // Builds from the innermost object outwards, wrapping what exists in a new parent on each pass.
  // Moving the value avoids copying the growing chain a thousand times.
  for (int i = 0; i < 1000; ++i) {
    Json wrapper = {{"name", "N"}, {"children", Json::array()}};
    wrapper["children"].push_back(std::move(deepest));
    deepest = std::move(wrapper);
  }
  Json doc = {{"objects", Json::array()}};
  doc["objects"].push_back(std::move(deepest));
  // An already parsed value gets past the depth check made on a file's text, so the loader needs
  // its own limit on nested objects. The message differs from the one for files in the next test.
  Error error = LoadSceneJson(doc, "deep.json", scene, templates);
  ASSERT_TRUE(error.has_value());
  EXPECT_NE(error->find("nested more than"), std::string::npos);
}

// A file nested without end is refused before any reader recurses into it, in a line or two.
TEST_F(SceneLoaderTest, RefusesJsonNestedWithoutEndInAShortError) {
  ScratchDir dir("deep-json");
  // Brackets left open, brackets properly closed, and braces. The braces break the grammar at the
  // second one, yet the depth error is still expected, so depth must be checked before the grammar
  // is.
  for (const std::string& nesting :
       {std::string(20000, '['), std::string(20000, '[') + std::string(20000, ']'),
        std::string(20000, '{') + "}"}) {
    std::string file = dir.Write("scenes/deep.json", "{\"objects\": " + nesting + "}");
    Error error = LoadSceneFile(file, scene, templates);
    ASSERT_TRUE(error.has_value());
    // The text before the nesting is 12 characters long and its opening brace is level 1. The
    // first nested bracket is level 2 at column 13, so level 513, the first beyond the limit, is
    // at column 12 + 512 = 524.
    EXPECT_NE(error->find("nest deeper than 512 levels at line 1, column 524"), std::string::npos)
        << error->substr(0, 300);
    // The input is over 20000 characters long, so this bound shows that the message does not quote
    // it.
    EXPECT_LT(error->size(), 300u);
    EXPECT_TRUE(scene.roots().empty());
  }
}

// A scene loaded through the engine: every active object wakes before any starts, in file order.
class SceneLoaderLiveTest : public ::testing::Test, public test::DataEngineFixture {};

TEST_F(SceneLoaderLiveTest, WakesEveryActiveObjectInFileOrderBeforeAnyStarts) {
  TemplateLibrary& templates = engine.templates();
  engine.RegisterScene("TestLevel", SceneFileBuilder(test::TestScene("TestLevel"), templates));
  ASSERT_TRUE(engine.LoadScene("TestLevel"));
  Frames(1);
  ASSERT_EQ(engine.activeScene().name(), "TestLevel");
  std::vector<std::string> calls = test::TakeDataCalls();
  // Sorted by the method name within each call, which works because no object name in the scene
  // contains one of these words. OnEnable calls go into none of the lists.
  std::vector<std::string> wakes, starts, updates;
  for (auto& call : calls) {
    if (call.find("Awake") != std::string::npos) wakes.push_back(call);
    if (call.find("Start") != std::string::npos) starts.push_back(call);
    if (call.find("Update") != std::string::npos) updates.push_back(call);
  }
  // Waking follows the object tree, so the marker added to Barrel (2) wakes before the child Lid,
  // the reverse of their order among the starts. The disabled Crate wakes as well.
  EXPECT_EQ(wakes, (std::vector<std::string>{"Manager.Awake", "Spot.Marker.Awake", "Crate.Awake",
                                             "Barrel (2).Awake", "Barrel (2).Marker.Awake",
                                             "Lid.Marker.Awake"}))
      << "the inactive Spot#1 does not wake";
  // Starts and updates go by creation: a component added to a template copy comes after the
  // whole copy was made.
  EXPECT_EQ(starts,
            (std::vector<std::string>{"Manager.Start", "Spot.Marker.Start", "Barrel (2).Start",
                                      "Lid.Marker.Start", "Barrel (2).Marker.Start"}))
      << "the disabled crate does not start";
  // TestMarker logs no Update, so only the enabled crates on active objects appear.
  EXPECT_EQ(updates, (std::vector<std::string>{"Manager.Update", "Barrel (2).Update"}));
  // Each wake and start occurs once in the log, so the first match is the right one, and comparing
  // the two iterators compares their positions in time.
  auto lastWake = std::find(calls.begin(), calls.end(), wakes.back());
  auto firstStart = std::find(calls.begin(), calls.end(), starts.front());
  EXPECT_LT(lastWake, firstStart);
}

TEST_F(SceneLoaderLiveTest, ABadSceneLeavesTheCurrentOneInPlace) {
  TemplateLibrary& templates = engine.templates();
  engine.RegisterScene("TestMenu", SceneFileBuilder(test::TestScene("TestMenu"), templates));
  engine.RegisterScene("TestBroken", SceneFileBuilder(test::TestScene("TestBroken"), templates));
  engine.LoadScene("TestMenu");
  Frames(1);
  // Kept as a pointer so that the later check can tell the same object from one rebuilt under the
  // same name.
  GameObject* title = engine.FindPath("Title");
  ASSERT_NE(title, nullptr);
  test::TakeDataCalls();

  // Opened before the load is requested, so the failure is captured whichever call reports it.
  LogCapture log;
  engine.LoadScene("TestBroken");
  Frames(2);
  EXPECT_EQ(engine.activeScene().name(), "TestMenu");
  EXPECT_EQ(engine.FindPath("Title"), title);
  EXPECT_TRUE(test::LogMentions(log, "Loading scene 'TestBroken' failed: "));
  EXPECT_TRUE(test::LogMentions(
      log, "TestBroken.json: Oops: TestCrate.target: no object at path 'Nowhere'"));
  // The old scene keeps running through both frames and does not wake or start again.
  EXPECT_EQ(test::TakeDataCalls(), (std::vector<std::string>{"Title.Update", "Title.Update"}));
}

TEST_F(SceneLoaderLiveTest, ALoadingScreenHearsHowFarTheBuildHasComeWhileTheOldSceneStands) {
  TemplateLibrary& templates = engine.templates();
  engine.RegisterScene("TestMenu", SceneFileBuilder(test::TestScene("TestMenu"), templates));
  engine.RegisterScene("TestLevel", SceneFileBuilder(test::TestScene("TestLevel"), templates));
  engine.LoadScene("TestMenu");
  // The menu is loaded before the progress listener is provided, so its own build adds nothing to
  // the values heard.
  Frames(1);
  std::vector<float> heard;
  std::vector<std::string> standing;
  // Notes the active scene along with each value, which later shows which scene stood at that
  // moment.
  LoadProgress progress([&](float done) {
    heard.push_back(done);
    standing.push_back(engine.activeScene().name());
  });
  engine.services().Provide(progress);
  engine.LoadScene("TestLevel");
  Frames(1);
  ASSERT_EQ(engine.activeScene().name(), "TestLevel");
  size_t roots = engine.activeScene().roots().size();
  // With fewer roots there would be hardly any steps between the first and last report to check.
  ASSERT_GE(roots, 2u);
  // 0 as it starts, one step a root object, 1 when built.
  ASSERT_EQ(heard.size(), roots + 2);
  EXPECT_EQ(heard.front(), 0);
  EXPECT_EQ(heard.back(), 1);
  EXPECT_TRUE(std::is_sorted(heard.begin(), heard.end()));
  // Even the final report of 1 arrives while the menu is active, so the switch comes after the
  // build is complete.
  EXPECT_EQ(standing, std::vector<std::string>(heard.size(), "TestMenu"));
  // The engine outlives this test body, whose locals the callback above captured by reference. A
  // static listener takes its place before those locals go.
  static LoadProgress nobody{nullptr};
  engine.services().Provide(nobody);
}

TEST_F(SceneLoaderLiveTest, RegistersTheBuildListInOrder) {
  // Registration succeeds although TestBroken cannot be built: it needs the file to exist, and a
  // fault in the content appears when the scene is loaded.
  ASSERT_EQ(RegisterBuildList(engine, test::TestDataDir()), std::nullopt);
  ASSERT_EQ(engine.SceneCount(), 3u);
  // A scene's index is its position in the list, and loading by number below uses the same index.
  EXPECT_EQ(engine.SceneIndexOf("TestMenu"), 0);
  EXPECT_EQ(engine.SceneIndexOf("TestLevel"), 1);
  EXPECT_EQ(engine.SceneIndexOf("TestBroken"), 2);
  ASSERT_TRUE(engine.LoadScene(1));
  Frames(1);
  EXPECT_EQ(engine.activeScene().name(), "TestLevel");
  EXPECT_EQ(engine.activeScene().buildIndex(), 1);
  EXPECT_NE(engine.FindPath("Props/Barrel (2)/Lid"), nullptr)
      << "templates from the engine's library";
}

TEST_F(SceneLoaderLiveTest, RefusesABadBuildListAndRegistersNothing) {
  struct Case {
    const char* label;
    const char* list;
    const char* expected;
  };
  // Where an entry is at fault the message gives its index from zero. Most lists begin with a good
  // "Menu", so [1] is the second entry. The last text is cut off after its comma.
  const std::vector<Case> cases = {
      {"not a list", R"({"scenes": []})", "a JSON array of scene names"},
      {"not a name", R"(["Menu", 3])", "[1]: expected a scene name"},
      {"twice", R"(["Menu", "Menu"])", "[1]: scene 'Menu' is listed twice"},
      {"no file", R"(["Menu", "Gone"])", "[1]: scene 'Gone' has no file"},
      {"a path", R"(["Menu", "../Menu"])", "'../Menu' is not a scene name"},
      {"malformed", R"(["Menu",)", "malformed JSON"},
  };
  for (const Case& c : cases) {
    // Made anew on each pass, which empties the folder, so no list or scene file carries over
    // between cases.
    ScratchDir dir("build-list");
    // Gives "Menu" a real file, so the first entry is valid and the refusal must come from what
    // follows it.
    dir.Write("scenes/Menu.json", R"({"objects": []})");
    dir.Write("scenes/build.json", c.list);
    Error error = RegisterBuildList(engine, dir.path());
    ASSERT_TRUE(error.has_value()) << c.label;
    EXPECT_NE(error->find("build.json"), std::string::npos) << c.label << "\n" << *error;
    EXPECT_NE(error->find(c.expected), std::string::npos) << c.label << "\n" << *error;
    // The engine is shared by all cases. A count of zero shows that the good first entry was not
    // registered before the bad one was found.
    EXPECT_EQ(engine.SceneCount(), 0u) << c.label;
  }
  // A folder that does not exist is reported as a list that cannot be opened, through the same
  // kind of error.
  Error missing = RegisterBuildList(engine, test::TestDataDir() + "/nowhere");
  ASSERT_TRUE(missing.has_value());
  EXPECT_NE(missing->find("build.json: cannot open"), std::string::npos);
}

}  // namespace
}  // namespace gw
