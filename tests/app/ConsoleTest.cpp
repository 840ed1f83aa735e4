/*
 * Drives the console with text commands and compares its JSON answers with the state of a headless
 * engine. SetUp builds a small Level scene of test components that are reachable by name; each
 * test then sends lines through Execute, mostly by way of Value and Fails, which also check
 * whether the command was accepted. Many tests look at the engine, the store or the component
 * directly as well, so that an answer is not taken as proof of its effect. Component and static
 * types are registered once for the suite, while the static values are reset before each test.
 */
#include "app/Console.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/DebugDraw.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Describer.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "tests/app/ConsoleFixture.h"

namespace gw {
namespace {

// A plain struct with its own Describe, which lets the console read and write it as a nested JSON
// object.
struct Loot {
  std::string item = "coin";
  int32_t count = 1;
  void Describe(Describer& d) {
    d.Field("item", item);
    d.Field("count", count);
  }
};

// A component with one field of every kind the console converts, and operations to call.
class Vitals : public Component {
  // The commands must use this name, ConsoleTestVitals, not the C++ class name.
  GW_COMPONENT(ConsoleTestVitals)

 public:
  // The tests rely on these starting values, both for reading fields and for showing that a
  // refused command changed nothing.
  int32_t health = 100;
  float speed = 2.5f;
  double precise = 0.1;
  bool alive = true;
  std::string title = "Hero";
  Ref<GameObject> target;
  std::vector<int32_t> scores{1, 2};
  Vector3 spawn{1, 2, 3};
  Loot loot;
  // Left out of Describe, so tests read it from the object itself to count the frames in which it
  // was updated.
  int updates = 0;

  void Describe(Describer& d) override {
    d.Field("health", health);
    d.Field("speed", speed);
    d.Field("precise", precise);
    d.Field("alive", alive);
    d.Field("title", title);
    d.Field("target", target);
    d.Field("scores", scores);
    d.Field("spawn", spawn);
    d.Field("loot", loot);
    d.Operation("Heal", &Vitals::Heal);
    d.Operation("Rename", &Vitals::Rename);
    d.Operation("Kill", &Vitals::Kill);
    d.Operation("TargetName", &Vitals::TargetName);
  }
  void Update() override { ++updates; }

  // Returns the new total, not the amount, so `call ... Heal 5` on a fresh component answers 105.
  int32_t Heal(int32_t amount) { return health += amount; }
  void Rename(std::string newTitle) { title = std::move(newTitle); }
  void Kill() { alive = false; }
  std::string TargetName() const {
    const GameObject* resolved = target.Get();
    // An empty reference gives a fixed word, which lets a test call this operation without setting
    // a target.
    return resolved ? resolved->name : "nobody";
  }
};

// Quits the game from its Update once armed, as a quit button's handler would.
class Quitter : public Component {
  GW_COMPONENT(ConsoleTestQuitter)

 public:
  // At 0 or below nothing is counted, so the default of -1 leaves the game running in every test
  // that does not arm it.
  int framesLeft = -1;
  void Describe(Describer& d) override { d.Field("framesLeft", framesLeft); }
  void Update() override {
    // Counts down before comparing: with framesLeft at 3, the third Update brings it to 0 and
    // quits. Later updates do nothing, because the first condition then fails.
    if (framesLeft > 0 && --framesLeft == 0) Engine::Current()->platform().Quit();
  }
};

// Counts the colliders that enter its object's trigger. It is added from C++ and no command names
// it, so SetUpTestSuite does not register it.
class TriggerCounter : public Component {
  GW_COMPONENT(ConsoleTestTriggerCounter)

 public:
  int enters = 0;
  void OnTriggerEnter(Collider&) override { ++enters; }
};

// Static fields belong to no object and outlive scenes and tests, which is why SetUp resets both
// of them. `hero` is a Ref, so it can be seen to go empty when its object is destroyed with a
// scene.
struct TestStatics {
  static inline int32_t levelToLoad = 0;
  static inline Ref<GameObject> hero;
  static void Describe(Describer& d) {
    d.Field("levelToLoad", levelToLoad);
    d.Field("hero", hero);
  }
};

// The caller owns the object until it moves it into a scene with AddRoot.
std::unique_ptr<GameObject> MakeObject(const char* name, bool active = true) {
  auto object = std::make_unique<GameObject>(name);
  object->SetActive(active);
  return object;
}

// Scene files build hierarchies root by root; so does this fixture.
GameObject* Child(Scene& scene, GameObject& parent, const char* name, bool active = true) {
  // AddRoot takes the owning pointer and hands back a plain one, which SetParent and the callers
  // go on using.
  GameObject* child = scene.AddRoot(MakeObject(name, active));
  child->SetParent(&parent);
  return child;
}

// GoogleTest builds a new fixture object for each test, so the engine, the console and the store
// start afresh; only the registries and the static fields are shared between tests.
class ConsoleTest : public ::testing::Test, public test::ConsoleFixture {
 protected:
  static void SetUpTestSuite() {
    // The registries are reached through Instance() and outlast the single test, so the types are
    // added once for the suite and not in SetUp.
    ComponentRegistry::Instance().Register<Vitals>();
    ComponentRegistry::Instance().Register<Quitter>();
    StaticRegistry::Instance().Add("ConsoleTestStatics", &TestStatics::Describe);
  }

