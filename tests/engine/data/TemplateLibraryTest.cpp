/*
 * Builds game object hierarchies from JSON templates and checks the results, the error texts and
 * the caching of parsed files. The fixture keeps one library bound to its engine and the test data
 * directory; builds go through BuildOk, which expects no errors, or BuildError, which expects a
 * null result. A test owns what BuildOk returns, inspects it and then hands it to Drop. The
 * caching test makes its own library over a temporary directory, because it rewrites a file
 * between lookups. The last test drives the codec for template reference fields, with and without
 * a library in the read context.
 */
#include "engine/data/TemplateLibrary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "tests/engine/data/DataTestComponents.h"

namespace gw {
namespace {

using test::TestCrate;
using test::TestMarker;

class TemplateLibraryTest : public ::testing::Test, public test::DataEngineFixture {
 protected:
  // The expectation does not stop the test, so the result can still be null; callers assert on it
  // before dereferencing.
  std::unique_ptr<GameObject> BuildOk(const std::string& name) {
    std::vector<std::string> errors;
    auto built = templates.Build(name, errors);
    EXPECT_TRUE(errors.empty()) << JoinedErrors(errors);
    return built;
  }
  std::string BuildError(const std::string& name) {
    std::vector<std::string> errors;
    auto built = templates.Build(name, errors);
    EXPECT_EQ(built, nullptr) << name << " should not build";
    return JoinedErrors(errors);
  }
  static std::string JoinedErrors(const std::vector<std::string>& errors) {
    std::string out;
    for (auto& e : errors) out += e + "\n";
    return out;
  }
  // Built copies are handed back through the engine, as every off-scene hierarchy must be.
  void Drop(std::unique_ptr<GameObject> root) {
    if (!root) return;
    // Passing get() leaves ownership with root, which still holds the object during the call and
    // frees it afterwards.
    engine.DestroyImmediate(root.get());
  }

