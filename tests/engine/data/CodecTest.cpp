/*
 * Tests the codec that moves component fields to and from JSON and calls operations by name, all
 * through one Describe function per type. A gadget component declares fields of many kinds and a
 * few operations; the fixture places gadgets in a small object tree and wraps reading and writing
 * a field. Values go in through a read context, which decides how references are resolved, at once
 * by path, later, or by id, and come out through a write context. Later tests build on the same
 * calls for copying, static records, messages to an object and event lists.
 */
#include "engine/data/Codec.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/Describer.h"
#include "engine/data/EventList.h"
#include "tests/engine/core/EngineFixture.h"

namespace gw {
namespace {

// The values leave a gap, and JSON carries the number, not the name: 3 reads as Gear::High, while
// the text "High" is refused.
enum class Gear { Low = 0, High = 3 };

// A plain struct can be a field once it has a Describe. Keys missing from the JSON leave their
// members alone: after min is set to -1, reading a row with only max 2 keeps min at -1.
struct Span {
  float min = 0;
  float max = 1;
  void Describe(Describer& d) {
    d.Field("min", min);
    d.Field("max", max);
  }
};

// Nests a list, a row and a reference inside list elements, so that errors must name a deep place
// such as waves[0].counts[1] and deferred references must be filled in inside a vector.
struct Wave {
  std::string name;
  std::vector<int> counts;
  Span span;
  Ref<GameObject> gate;
  void Describe(Describer& d) {
    d.Field("name", name);
    d.Field("counts", counts);
    d.Field("span", span);
    d.Field("gate", gate);
  }
};

// Carries a field for each kind of value the tests read or write. The order in Describe is the
// order ListFields and ListOperations report, and a test below relies on the positions and on the
// total of 20, so a field added or moved here means changing that test.
class CodecGadget : public Component {
  GW_COMPONENT(CodecGadget)

 public:
  bool on = false;
  int8_t small = 0;
  int count = 0;
  uint16_t port = 0;
  float speed = 1;
  std::string text = "idle";
  Gear gear = Gear::Low;
  Vector2 uv;
  Vector3 offset;
  Quaternion turn;
  Color tint;
  Ref<GameObject> target;
  // A reference to a component is given as the path of its object; the codec then looks for a
  // component of this type there and refuses the value if the object has none.
  Ref<CodecGadget> peer;
  Ref<Transform> pivot;
  std::vector<int> numbers;
  std::vector<Wave> waves;
  Span span;
  EventList onFire;
  std::optional<int> limit;
  std::optional<Ref<GameObject>> fallback;
  std::vector<std::string> heard;  // not declared: run-time state

  void Add(int n) { heard.push_back("int " + std::to_string(n)); }
  void Add(std::string s) { heard.push_back("text " + s); }
  int Sum(int a, int b) { return a + b; }
  std::string Label() const { return text; }
  void Fire() { heard.push_back("fire"); }
  void Aim(Ref<GameObject> at) { target = at; }

  void Describe(Describer& d) override {
    d.Field("on", on);
    d.Field("small", small);
    d.Field("count", count);
    d.Field("port", port);
    d.Field("speed", speed);
    d.Field("text", text);
    d.Field("gear", gear);
    d.Field("uv", uv);
    d.Field("offset", offset);
    d.Field("turn", turn);
    d.Field("tint", tint);
    d.Field("target", target);
    d.Field("peer", peer);
    d.Field("pivot", pivot);
    d.Field("numbers", numbers);
    d.Field("waves", waves);
    d.Field("span", span);
    d.Field("onFire", onFire);
    d.Field("limit", limit);
    d.Field("fallback", fallback);
    // The address of an overloaded method is ambiguous, so each cast picks one. Both go under the
    // same name, and a call takes the overload that accepts its arguments: 5 reaches the integer
    // one, "five" the text one.
    d.Operation("Add", static_cast<void (CodecGadget::*)(int)>(&CodecGadget::Add));
    d.Operation("Add", static_cast<void (CodecGadget::*)(std::string)>(&CodecGadget::Add));
    d.Operation("Sum", &CodecGadget::Sum);
    d.Operation("Label", &CodecGadget::Label);
    d.Operation("Fire", &CodecGadget::Fire);
    d.Operation("Aim", &CodecGadget::Aim);
  }
};

// Declares no operations, so a message sent to its object has to pass it by.
class Bystander : public Component {
  GW_COMPONENT(Bystander)
};

class CodecTest : public ::testing::Test, public test::EngineFixture {
 protected:
  // Builds A with a gadget, A/B with a second one, and Plain with none. The bare object serves
  // both as a target that lacks the component and as a place to add a fresh gadget.
  CodecTest() {
    a = engine.CreateObject("A");
    gadget = a->AddComponent<CodecGadget>();
    b = engine.CreateObject("B", a);
    b->AddComponent<CodecGadget>();
    plain = engine.CreateObject("Plain");
    // The context finds objects by path through this function, so the contexts made inside tests,
    // which leave it unset, serve values that need no path look-up.
    ctx.findPath = [this](const std::string& path) { return engine.FindPath(path); };
  }