  void SetUp() override {
    TestStatics::levelToLoad = 0;
    TestStatics::hero.Reset();
    // The Level scene:
    //   Player            Vitals, Quitter
    //   Canvas            at (10, 0, 0)
    //     HUD
    //       Label         Vitals
    //       Label         Vitals (inactive)
    //   Hidden            Vitals (inactive)
    engine.RegisterScene("Level", [](Scene& scene) -> Error {
      // Components are added before the object joins the scene. Their order here is the order in
      // which `components Player` lists them.
      auto player = MakeObject("Player");
      player->tag = "Player";
      player->AddComponent<Vitals>();
      player->AddComponent<Quitter>();
      scene.AddRoot(std::move(player));
      GameObject* canvas = scene.AddRoot(MakeObject("Canvas"));
      // The offset makes world and local positions differ for everything under Canvas; the
      // position test depends on it.
      canvas->transform().SetLocalPosition({10, 0, 0});
      GameObject* hud = Child(scene, *canvas, "HUD");
      // Two siblings share the name Label on purpose: the first is active and the second is not,
      // so a test can tell which one a path picked.
      Child(scene, *hud, "Label")->AddComponent<Vitals>();
      Child(scene, *hud, "Label", false)->AddComponent<Vitals>();
      scene.AddRoot(MakeObject("Hidden", false))->AddComponent<Vitals>();
      return std::nullopt;
    });
    engine.RegisterScene("Menu", [](Scene& scene) -> Error {
      scene.AddRoot(MakeObject("Title"));
      return std::nullopt;
    });
    // The load only finishes in a later frame, so one frame runs before any test looks for its
    // objects. Draining the log then removes what start-up wrote, which would otherwise turn up in
    // the answer to the first `log`.
    engine.LoadScene("Level");
    Frames(1);
    Log::Drain();
  }