  // As a member of the derived fixture, the library is constructed after the inherited engine it
  // is given and destroyed before it.
  TemplateLibrary templates{engine, test::TestDataDir()};
};

TEST_F(TemplateLibraryTest, BuildsAnOffSceneHierarchyWithReferencesRelativeToItsRoot) {
  auto barrel = BuildOk("TestBarrel");
  ASSERT_NE(barrel, nullptr);
  EXPECT_EQ(barrel->name, "Barrel");
  EXPECT_EQ(barrel->scene(), nullptr);
  EXPECT_EQ(barrel->tag, "Prop");
  EXPECT_EQ(barrel->layer, 3);
  EXPECT_EQ(barrel->transform().localScale(), Vector3(2, 2, 2));
  GameObject* lid = barrel->Find("Lid");
  ASSERT_NE(lid, nullptr);
  EXPECT_EQ(lid->transform().localPosition(), Vector3(0, 0.5f, 0));

  auto* crate = barrel->GetComponent<TestCrate>();
  ASSERT_NE(crate, nullptr);
  EXPECT_EQ(crate->count, 3);
  EXPECT_EQ(crate->target.Get(), lid) << "\"Lid\" is below the root";
  EXPECT_EQ(crate->partner.Get(), crate) << "\".\" is the root";
  EXPECT_EQ(crate->loot.item, "coin");
  EXPECT_EQ(crate->loot.holder.Get(), lid);
  EXPECT_EQ(lid->GetComponent<TestMarker>()->crate.Get(), crate);
  // The test adds no listener itself, so opened depends on wiring made while the hierarchy was
  // built.
  crate->onOpen.Invoke();
  EXPECT_EQ(crate->opened, 1);
  EXPECT_TRUE(test::TakeDataCalls().empty()) << "nothing of a template goes live";
  Drop(std::move(barrel));
}

TEST_F(TemplateLibraryTest, EveryBuildIsAFreshCopy) {
  auto first = BuildOk("TestBarrel");
  auto second = BuildOk("TestBarrel");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first.get(), second.get());
  first->GetComponent<TestCrate>()->count = 100;
  EXPECT_EQ(second->GetComponent<TestCrate>()->count, 3);
  // The reference must resolve inside the second copy; a pointer to the first copy's crate would
  // fail here.
  EXPECT_EQ(second->GetComponent<TestCrate>()->partner.Get(), second->GetComponent<TestCrate>());
  Drop(std::move(first));
  Drop(std::move(second));
}

TEST_F(TemplateLibraryTest, NestsTemplatesWithOverridesRelativeToTheOuterRoot) {
  auto cart = BuildOk("TestNested");
  ASSERT_NE(cart, nullptr);
  // Both objects are found from the cart's root and compared by pointer below, so a reference into
  // some other copy would fail even if the names matched.
  GameObject* cargo = cart->Find("Cargo");
  GameObject* wheel = cart->Find("Wheel");
  ASSERT_NE(cargo, nullptr);
  ASSERT_NE(wheel, nullptr);
  auto* crate = cargo->GetComponent<TestCrate>();
  EXPECT_EQ(crate->count, 7);
  EXPECT_EQ(crate->target.Get(), wheel) << "the override points forward, from the cart's root";
  EXPECT_EQ(crate->partner.Get(), crate) << "the nested template's own references stay its own";
  EXPECT_EQ(cargo->transform().localPosition(), Vector3(0, 0, 2));
  EXPECT_EQ(cargo->transform().localScale(), Vector3(2, 2, 2));
  // References also cross the other way: a marker on the cart's wheel reaches a component inside
  // the cargo.
  EXPECT_EQ(wheel->GetComponent<TestMarker>()->crate.Get(), crate);
  // The cart ends here, so cargo, wheel and crate must not be used after this call.
  Drop(std::move(cart));

  // A template may be a copy of another one with its own settings.
  auto big = BuildOk("TestVariant");
  ASSERT_NE(big, nullptr);
  EXPECT_EQ(big->name, "BigBarrel");
  EXPECT_EQ(big->GetComponent<TestCrate>()->count, 10);
  EXPECT_EQ(big->transform().localScale(), Vector3(4, 4, 4));
  EXPECT_EQ(big->transform().localPosition(), Vector3(0, 1, 0));
  Drop(std::move(big));
}

TEST_F(TemplateLibraryTest, ErrorsNameTheTemplatesFileObjectAndField) {
  // Each entry of expected is a fragment that must occur somewhere in the joined messages; the
  // fragments need not be adjacent or in order.
  struct Case {
    const char* name;
    std::vector<std::string> expected;
  };
  // A location reads as file, object path from the template's root, then component and field:
  // "Broken/Part: TestCrate.count" is the count field on Part below Broken. A loop lists its chain
  // up to the repeated name. The last two names are refused for their form, not reported as
  // nonexistent.
  const std::vector<Case> cases = {
      {"NoSuchTemplate", {"template 'NoSuchTemplate' does not exist"}},
      {"TestMalformed", {"TestMalformed.json: malformed JSON", "line 5, column 3"}},
      {"TestBroken", {"TestBroken.json: Broken/Part: TestCrate.count: expected an integer"}},
      {"TestLeaky", {"TestLeaky.json: Leaky: TestCrate.target: no object at path 'Manager'"}},
      {"TestSelf", {"TestSelf.json: Self/Inner/children[0]: template 'TestSelf' includes itself"}},
      {"TestLoopA", {"template 'TestLoopA' includes itself (TestLoopA -> TestLoopB -> TestLoopA)"}},
      {"../scenes/TestLevel", {"'../scenes/TestLevel' is not a template name"}},
      {"", {"'' is not a template name"}},
  };
  for (const Case& c : cases) {
    std::string errors = BuildError(c.name);
    for (const std::string& part : c.expected)
      EXPECT_NE(errors.find(part), std::string::npos) << c.name << ": \"" << part << "\" in\n"
                                                      << errors;
    // Check must refuse whatever Build refused, even when asked right after the failed build.
    EXPECT_NE(templates.Check(c.name), std::nullopt) << c.name;
  }
  // Runs a frame after all the failed builds, so that anything they left in the engine has a
  // chance to show up.
  Frames(1);
}

TEST_F(TemplateLibraryTest, CheckAcceptsAFieldNamingItsOwnTemplateAndKeepsTheOutcome) {
  // A reference field only stores a name, so naming its own template does not nest without end,
  // unlike the child in TestSelf above.
  EXPECT_EQ(templates.Check("TestSpawner"), std::nullopt) << "drops names TestSpawner itself";
  EXPECT_EQ(templates.Check("TestBarrel"), std::nullopt);
  Error broken = templates.Check("TestBroken");
  ASSERT_TRUE(broken.has_value());
  // With position 0, rfind can match only at the start, which makes this a prefix test.
  EXPECT_EQ(broken->rfind("template 'TestBroken' cannot be built: ", 0), 0u) << *broken;
  EXPECT_EQ(templates.Check("TestBroken"), broken);
  // FileOf supplies the path, so the expected text does not depend on where the test data lives.
  EXPECT_EQ(templates.Check("Nope"),
            "template 'Nope' does not exist (no file " + templates.FileOf("Nope") + ")");
  EXPECT_TRUE(test::TakeDataCalls().empty());
}

TEST_F(TemplateLibraryTest, ParsesEachFileOnceUntilCleared) {
  std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "gw-template-cache";
  // A failed ASSERT returns before the cleanup at the end, so leftovers of an earlier run are
  // removed first.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "templates");
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // next Find; each write replaces the whole file.
  auto write = [&](const char* text) { std::ofstream(dir / "templates" / "Box.json") << text; };
  write(R"({"object": {"name": "Old"}})");
  TemplateLibrary library(engine, dir.string());
  // Find returns the error and passes the parsed JSON out through entry, which points at the value
  // under "object", not at the whole file. It is fetched again after Clear instead of reusing the
  // earlier pointer.
  const Json* entry = nullptr;
  ASSERT_EQ(library.Find("Box", entry), std::nullopt);
  EXPECT_EQ((*entry)["name"], "Old");

  write(R"({"object": {"name": "New"}})");
  ASSERT_EQ(library.Find("Box", entry), std::nullopt);
  EXPECT_EQ((*entry)["name"], "Old");
  library.Clear();
  ASSERT_EQ(library.Find("Box", entry), std::nullopt);
  EXPECT_EQ((*entry)["name"], "New");

  // Clear has to precede each of the following lookups, or the entry already parsed as "New" would
  // answer instead of the changed file.
  write(R"({"object": {"name": "X"}, "extra": 1})");
  library.Clear();
  Error error = library.Find("Box", entry);
  ASSERT_TRUE(error.has_value());
  EXPECT_NE(error->find("Box.json: unknown key \"extra\""), std::string::npos) << *error;
  // The key "name" is accepted inside "object" but is unknown at the top level.
  write(R"({"name": "X"})");
  library.Clear();
  error = library.Find("Box", entry);
  ASSERT_TRUE(error.has_value());
  EXPECT_NE(error->find("Box.json: unknown key \"name\""), std::string::npos) << *error;
  write(R"({"object": [1]})");
  library.Clear();
  error = library.Find("Box", entry);
  ASSERT_TRUE(error.has_value());
  EXPECT_NE(error->find("under \"object\""), std::string::npos) << *error;
  std::filesystem::remove_all(dir);
}

TEST_F(TemplateLibraryTest, TemplateRefCodecWritesTheNameAndChecksItWhenReading) {
  WriteContext out;
  EXPECT_EQ(Codec<TemplateRef>::Write(TemplateRef{"TestBarrel"}, out), Json("TestBarrel"));
  // An empty reference is written as null, and reading null below empties a field that held a
  // name, so both directions agree.
  EXPECT_EQ(Codec<TemplateRef>::Write(TemplateRef{}, out), Json(nullptr));

  ReadContext ctx;
  // Setting the library is what makes Read check that the named template exists and can be built.
  ctx.templates = &templates;
  TemplateRef ref{"Old"};
  EXPECT_EQ(Codec<TemplateRef>::Read(Json(nullptr), ref, ctx), std::nullopt);
  EXPECT_TRUE(ref.empty());
  EXPECT_EQ(Codec<TemplateRef>::Read(Json("TestBarrel"), ref, ctx), std::nullopt);
  EXPECT_EQ(ref.name, "TestBarrel");

  struct Case {
    Json value;
    const char* expected;
  };
  const std::vector<Case> refused = {
      {Json("Nope"), "template 'Nope' does not exist"},
      {Json("TestBroken"), "template 'TestBroken' cannot be built"},
      {Json(3), "expected a template name or null, got 3"},
      {Json("a/b"), "'a/b' is not a template name"},
  };
  // The same ref is reused for all refusals, so one that wrote to it would also fail the later
  // rounds.
  for (const Case& c : refused) {
    Error error = Codec<TemplateRef>::Read(c.value, ref, ctx);
    ASSERT_TRUE(error.has_value()) << c.value;
    EXPECT_NE(error->find(c.expected), std::string::npos) << *error;
    EXPECT_EQ(ref.name, "TestBarrel") << "a refused value leaves the field as it was";
  }

  ReadContext unchecked;  // no library at hand: only the form is checked
  EXPECT_EQ(Codec<TemplateRef>::Read(Json("NotThereYet"), ref, unchecked), std::nullopt);
  EXPECT_EQ(ref.name, "NotThereYet");
}

}  // namespace
}  // namespace gw