  // Returns nothing on success, otherwise the error text. The scope supplies the type name that
  // error locations start with, so it has to stay alive during the SetField call.
  Error Set(std::string_view field, const Json& value) {
    ReadContext::Scope scope(ctx, "CodecGadget");
    return SetField(*gadget, field, value, ctx);
  }
  // The marker text keeps an unknown field apart from one whose value is null, as an absent
  // reference or an empty optional is.
  Json Get(std::string_view field) {
    auto value = GetField(*gadget, field, WriteContext{});
    return value ? *value : Json("<no such field>");
  }

  GameObject* a;
  GameObject* b;
  GameObject* plain;
  CodecGadget* gadget;
  ReadContext ctx;
};

TEST_F(CodecTest, ReadsAndWritesEachKindOfFieldByName) {
  struct Case {
    const char* field;
    Json value;
    Json written;
  };
  // The rows run in order on one gadget and some build on earlier ones: the span row that gives
  // only max expects the min of -1 set just before. What is written may differ from what was read:
  // 3.0 comes back as the integer 3, and a colour of three numbers gains an alpha of 1.
  const std::vector<Case> cases = {
      {"on", true, true},
      {"small", -128, -128},
      {"count", 7, 7},
      {"count", 3.0, 3},
      {"port", 65535, 65535},
      {"speed", 2.5, 2.5},
      {"text", "hi", "hi"},
      {"gear", 3, 3},
      {"uv", {1, 2}, {1.0, 2.0}},
      {"offset", {1, 2, 3}, {1.0, 2.0, 3.0}},
      {"tint", {1, 0, 0}, {1.0, 0.0, 0.0, 1.0}},
      {"tint", {0, 0, 0, 0.5}, {0.0, 0.0, 0.0, 0.5}},
      {"numbers", {1, 2, 3}, {1, 2, 3}},
      {"numbers", Json::array(), Json::array()},
      {"span", {{"min", -1}, {"max", 5}}, {{"min", -1.0}, {"max", 5.0}}},
      {"span", {{"max", 2}}, {{"min", -1.0}, {"max", 2.0}}},
      {"waves", Json::array({{{"name", "first"}, {"counts", {4, 5}}, {"gate", "A/B"}}}),
       Json::array({{{"name", "first"},
                     {"counts", {4, 5}},
                     {"span", {{"min", 0.0}, {"max", 1.0}}},
                     {"gate", "A/B"}}})},
      {"target", "A/B", "A/B"},
      {"target", nullptr, nullptr},
      {"peer", "A", "A"},
      {"pivot", "A/B", "A/B"},
      {"limit", 4, 4},
      {"limit", nullptr, nullptr},
      {"fallback", "A", "A"},
      {"fallback", nullptr, nullptr},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Set(c.field, c.value), std::nullopt) << c.field << " = " << c.value;
    EXPECT_EQ(Get(c.field), c.written) << c.field << " = " << c.value;
  }
  EXPECT_EQ(gadget->gear, Gear::High);
  EXPECT_EQ(gadget->pivot.Get(), &b->transform());