  // Looks the component up anew on each call, so it needs the Level scene, or at least its Player,
  // to be alive.
  Vitals& PlayerVitals() { return Found<Vitals>("Player"); }
};

TEST_F(ConsoleTest, AnswersAreSingleJsonLinesInTheDocumentedShape) {
  // Compares the raw text, not parsed JSON, so the order of the keys and the absence of spaces are
  // part of what is checked.
  EXPECT_EQ(console.Execute("scene"), R"({"ok":true,"value":{"name":"Level","index":0}})");
  EXPECT_EQ(console.Execute("step 1"), R"({"ok":true,"value":null})");
  EXPECT_EQ(console.Execute("frobnicate"), R"({"ok":false,"error":"unknown verb 'frobnicate'"})");
}

TEST_F(ConsoleTest, StepRunsFramesAndWaitRunsUnscaledTimeEvenWhenTimeStandsStill) {
  // SetUp has already run frames, so the counts below are relative to this one.
  uint64_t frames = engine.clock().frameCount();
  Value("step 5");
  EXPECT_EQ(engine.clock().frameCount(), frames + 5);
  Value("wait 1");
  EXPECT_EQ(engine.clock().frameCount(), frames + 5 + 60) << "1 s is 60 frames of 1/60 s";

  engine.clock().SetTimeScale(0);
  double gameTime = engine.clock().time();
  // Half a second is 30 frames of 1/60 s. At a time scale of 0 they still run, while game time
  // stays put.
  Value("wait 0.5");
  EXPECT_EQ(engine.clock().frameCount(), frames + 5 + 60 + 30);
  EXPECT_EQ(engine.clock().time(), gameTime) << "a stopped game does not stop the wait";
  EXPECT_EQ(Value("timescale"), 0.0);
  // 0.25 is exact as a float and as a double, so the comparison needs no tolerance.
  engine.clock().SetTimeScale(0.25f);
  EXPECT_EQ(Value("timescale"), 0.25);

  frames = engine.clock().frameCount();
  // A wait of nothing runs no frame at all, not even one to round up.
  Value("wait 0");
  EXPECT_EQ(engine.clock().frameCount(), frames);
}

TEST_F(ConsoleTest, LoadCompletesInALaterFrameAndUnknownScenesAreRefused) {
  Value("load Menu");
  EXPECT_EQ(Value("scene"), (Json{{"name", "Level"}, {"index", 0}})) << "loads are asynchronous";
  Value("step 1");
  // The index is the scene's place in the order of registration: Level was registered first and
  // has 0, Menu has 1.
  EXPECT_EQ(Value("scene"), (Json{{"name", "Menu"}, {"index", 1}}));
  EXPECT_TRUE(Value("exists Title").get<bool>());
  EXPECT_FALSE(Value("exists Player").get<bool>());

  EXPECT_EQ(Fails("load Nowhere"), "scene 'Nowhere' is not in the build list");
  // A refused load must not leave a request behind that a later frame would carry out.
  EXPECT_FALSE(engine.LoadPending());
}

TEST_F(ConsoleTest, ObjectsAreFoundByPathWithIndexedSiblings) {
  EXPECT_TRUE(Value("exists Canvas/HUD/Label").get<bool>());
  EXPECT_TRUE(Value("exists Canvas/HUD/Label#1").get<bool>());
  // Indices start at 0, so two siblings end at #1 and #2 finds nothing.
  EXPECT_FALSE(Value("exists Canvas/HUD/Label#2").get<bool>());
  EXPECT_TRUE(Value("active Canvas/HUD/Label#0").get<bool>());
  EXPECT_FALSE(Value("active Canvas/HUD/Label#1").get<bool>());
  // `children` answers bare names, without the index that a path to the second Label would need.
  EXPECT_EQ(Value("children Canvas/HUD"), (Json{"Label", "Label"}));
  EXPECT_EQ(Value("children Player"), Json::array());
  EXPECT_EQ(Value("components Player"),
            (Json{"Transform", "ConsoleTestVitals", "ConsoleTestQuitter"}));
}

// `#k` counts from 0 upwards only; anything else is part of a literal name.
TEST_F(ConsoleTest, OnlyANonNegativeIndexPicksASibling) {
  // Each of these would reach an existing object if the sign were dropped, the number wrapped
  // around or a negative index were clamped to 0. Read as literal names, they match nothing.
  for (const char* path :
       {"Canvas/HUD/Label#-0", "Canvas/HUD/Label#-1", "Canvas/HUD/Label#-2147483648",
        "Canvas/HUD/Label#+1", "Canvas/HUD/Label#99999999999999999999999", "Canvas#-2147483648"}) {
    EXPECT_FALSE(Value(std::string("exists ") + path).get<bool>()) << path;
  }
}

TEST_F(ConsoleTest, ObjectsListsCarriersInSceneOrderActiveOnlyUnlessAll) {
  // The first of siblings sharing a name goes by the plain name; `Label#0` finds it too.
  EXPECT_EQ(Value("objects ConsoleTestVitals"), (Json{"Player", "Canvas/HUD/Label"}));
  // With `all`, inactive carriers are listed too. The second Label gets its #1, so each answer is
  // a path that leads back to its own object.
  EXPECT_EQ(Value("objects ConsoleTestVitals all"),
            (Json{"Player", "Canvas/HUD/Label", "Canvas/HUD/Label#1", "Hidden"}));
  EXPECT_EQ(Value("objects ConsoleTestQuitter"), (Json{"Player"}));

  // Moves Player out of the scene's lifetime, so it survives the load that removes the rest of
  // Level.
  engine.DontDestroyOnLoad(engine.FindPath("Player"));
  Value("load Menu");
  Value("step 1");
  EXPECT_EQ(Value("objects ConsoleTestVitals"), (Json{"Player"}))
      << "objects kept across loads are listed after the scene's own";
  EXPECT_TRUE(Value("exists Player").get<bool>());
}

TEST_F(ConsoleTest, ActivateWorksLikeTheDesigner) {
  // The component can be found while its object is inactive. The reference is taken first so that
  // the updates before and after activation are counted on the same component.
  Vitals& hidden = *engine.FindPath("Hidden")->GetComponent<Vitals>();
  Value("activate Hidden true");
  EXPECT_TRUE(Value("active Hidden").get<bool>());
  Value("step 2");
  // Exactly 2 also shows that the frame run in SetUp did not update the component while it was
  // inactive.
  EXPECT_EQ(hidden.updates, 2);

  Value("activate Canvas false");
  EXPECT_FALSE(Value("active Canvas/HUD/Label").get<bool>()) << "children follow their parent";
  // The first Label drops out because its ancestor is inactive, though its own switch was not
  // touched. Hidden is listed now because it was activated above.
  EXPECT_EQ(Value("objects ConsoleTestVitals"), (Json{"Player", "Hidden"}));
}

TEST_F(ConsoleTest, GetReadsEveryKindOfFieldAsJson) {
  // The target is the inactive second Label, so the answer has to carry the index to name the
  // right sibling.
  PlayerVitals().target = engine.FindPath("Canvas/HUD/Label#1");
  EXPECT_EQ(Value("get Player ConsoleTestVitals health"), 100);
  // 2.5 has an exact binary form, so float and double compare equal; 0.1 does not and has a test
  // of its own.
  EXPECT_EQ(Value("get Player ConsoleTestVitals speed"), 2.5);
  EXPECT_EQ(Value("get Player ConsoleTestVitals alive"), true);
  EXPECT_EQ(Value("get Player ConsoleTestVitals title"), "Hero");
  EXPECT_EQ(Value("get Player ConsoleTestVitals target"), "Canvas/HUD/Label#1");
  EXPECT_EQ(Value("get Player ConsoleTestVitals scores"), (Json{1, 2}));
  EXPECT_EQ(Value("get Player ConsoleTestVitals spawn"), (Json{1.0, 2.0, 3.0}));
  EXPECT_EQ(Value("get Player ConsoleTestVitals loot"), (Json{{"item", "coin"}, {"count", 1}}));
  // Hidden's component never had a target, and an empty reference reads as null, not as an empty
  // path.
  EXPECT_EQ(Value("get Hidden ConsoleTestVitals target"), nullptr);
}

TEST_F(ConsoleTest, FloatsPrintInTheirShortestFormAndDoublesKeepTheirDigits) {
  // Widened to double, 0.1f is about 0.10000000149. Comparing the raw answer shows that the float
  // is printed with the fewest digits that identify it.
  PlayerVitals().speed = 0.1f;
  EXPECT_EQ(console.Execute("get Player ConsoleTestVitals speed"), R"({"ok":true,"value":0.1})");
  PlayerVitals().precise = 0.1;
  EXPECT_EQ(console.Execute("get Player ConsoleTestVitals precise"), R"({"ok":true,"value":0.1})");
  // One third has no short decimal form, so this passes only if enough digits are printed to read
  // back the identical double.
  PlayerVitals().precise = 1.0 / 3.0;
  EXPECT_EQ(Value("get Player ConsoleTestVitals precise").get<double>(), 1.0 / 3.0);
}

TEST_F(ConsoleTest, SetTakesJsonOrTextAndResolvesReferencesByPath) {
  Vitals& v = PlayerVitals();
  Value("set Player ConsoleTestVitals health 42");
  Value("set Player ConsoleTestVitals speed 0.75");
  Value("set Player ConsoleTestVitals alive false");
  // The quotes keep both words in one argument; they do not become part of the title.
  Value("set Player ConsoleTestVitals title \"Dark Knight\"");
  Value("set Player ConsoleTestVitals scores [3,4,5]");
  // The value contains spaces, so it is quoted to stay a single argument and is then read as JSON.
  // The list above has none and needs no quotes.
  Value("set Player ConsoleTestVitals spawn \"[0, -1, 2.5]\"");
  Value(R"(set Player ConsoleTestVitals loot {"item":"gem","count":3})");
  // A reference is set by path and resolved when the command runs, so the object has to exist by
  // then.
  Value("set Player ConsoleTestVitals target Canvas/HUD");
  EXPECT_EQ(v.health, 42);
  EXPECT_EQ(v.speed, 0.75f);
  EXPECT_FALSE(v.alive);
  EXPECT_EQ(v.title, "Dark Knight");
  EXPECT_EQ(v.scores, (std::vector<int32_t>{3, 4, 5}));
  EXPECT_EQ(v.spawn.y, -1);
  EXPECT_EQ(v.loot.item, "gem");
  EXPECT_EQ(v.loot.count, 3);
  EXPECT_EQ(v.target.Get(), engine.FindPath("Canvas/HUD"));

  // 42 and true are valid JSON of other types, yet a text field keeps the characters as typed.
  Value("set Player ConsoleTestVitals title 42");
  EXPECT_EQ(v.title, "42") << "a text field takes a bare number as its text";
  Value("set Player ConsoleTestVitals title true");
  EXPECT_EQ(v.title, "true");
  // A quoted empty argument still counts as an argument, so this clears the title and is not
  // refused for a missing value.
  Value("set Player ConsoleTestVitals title \"\"");
  EXPECT_EQ(v.title, "");
  Value("set Player ConsoleTestVitals target null");
  EXPECT_EQ(v.target.Get(), nullptr);
}

TEST_F(ConsoleTest, SetRefusesValuesThatDoNotFitAndLeavesTheFieldAlone) {
  Vitals& v = PlayerVitals();
  EXPECT_NE(Fails("set Player ConsoleTestVitals health lots").find("expected an integer"),
            std::string::npos);
  EXPECT_NE(Fails("set Player ConsoleTestVitals health 1.5").find("expected an integer"),
            std::string::npos);
  // 3000000000 is a whole number, but it is above 2147483647, the largest int32_t; it must be
  // refused, not wrapped to a negative value.
  EXPECT_NE(Fails("set Player ConsoleTestVitals health 3000000000").find("out of range"),
            std::string::npos);
  EXPECT_NE(Fails("set Player ConsoleTestVitals target Nowhere/Else").find("Nowhere/Else"),
            std::string::npos);
  EXPECT_NE(Fails("set Player ConsoleTestVitals loot {\"gold\":1}").find("unknown field"),
            std::string::npos);
  // The 7 is valid and only the second element fails. The error names the element by its index,
  // and the whole old list has to come back.
  EXPECT_NE(Fails("set Player ConsoleTestVitals scores [7,\"x\"]").find("scores[1]"),
            std::string::npos);
  // The count is valid and the item is not. Neither may stick, so both members are checked below.
  EXPECT_NE(Fails("set Player ConsoleTestVitals loot {\"count\":5,\"item\":[1]}").find("item"),
            std::string::npos);
  EXPECT_EQ(v.health, 100);
  EXPECT_EQ(v.scores, (std::vector<int32_t>{1, 2})) << "a list cut short is put back";
  EXPECT_EQ(v.loot.item, "coin");
  EXPECT_EQ(v.loot.count, 1);
  // A missing field is compared as a whole message, because here the exact wording is part of the
  // contract.
  EXPECT_EQ(Fails("set Player ConsoleTestVitals mana 5"),
            "ConsoleTestVitals: unknown field 'mana'");
}

TEST_F(ConsoleTest, CallRunsDeclaredOperationsAndAnswersTheirResult) {
  // The answer is the value Heal returns, 100 + 5.
  EXPECT_EQ(Value("call Player ConsoleTestVitals Heal 5"), 105);
  // An operation without a result answers null, so the effect is checked on the component.
  EXPECT_EQ(Value("call Player ConsoleTestVitals Kill"), nullptr);
  EXPECT_FALSE(PlayerVitals().alive);
  Value("call Player ConsoleTestVitals Rename \"Sir Knight\"");
  EXPECT_EQ(PlayerVitals().title, "Sir Knight");
  // Nothing has set a target in this test, so the operation takes its branch for an empty
  // reference.
  EXPECT_EQ(Value("call Player ConsoleTestVitals TargetName"), "nobody");
}

TEST_F(ConsoleTest, RefusedCallsSayWhy) {
  EXPECT_EQ(Fails("call Player ConsoleTestVitals Fly"), "ConsoleTestVitals has no operation 'Fly'");
  // The message must name both the operation and the reason, and is checked in parts so that its
  // other wording may change.
  std::string wrongType = Fails("call Player ConsoleTestVitals Heal much");
  EXPECT_NE(wrongType.find("Heal"), std::string::npos) << wrongType;
  EXPECT_NE(wrongType.find("expected an integer"), std::string::npos) << wrongType;
  std::string wrongCount = Fails("call Player ConsoleTestVitals Heal 1 2");
  EXPECT_NE(wrongCount.find("takes 1 argument"), std::string::npos) << wrongCount;
  // Neither refused call may have run Heal, not even with the first of its two arguments.
  EXPECT_EQ(PlayerVitals().health, 100);
}

TEST_F(ConsoleTest, PositionIsWorldSpaceAndPlaceMovesThere) {
  // HUD and Label have no offset of their own, so the x of 10 comes from Canvas alone.
  EXPECT_EQ(Value("position Canvas/HUD/Label"), (Json{10.0, 0.0, 0.0}));
  Value("place Canvas/HUD/Label 1 2.5 -3");
  EXPECT_EQ(Value("position Canvas/HUD/Label"), (Json{1.0, 2.5, -3.0}));
  // World x 1 under a Canvas at x 10 leaves a local x of 1 - 10 = -9.
  Vector3 local = engine.FindPath("Canvas/HUD/Label")->transform().localPosition();
  EXPECT_EQ(local.x, -9) << "the parent's offset is taken out";
  // The error names the coordinate at fault. 1e39 is finite as a double but above the largest
  // float, about 3.4e38, so it is refused as well.
  EXPECT_NE(Fails("place Player 1 2 nan").find("Z"), std::string::npos);
  EXPECT_NE(Fails("place Player 1e39 0 0").find("X"), std::string::npos);
}

TEST_F(ConsoleTest, PlaceIsReportedByTriggersLikeAnyMove) {
  GameObject* zone = engine.CreateObject("Zone");
  // Far from Player, which stands at the origin, so that nothing overlaps until `place` moves it.
  zone->transform().SetPosition({50, 0, 0});
  zone->AddComponent<BoxCollider>()->isTrigger = true;
  auto* counter = zone->AddComponent<TriggerCounter>();
  engine.FindPath("Player")->AddComponent<SphereCollider>();
  // Frames before the move show that the count stays at 0 by itself; the single entry counted
  // later must come from `place`.
  Value("step 3");
  EXPECT_EQ(counter->enters, 0);
  Value("place Player 50 0.2 0");
  // Three frames with Player resting inside the zone still count as one entry, since entering is
  // reported once and not per frame.
  Value("step 3");
  EXPECT_EQ(counter->enters, 1);
}

TEST_F(ConsoleTest, StaticFieldsReadAndWriteByTypeName) {
  EXPECT_EQ(Value("static ConsoleTestStatics levelToLoad"), 0);
  // Checked on the C++ variable as well, to show that the command writes the real static field and
  // not a copy.
  Value("static-set ConsoleTestStatics levelToLoad 7");
  EXPECT_EQ(TestStatics::levelToLoad, 7);
  EXPECT_EQ(Value("static ConsoleTestStatics hero"), nullptr);
  // A static reference is set by path, like a reference field of a component, and reads back as a
  // path.
  Value("static-set ConsoleTestStatics hero Player");
  EXPECT_EQ(Value("static ConsoleTestStatics hero"), "Player");
  // The load destroys Player while the static field lives on, so the reference must read as null
  // afterwards and not lead to a dead object.
  Value("load Menu");
  Value("step 1");
  EXPECT_EQ(Value("static ConsoleTestStatics hero"), nullptr) << "the hero died with its scene";

  EXPECT_EQ(Fails("static Nobody field"), "unknown static type 'Nobody'");
  EXPECT_EQ(Fails("static ConsoleTestStatics nothing"),
            "ConsoleTestStatics has no static field 'nothing'");
  EXPECT_NE(Fails("static-set ConsoleTestStatics levelToLoad seven").find("expected an integer"),
            std::string::npos);
}

TEST_F(ConsoleTest, KeysAndAxesFeedInput) {
  // The key counts as down at once, without a frame in between; GetKeyDown then holds until the
  // next step, while GetKey holds until the key goes up.
  Value("key down Space");
  EXPECT_TRUE(engine.input().GetKey("Space"));
  EXPECT_TRUE(engine.input().GetKeyDown("Space"));
  Value("step 1");
  EXPECT_TRUE(engine.input().GetKey("Space"));
  EXPECT_FALSE(engine.input().GetKeyDown("Space")) << "the edge lasts one frame";
  Value("key up Space");
  EXPECT_FALSE(engine.input().GetKey("Space"));
  EXPECT_TRUE(engine.input().GetKeyUp("Space"));

  Value("axis Horizontal -0.5");
  EXPECT_EQ(engine.input().GetAxis("Horizontal"), -0.5f);
  // A name with a space has to be quoted to arrive as one argument.
  Value("axis \"Mouse X\" 3");
  EXPECT_EQ(engine.input().GetAxis("Mouse X"), 3.0f);
  EXPECT_EQ(Fails("key sideways Space"), "usage: key down NAME | key up NAME");
}

TEST_F(ConsoleTest, PrefsAreTypedAndNeverWrittenKeysReadNull) {
  // A key that was never written answers null, which a caller can tell apart from a stored 0 or an
  // empty text.
  EXPECT_EQ(Value("pref get coins int"), nullptr);
  Value("pref set coins int 250");
  EXPECT_EQ(Value("pref get coins int"), 250);
  // Read through the store itself, to show that the console writes where the game reads.
  EXPECT_EQ(store.GetInt("coins", 0), 250);
  Value("pref set vol float 0.3");
  // Compared as raw text, so a stored float must print as 0.3 and not with the extra digits of its
  // double form.
  EXPECT_EQ(console.Execute("pref get vol float"), R"({"ok":true,"value":0.3})");
  Value("pref set playerName text \"Ada L\"");
  EXPECT_EQ(Value("pref get playerName text"), "Ada L");
  // An empty text is a value: it reads back as an empty string, not as the null of a missing key.
  Value("pref set empty text \"\"");
  EXPECT_EQ(Value("pref get empty text"), "");

  EXPECT_EQ(Fails("pref get coins text"), "key 'coins' holds an int, not a text");
  // One above the largest int32_t, 2147483647.
  EXPECT_NE(Fails("pref set coins int 2147483648").find("between"), std::string::npos);
  EXPECT_NE(Fails("pref set coins int 1.5").find("whole number"), std::string::npos);
  EXPECT_NE(Fails("pref set vol float inf").find("finite"), std::string::npos);
  EXPECT_EQ(store.GetInt("coins", 0), 250) << "a refused write leaves the stored value";
}

TEST_F(ConsoleTest, LogGivesTheLinesSinceTheLastLog) {
  Log::Info("first");
  Log::Warning("second");
  // The list holds exactly these two lines, oldest first, because SetUp drained the log. Reading
  // it also empties it, so the next `log` answers an empty list.
  EXPECT_EQ(Value("log"), (Json{{{"level", "info"}, {"text", "first"}},
                                {{"level", "warning"}, {"text", "second"}}}));
  EXPECT_EQ(Value("log"), Json::array());
}

TEST_F(ConsoleTest, DebugSwitchesTheDesignersOverlays) {
  for (const char* overlay : {"navmesh", "colliders"}) {
    EXPECT_EQ(Value(std::string("debug ") + overlay + " on"), nullptr);
    // Asks the engine's own DebugDraw, since the command answers null either way.
    EXPECT_TRUE(DebugDraw::Of(engine).Enabled(overlay));
    EXPECT_EQ(Value(std::string("debug ") + overlay + " off"), nullptr);
    EXPECT_FALSE(DebugDraw::Of(engine).Enabled(overlay));
  }
  EXPECT_EQ(Fails("debug navmesh maybe"), "debug navmesh takes on or off, got 'maybe'");
  EXPECT_EQ(Fails("debug walls on"), "no debug overlay 'walls': navmesh or colliders");
  EXPECT_EQ(Fails("debug navmesh"), "usage: debug navmesh|colliders on|off");
}

TEST_F(ConsoleTest, QuitEndsTheSession) {
  EXPECT_FALSE(console.finished());
  EXPECT_EQ(Value("quit"), nullptr);
  EXPECT_TRUE(console.finished());
}

TEST_F(ConsoleTest, AGameThatQuitsStopsTheFramesAndEndsTheSession) {
  // Arms Quitter to end the game in the third frame from now.
  engine.FindPath("Player")->GetComponent<Quitter>()->framesLeft = 3;
  uint64_t frames = engine.clock().frameCount();
  // Ten seconds would be 600 frames. The wait has to stop when the game quits, so only 3 of them
  // run, yet the command itself still succeeds.
  Value("wait 10");
  EXPECT_EQ(engine.clock().frameCount(), frames + 3);
  EXPECT_TRUE(console.finished());
}

// A command and the error it must give: the whole message in the table of bad commands, only its
// last part in the UTF-8 test.
struct BadCommand {
  const char* line;
  const char* error;
};

// Every bad command is refused with its reason; none of them changes the game.
TEST_F(ConsoleTest, BadCommandsAreRefusedWithAReason) {
  // The cases cover missing and extra arguments, numbers out of range or malformed, unknown names
  // and broken quoting. Verbs are case sensitive, so `Scene` is unknown. Columns count from 1: in
  // `get "Player"x` the opening quote is at column 5 and the stray x at 13.
  const BadCommand cases[] = {
      {"", "empty command"},
      {"   ", "empty command"},
      {"jump", "unknown verb 'jump'"},
      {"Scene", "unknown verb 'Scene'"},
      {"scene now", "usage: scene"},
      {"step", "usage: step N"},
      {"step 1 2", "usage: step N"},
      {"step -1", "the frame count must be between 0 and 2147483647, got '-1'"},
      {"step 2.5", "the frame count must be a whole number, got '2.5'"},
      {"step ten", "the frame count must be a whole number, got 'ten'"},
      {"step 99999999999", "the frame count must be between 0 and 2147483647, got '99999999999'"},
      {"wait", "usage: wait SECONDS"},
      {"wait -1", "the wait must be between 0 and 1e9 seconds, got '-1'"},
      {"wait 2e9", "the wait must be between 0 and 1e9 seconds, got '2e9'"},
      {"wait soon", "the wait must be a finite number, got 'soon'"},
      {"wait nan", "the wait must be a finite number, got 'nan'"},
      {"wait inf", "the wait must be a finite number, got 'inf'"},
      {"exists", "usage: exists PATH"},
      {"active Nobody", "no object at path 'Nobody'"},
      {"active Canvas/Nobody", "no object at path 'Canvas/Nobody'"},
      {"objects", "usage: objects COMPONENT [all]"},
      {"objects NoSuchThing", "unknown component 'NoSuchThing'"},
      {"objects ConsoleTestVitals everything", "usage: objects COMPONENT [all]"},
      {"activate Player", "usage: activate PATH BOOL"},
      {"activate Player yes", "the activity must be true or false, got 'yes'"},
      {"activate Nobody true", "no object at path 'Nobody'"},
      {"components Nobody", "no object at path 'Nobody'"},
      {"children Nobody", "no object at path 'Nobody'"},
      {"get Player ConsoleTestVitals", "usage: get PATH COMPONENT FIELD"},
      {"get Nobody ConsoleTestVitals health", "no object at path 'Nobody'"},
      {"get Player NoSuchThing health", "unknown component 'NoSuchThing'"},
      {"get Player Transform health", "Transform has no field 'health'"},
      {"get Canvas ConsoleTestVitals health", "object 'Canvas' has no ConsoleTestVitals"},
      {"get Player ConsoleTestVitals mana", "ConsoleTestVitals has no field 'mana'"},
      {"set Player ConsoleTestVitals health", "usage: set PATH COMPONENT FIELD VALUE"},
      {"set Player ConsoleTestVitals health 1 2", "usage: set PATH COMPONENT FIELD VALUE"},
      {"call Player ConsoleTestVitals", "usage: call PATH COMPONENT OPERATION [ARG...]"},
      {"call Nobody ConsoleTestVitals Kill", "no object at path 'Nobody'"},
      {"position Nobody", "no object at path 'Nobody'"},
      {"place Player 1 2", "usage: place PATH X Y Z"},
      {"place Player 1 two 3", "Y must be a finite number, got 'two'"},
      {"static ConsoleTestStatics", "usage: static TYPE FIELD"},
      {"static-set ConsoleTestStatics levelToLoad", "usage: static-set TYPE FIELD VALUE"},
      {"key down", "usage: key down NAME | key up NAME"},
      {"axis Horizontal", "usage: axis NAME VALUE"},
      {"axis Horizontal left", "the axis value must be a finite number, got 'left'"},
      {"pref get coins", "usage: pref get KEY TYPE | pref set KEY TYPE VALUE"},
      {"pref set coins int", "usage: pref get KEY TYPE | pref set KEY TYPE VALUE"},
      {"pref get coins int 5", "usage: pref get KEY TYPE | pref set KEY TYPE VALUE"},
      {"pref put coins int 5", "usage: pref get KEY TYPE | pref set KEY TYPE VALUE"},
      {"pref get coins bool", "the type must be int, float or text, got 'bool'"},
      {"log now", "usage: log"},
      {"timescale 2", "usage: timescale"},
      {"load", "usage: load NAME"},
      {"quit now", "usage: quit"},
      {"text", "usage: text PATH"},
      {"click", "usage: click PATH"},
      {"toggle Player", "usage: toggle PATH BOOL"},
      {"slider Player", "usage: slider PATH VALUE"},
      {"type Player", "usage: type PATH TEXT"},
      {"get \"Player ConsoleTestVitals health", "unterminated quote starting at column 5"},
      {"get \"Player\"x ConsoleTestVitals health",
       "a closing quote must be followed by a space (column 13)"},
  };
  // Taken before the loop, so that a bad `step` or `wait` that ran even one frame would show up
  // after it.
  uint64_t frames = engine.clock().frameCount();
  for (const BadCommand& c : cases) {
    std::string answer = console.Execute(c.line);
    // Answers are read line by line, so a line break inside an error would split one answer into
    // two.
    EXPECT_EQ(answer.find('\n'), std::string::npos) << c.line;
    // With the last argument false the parser returns a discarded value instead of throwing, so a
    // malformed answer fails with its command in the message.
    Json parsed = Json::parse(answer, nullptr, false);
    ASSERT_FALSE(parsed.is_discarded()) << c.line << " -> " << answer;
    EXPECT_EQ(parsed, (Json{{"ok", false}, {"error", c.error}})) << "command: " << c.line;
  }
  // Checked after the whole table, so a single command that ran frames, changed health or ended
  // the session is enough to fail.
  EXPECT_EQ(engine.clock().frameCount(), frames);
  EXPECT_EQ(PlayerVitals().health, 100);
  EXPECT_FALSE(console.finished());
  EXPECT_EQ(Value("scene"), (Json{{"name", "Level"}, {"index", 0}})) << "the run goes on";
}

// Bytes that are not UTF-8 are refused with the reason before they reach a field or the store.
TEST_F(ConsoleTest, ACommandThatIsNotUtf8IsRefusedWithTheReason) {
  // Columns count bytes from 1 and point at the first byte of the bad sequence. In the second case
  // 0xC3 opens a two-byte character, but a quote follows it, so the error is at 0xC3 itself,
  // column 39.
  const BadCommand cases[] = {
      {"set Player ConsoleTestVitals health \xff", "byte 0xFF at column 37"},
      {"set Player ConsoleTestVitals title \"Zo\xc3\"", "byte 0xC3 at column 39"},
      {"pref set playerName text \xc0\xaf", "byte 0xC0 at column 26"},  // overlong '/'
      {"type Player \xed\xa0\x80", "byte 0xED at column 13"},           // a surrogate
      {"exists Pl\xf4\x90\x80\x80yer", "byte 0xF4 at column 10"},       // beyond U+10FFFF
  };
  for (const BadCommand& c : cases) {
    const std::string answer = console.Execute(c.line);
    Json parsed = Json::parse(answer, nullptr, false);
    ASSERT_FALSE(parsed.is_discarded()) << answer;
    EXPECT_EQ(parsed, (Json{{"ok", false},
                            {"error", std::string("the command is not valid UTF-8: ") + c.error}}))
        << answer;
  }
  EXPECT_EQ(PlayerVitals().title, "Hero");
  // The refused `pref set` must not have created the key, not even with an empty or shortened
  // text.
  EXPECT_FALSE(store.HasKey("playerName"));
  // The same title with its second byte present is valid UTF-8 and reaches the field unchanged.
  Value("set Player ConsoleTestVitals title \"Zo\xc3\xab\"");
  EXPECT_EQ(PlayerVitals().title, "Zo\xc3\xab");
}

// Nesting without end is refused before anything recurses into it, and no error quotes more
// than the start of a value.
TEST_F(ConsoleTest, DeeplyNestedOrHugeValuesGiveShortErrors) {
  // 30000 levels are far beyond the limit of 512. The unclosed form is no valid JSON at all, yet
  // both must give the depth error, which shows that depth is checked first.
  const std::string open(30000, '[');
  const std::string closed = open + std::string(30000, ']');
  for (const std::string& value : {open, closed}) {
    const std::string error = Fails("set Player ConsoleTestVitals scores " + value);
    EXPECT_NE(error.find("nest deeper than 512 levels"), std::string::npos) << error.substr(0, 200);
    // The input is tens of thousands of characters long, so this bound fails if the error quotes
    // it in full.
    EXPECT_LT(error.size(), 200u) << error.substr(0, 200);
  }
  std::string wide = "[7";
  // A flat list of 5001 sevens is valid and only one level deep, so it passes the depth check and
  // is refused for its type. The error may quote just its beginning.
  for (int i = 0; i < 5000; ++i) wide += ",7";
  const std::string error = Fails("set Player ConsoleTestVitals title " + wide + "]");
  EXPECT_NE(error.find("expected a text, got [7,7,7"), std::string::npos) << error;
  EXPECT_LT(error.size(), 200u);
  // The same limit applies to a plain word that fails as a number.
  const std::string word = Fails("step " + std::string(5000, 'x'));
  EXPECT_LT(word.size(), 200u);
  EXPECT_EQ(PlayerVitals().scores, (std::vector<int32_t>{1, 2}));
}

TEST_F(ConsoleTest, NamesWithBadBytesStillGiveValidJson) {
  // Set from C++, past the UTF-8 check on commands, because names can hold any bytes. The literal
  // is split since `a` is a hex digit and would otherwise be read as part of the \xff escape.
  engine.FindPath("Player")->name =
      "Pl\xff"
      "ayer";
  std::string answer = console.Execute("objects ConsoleTestQuitter");
  // Only the validity of the JSON is checked here; what stands in for the bad byte is left open.
  Json parsed = Json::parse(answer, nullptr, false);
  ASSERT_FALSE(parsed.is_discarded()) << answer;
  EXPECT_TRUE(parsed["ok"].get<bool>());
}

}  // namespace
}  // namespace gw