  // Checked apart from the table because a turn goes in as Euler degrees, is kept as a quaternion
  // and is converted back, so it is compared within a tolerance and not exactly.
  ASSERT_EQ(Set("turn", {0, 90, 0}), std::nullopt);
  EXPECT_LT(Quaternion::Angle(gadget->turn, Quaternion::Euler(0, 90, 0)), 0.1f);  // degrees
  Json turn = Get("turn");
  ASSERT_TRUE(turn.is_array());
  EXPECT_NEAR(turn[1].get<float>(), 90, 1e-3);
}

TEST_F(CodecTest, RefusesValuesThatDoNotFitNamingWhereTheyAre) {
  struct Case {
    const char* field;
    Json value;
    const char* expected;
  };
  // Each row gives the start or the whole of a message, location included. The bounds are those of
  // the field's own type: 128 is one past the largest int8_t, and -1 does not fit an unsigned
  // port.
  const std::vector<Case> cases = {
      {"on", 1, "CodecGadget.on: expected a bool, got 1"},
      {"small", 128, "CodecGadget.small: integer out of range: 128"},
      {"port", -1, "CodecGadget.port: integer out of range: -1"},
      {"count", 1.5, "CodecGadget.count: expected an integer, got 1.5"},
      {"count", "3", "CodecGadget.count: expected an integer, got \"3\""},
      {"count", 1e20, "CodecGadget.count: expected an integer"},
      {"speed", "fast", "CodecGadget.speed: expected a number"},
      {"text", 5, "CodecGadget.text: expected a text, got 5"},
      {"gear", "High", "CodecGadget.gear: expected an integer"},
      {"uv", {1}, "CodecGadget.uv: expected [x, y]"},
      {"offset", {1, "2", 3}, "CodecGadget.offset: expected [x, y, z]"},
      {"turn", {0, 90}, "CodecGadget.turn: expected Euler degrees [pitch, yaw, roll]"},
      {"tint", {1, 1}, "CodecGadget.tint: expected [r, g, b, a]"},
      {"numbers", {1, "x"}, "CodecGadget.numbers[1]: expected an integer"},
      {"numbers", 3, "CodecGadget.numbers: expected a list"},
      {"waves", Json::array({{{"counts", {1, true}}}}),
       "CodecGadget.waves[0].counts[1]: expected an integer"},
      {"span", {{"mid", 1}}, "CodecGadget.span.mid: unknown field"},
      {"span", {1}, "CodecGadget.span: expected an object"},
      {"nope", 1, "CodecGadget: unknown field 'nope'"},
      {"target", 5, "CodecGadget.target: expected an object path or null, got 5"},
      {"target", "A/Nobody", "CodecGadget.target: no object at path 'A/Nobody'"},
      {"peer", "Plain", "CodecGadget.peer: object 'Plain' has no component CodecGadget"},
  };
  for (const Case& c : cases) {
    Error error = Set(c.field, c.value);
    ASSERT_TRUE(error.has_value()) << c.field << " = " << c.value;
    // A search rather than an equality, as several rows leave out the tail of the message that
    // quotes the value.
    EXPECT_NE(error->find(c.expected), std::string::npos) << *error;
  }
  // The three bad counts, 1.5, "3" and 1e20, must all have left the initial 0. Nothing is promised
  // here for lists or rows refused halfway.
  EXPECT_EQ(gadget->count, 0) << "a refused scalar leaves the field as it was";
}

TEST_F(CodecTest, LenientTextTakesBareNumbersAndBools) {
  ctx.lenientText = true;
  ASSERT_EQ(Set("text", 5), std::nullopt);
  EXPECT_EQ(gadget->text, "5");
  ASSERT_EQ(Set("text", true), std::nullopt);
  EXPECT_EQ(gadget->text, "true");
  // Leniency covers single values only; a list is still no text.
  EXPECT_NE(Set("text", Json::array()), std::nullopt);
}

TEST_F(CodecTest, ReferencesWriteThePathAndReadAsAbsentOnceTheTargetIsGone) {
  GameObject* twin = engine.CreateObject("B", a);  // A/B#1
  // The suffix picks among siblings of the same name, counting from 0, so #1 is the second B while
  // the bare A/B still leads to the first.
  ASSERT_EQ(Set("target", "A/B#1"), std::nullopt);
  EXPECT_EQ(gadget->target.Get(), twin);
  EXPECT_EQ(Get("target"), "A/B#1");
  ASSERT_EQ(Set("peer", "A/B"), std::nullopt);
  EXPECT_EQ(gadget->peer.Get(), b->GetComponent<CodecGadget>());
  EXPECT_EQ(Get("peer"), "A/B") << "a component reference is written as its object's path";
  engine.Destroy(twin);
  Frames(1);
  EXPECT_EQ(gadget->target.Get(), nullptr);
  // The path is not remembered: once the target is destroyed the reference is written as null.
  EXPECT_EQ(Get("target"), nullptr);
}

TEST_F(CodecTest, DeferredReferencesResolveLaterAndReportWhereTheyWereRead) {
  // While deferring, a path is noted and not looked up, so reading succeeds even for objects that
  // do not exist yet, or never will.
  ctx.deferring = true;
  ASSERT_EQ(Set("target", "Later"), std::nullopt);
  ASSERT_EQ(Set("fallback", "Later"), std::nullopt);
  ASSERT_EQ(Set("waves", Json::array({{{"gate", "Later"}}, {{"gate", "Never"}}})), std::nullopt);
  EXPECT_EQ(gadget->target.Get(), nullptr) << "nothing resolved yet";
  GameObject* later = engine.CreateObject("Later");
  // The scope opened by Set has ended by now, so the location in the error must have been kept
  // with the deferred reference. One failure does not stop the others from resolving.
  std::vector<std::string> errors = ctx.RunDeferred();
  EXPECT_EQ(errors,
            (std::vector<std::string>{"CodecGadget.waves[1].gate: no object at path 'Never'"}));
  EXPECT_EQ(gadget->target.Get(), later);
  ASSERT_TRUE(gadget->fallback.has_value());
  EXPECT_EQ(gadget->fallback->Get(), later) << "an optional reference is filled in where it lives";
  ASSERT_EQ(gadget->waves.size(), 2u);
  EXPECT_EQ(gadget->waves[0].gate.Get(), later);
}

TEST_F(CodecTest, IdReferencesRemapThroughTheMapAndKeepTheRest) {
  ReadContext ids;
  ids.refStyle = RefStyle::Id;
  WriteContext idWrite{RefStyle::Id};
  gadget->target = b;
  gadget->peer = gadget;
  Json target = *GetField(*gadget, "target", idWrite);
  Json peer = *GetField(*gadget, "peer", idWrite);
  ASSERT_TRUE(target.contains("$ref"));

  auto* other = plain->AddComponent<CodecGadget>();
  // Maps the id of the original gadget to the new one, as a copy needs it: the peer that pointed
  // at the original itself then points at the copy, while b, which has no entry, stays the target.
  ids.idMap[ReadContext::Key(gadget->Id())] = other;
  ASSERT_EQ(SetField(*other, "peer", peer, ids), std::nullopt);
  ASSERT_EQ(SetField(*other, "target", target, ids), std::nullopt);
  EXPECT_EQ(other->peer.Get(), other) << "mapped";
  EXPECT_EQ(other->target.Get(), b) << "not in the map: the original target";
  EXPECT_NE(SetField(*other, "target", "A", ids), std::nullopt) << "a path is no id";
}

TEST_F(CodecTest, CopyFieldsCopiesEveryDeclaredFieldAndNothingElse) {
  gadget->count = 9;
  gadget->numbers = {4, 5};
  gadget->span = {2, 3};
  gadget->target = plain;
  // Describe does not mention heard, so the copy must not carry it over.
  gadget->heard = {"secret"};
  auto* other = plain->AddComponent<CodecGadget>();
  ReadContext copy;
  // With ids the reference to Plain needs no path look-up, and as the id map is empty it keeps its
  // original target.
  copy.refStyle = RefStyle::Id;
  ASSERT_EQ(CopyFields(*gadget, *other, copy), std::nullopt);
  EXPECT_EQ(other->count, 9);
  EXPECT_EQ(other->numbers, (std::vector<int>{4, 5}));
  EXPECT_FLOAT_EQ(other->span.max, 3);
  EXPECT_EQ(other->target.Get(), plain);
  EXPECT_TRUE(other->heard.empty());
}

TEST_F(CodecTest, ListsDeclaredFieldsAndOperationsInOrder) {
  auto fields = ListFields(*gadget);
  ASSERT_EQ(fields.size(), 20u);
  EXPECT_EQ(fields[0], (std::pair<std::string, std::string>{"on", "bool"}));
  EXPECT_EQ(fields[2], (std::pair<std::string, std::string>{"count", "integer"}));
  EXPECT_EQ(fields[6], (std::pair<std::string, std::string>{"gear", "enumeration value"}));
  EXPECT_EQ(fields[11], (std::pair<std::string, std::string>{"target", "reference"}));
  EXPECT_EQ(fields[15], (std::pair<std::string, std::string>{"waves", "list"}));
  EXPECT_EQ(fields[16], (std::pair<std::string, std::string>{"span", "row"}));
  EXPECT_EQ(fields[17], (std::pair<std::string, std::string>{"onFire", "event list"}));
  // Overloads are listed once for each declaration, hence Add twice.
  EXPECT_EQ(ListOperations(*gadget),
            (std::vector<std::string>{"Add", "Add", "Sum", "Label", "Fire", "Aim"}));
  EXPECT_EQ(GetField(*gadget, "nope", WriteContext{}), std::nullopt);
}

TEST_F(CodecTest, CallsOperationsByNameChoosingTheOverloadThatTakesTheArguments) {
  std::string error;
  EXPECT_EQ(CallOperation(*gadget, "Sum", {2, 3}, &error), Json(5));
  EXPECT_EQ(CallOperation(*gadget, "Label", {}), Json("idle")) << "const operations too";
  // An operation without a result gives a JSON null, which is a value; a refused call gives no
  // value at all. The refusals below depend on that difference.
  EXPECT_EQ(CallOperation(*gadget, "Fire", {}), Json(nullptr)) << "no result reads null";
  EXPECT_EQ(CallOperation(*gadget, "Add", {5}), Json(nullptr));
  EXPECT_EQ(CallOperation(*gadget, "Add", {"five"}), Json(nullptr));
  EXPECT_EQ(gadget->heard, (std::vector<std::string>{"fire", "int 5", "text five"}));
  EXPECT_EQ(CallOperation(*gadget, "Aim", {"A/B"}), Json(nullptr));
  EXPECT_EQ(gadget->target.Get(), b) << "a reference argument is a path";

  struct Refused {
    const char* operation;
    std::vector<Json> args;
    const char* expected;
  };
  // A call may fail on the number of arguments, on their types, on a path or on the name. When no
  // overload of Add takes a list, the message is the one from the text overload, the last
  // declared.
  const std::vector<Refused> refused = {
      {"Sum", {1}, "operation Sum takes 2 argument(s), got 1"},
      {"Sum", {1, "x"}, "expected an integer"},
      {"Add", {}, "operation Add takes 1 argument(s), got 0"},
      {"Add", {Json::array()}, "expected a text"},
      {"Aim", {"Nowhere"}, "no object at path 'Nowhere'"},
      {"Explode", {}, "no such operation"},
  };
  for (const Refused& r : refused) {
    // Emptied for each row so that a message left from the row before cannot satisfy the search.
    error.clear();
    EXPECT_EQ(CallOperation(*gadget, r.operation, r.args, &error), std::nullopt) << r.operation;
    EXPECT_NE(error.find(r.expected), std::string::npos) << r.operation << ": " << error;
  }
  // The three entries come from the accepted Fire and the two Adds above.
  EXPECT_EQ(gadget->heard.size(), 3u) << "a refused call runs nothing";
}

// The test below expects a first Bump by 2 to return 2, so nothing else may change this counter
// before it runs.
int gStaticCalls = 0;
int gStaticLevel = 0;
int Bump(int by) {
  return gStaticCalls += by;
}

TEST_F(CodecTest, StaticRecordsAreReadWrittenAndCalledThroughTheirDescribeFunction) {
  // A record without an object: a function plays the part of the Describe method, and the same
  // calls to set, get and invoke accept it. The names it declares are checked just as strictly, as
  // the misspelt level shows.
  std::function<void(Describer&)> record = [](Describer& d) {
    d.Field("level", gStaticLevel);
    d.Operation("Bump", &Bump);
  };
  ReadContext plainCtx;
  ASSERT_EQ(SetField(record, "level", 4, plainCtx), std::nullopt);
  EXPECT_EQ(gStaticLevel, 4);
  EXPECT_EQ(GetField(record, "level", WriteContext{}), Json(4));
  EXPECT_NE(SetField(record, "levle", 4, plainCtx), std::nullopt);
  EXPECT_EQ(CallOperation(record, "Bump", {2}), Json(2));
  EXPECT_EQ(gStaticCalls, 2);
}

TEST_F(CodecTest, SendOperationReachesEveryComponentThatDeclaresIt) {
  auto* second = a->AddComponent<CodecGadget>();
  a->AddComponent<Bystander>();
  // Two gadgets sit on A itself. The one on its child B would make three, so the message does not
  // go down the tree.
  EXPECT_EQ(SendOperation(*a, "Fire"), 2);
  EXPECT_EQ(gadget->heard, (std::vector<std::string>{"fire"}));
  EXPECT_EQ(second->heard, (std::vector<std::string>{"fire"}));
  EXPECT_EQ(SendOperation(*a, "Explode"), 0);
}

TEST_F(CodecTest, EventListReadsBindingsAndInvokesThemInOrder) {
  auto* target = b->GetComponent<CodecGadget>();
  // Two actions on B surround one on A, and the type of each argument has to choose the overload
  // of Add. The action for Fire has no argument key, and none may appear when the list is written
  // back.
  Json bindings = Json::array({
      {{"object", "A/B"}, {"component", "CodecGadget"}, {"operation", "Add"}, {"argument", 5}},
      {{"object", "A"}, {"component", "CodecGadget"}, {"operation", "Fire"}},
      {{"object", "A/B"}, {"component", "CodecGadget"}, {"operation", "Add"}, {"argument", "x"}},
  });
  ASSERT_EQ(Set("onFire", bindings), std::nullopt);
  ASSERT_EQ(gadget->onFire.actions.size(), 3u);
  EXPECT_EQ(gadget->onFire.actions[0].target.Get(), b);
  gadget->onFire.Invoke();
  EXPECT_EQ(target->heard, (std::vector<std::string>{"int 5", "text x"}));
  EXPECT_EQ(gadget->heard, (std::vector<std::string>{"fire"}));
  EXPECT_EQ(Get("onFire"), bindings) << "written back as it was read";
}

TEST_F(CodecTest, EventListRefusesBindingsThatCannotWork) {
  struct Case {
    Json value;
    const char* expected;
  };
  auto action = [](const char* object, const char* component, const char* operation) {
    return Json{{"object", object}, {"component", component}, {"operation", operation}};
  };
  // The object, its component and the operation are all checked when the list is read, and the
  // error gives the index of the action at fault: in the row with two actions the first is good,
  // so it names onFire[1].
  const std::vector<Case> cases = {
      {Json::object(), "CodecGadget.onFire: expected a list of actions"},
      {Json::array({{{"object", "A"}}}), "onFire[0]: an action needs"},
      {Json::array({action("A", "CodecGadget", "Fire"), action("Nowhere", "CodecGadget", "Fire")}),
       "onFire[1]: no object at path 'Nowhere'"},
      {Json::array({action("Plain", "CodecGadget", "Fire")}),
       "onFire[0]: object 'Plain' has no component CodecGadget"},
      {Json::array({action("A", "CodecGadget", "Explode")}),
       "onFire[0]: CodecGadget has no operation Explode"},
      {Json::array(
           {{{"object", "A"}, {"component", "CodecGadget"}, {"operation", "Fire"}, {"extra", 1}}}),
       "onFire[0]: unknown key \"extra\""},
  };
  for (const Case& c : cases) {
    Error error = Set("onFire", c.value);
    ASSERT_TRUE(error.has_value()) << c.value;
    EXPECT_NE(error->find(c.expected), std::string::npos) << *error;
  }
}

TEST_F(CodecTest, EventListSkipsActionsThatCannotRunAndGoesOn) {
  GameObject* doomed = engine.CreateObject("Doomed");
  doomed->AddComponent<CodecGadget>();
  auto* target = b->GetComponent<CodecGadget>();
  // All three actions are accepted on reading. Sum takes two numbers and gets one, which shows
  // only when the action is invoked.
  ASSERT_EQ(
      Set("onFire", Json::array({
                        {{"object", "Doomed"}, {"component", "CodecGadget"}, {"operation", "Fire"}},
                        {{"object", "A/B"},
                         {"component", "CodecGadget"},
                         {"operation", "Sum"},
                         {"argument", 1}},
                        {{"object", "A/B"}, {"component", "CodecGadget"}, {"operation", "Fire"}},
                    })),
      std::nullopt);
  // Destroyed after the list was read, since reading would have refused a path that leads nowhere.
  engine.Destroy(doomed);
  Frames(1);
  // Opened this late so that it holds nothing but the lines from Invoke, where exactly two
  // warnings are expected, in the order of the actions.
  LogCapture log;
  gadget->onFire.Invoke();
  // The third action still ran after the two before it failed.
  EXPECT_EQ(target->heard, (std::vector<std::string>{"fire"}));
  std::vector<std::string> warnings = log.Texts();
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_EQ(warnings[0], "Event action CodecGadget.Fire skipped: its object is gone");
  EXPECT_NE(warnings[1].find("Event action CodecGadget.Sum on 'A/B' failed: "), std::string::npos)
      << warnings[1];
}

}  // namespace
}  // namespace gw
