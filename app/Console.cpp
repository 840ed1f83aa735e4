/*
 * Runs one text command at a time against the engine and answers with one line of JSON. Execute
 * checks the bytes, splits the line into words and hands them to Run, which finds the verb in a
 * table, checks the word count and calls the handler. Handlers report a refusal by throwing
 * ConsoleError, and Execute turns that into a failure answer. Time moves only through the verbs
 * that step the engine, so a script decides how many frames pass between its other commands.
 */
#include "app/Console.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "app/DebugOverlays.h"
#include "app/Tokenizer.h"
#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/DebugDraw.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Describer.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/runtime/Engine.h"
#include "engine/store/SettingsStore.h"

namespace gw {
namespace {

// The longest `wait` the console takes (its message says 1e9); far beyond any script, well inside
// the clock's range.
constexpr double kMaxWaitSeconds = 1e9;

// The indent of -1 selects the compact form, and line breaks inside texts are escaped, so an
// answer stays on one line.
std::string Dump(const Answer& value) {
  // Names and texts come from files and players: never let a bad byte end the run.
  return value.dump(-1, ' ', false, Answer::error_handler_t::replace);
}

std::string Success(const Answer& value) {
  return "{\"ok\":true,\"value\":" + Dump(value) + "}";
}
// The reason goes through Dump as a JSON string, since it often quotes the user's own words and
// may hold quotes or backslashes.
std::string Failure(const std::string& error) {
  return "{\"ok\":false,\"error\":" + Dump(Answer(error)) + "}";
}

Answer PathList(const std::vector<GameObject*>& objects) {
  Answer out = Answer::array();
  for (GameObject* o : objects) out.push_back(o->Path());
  return out;
}

// A component that is not finite becomes null, as FloatAnswer has it, so the array keeps its three
// places.
Answer VectorAnswer(Vector3 v) {
  return Answer::array({FloatAnswer(v.x), FloatAnswer(v.y), FloatAnswer(v.z)});
}

// References are console paths, resolved at once; a text field takes a bare number or bool.
ReadContext ConsoleReadContext(Engine& engine) {
  ReadContext ctx;
  ctx.refStyle = RefStyle::Path;
  ctx.lenientText = true;
  // The lookup captures the engine by reference, so the context must not outlive it; here it lives
  // for one command.
  ctx.findPath = [&engine](const std::string& path) { return engine.FindPath(path); };
  ctx.world = &engine;
  return ctx;
}

// A value that does not fit may have been half read (a list cut short at its bad element): the
// old value goes back, so that a refused command changes nothing.
Error SetFieldOrKeep(const std::function<void(Describer&)>& describe, const std::string& field,
                     const Json& value, ReadContext& ctx) {
  // The snapshot is written and read back with the same reference style, Id, whatever style the
  // caller's context uses. It is empty when the field cannot be read, for example because the name
  // is unknown, and then there is nothing to put back.
  std::optional<Json> before = gw::GetField(describe, field, WriteContext{RefStyle::Id});
  Error error = gw::SetField(describe, field, value, ctx);
  if (error && before) {
    ReadContext restore;
    restore.refStyle = RefStyle::Id;
    restore.world = ctx.world;
    // The result of putting the value back is ignored, so the caller gets the reason its own value
    // was refused.
    gw::SetField(describe, field, *before, restore);
  }
  return error;
}

StoredType ParsePrefType(const std::string& word) {
  if (word == "int") return StoredType::Int;
  if (word == "float") return StoredType::Float;
  if (word == "text") return StoredType::Text;
  throw ConsoleError("the type must be int, float or text, got '" + word + "'");
}

const char* PrefTypeName(StoredType type) {
  switch (type) {
    case StoredType::Int:
      return "an int";
    case StoredType::Float:
      return "a float";
    case StoredType::Text:
      return "a text";
  }
  // Reached only by a value outside the three cases above.
  return "?";
}

}  // namespace

// The overlays are installed here, before any command can run, because the debug verb looks them
// up by name.
Console::Console(Engine& engine, FrameHook afterFrame)
    : engine_(engine), afterFrame_(std::move(afterFrame)) {
  InstallDebugOverlays(engine_);
}

// The quit verb only sets a flag and stops nothing itself, so whoever feeds commands has to ask
// here between them. A quit requested through the platform also ends a running step or wait.
bool Console::finished() const {
  return quit_ || engine_.platform().QuitRequested();
}

// The two numbers are the fewest and most words allowed after the verb. Run enforces them before
// the call, so a handler may index its arguments up to the minimum without checking. Verbs whose
// forms differ in length, such as pref and ads, check the exact count themselves. The table is
// built on the first call and shared by all consoles.
const std::vector<Console::Verb>& Console::Verbs() {
  static const std::vector<Verb> verbs = {
      {"scene", 0, 0, "scene", &Console::SceneInfo},
      {"step", 1, 1, "step N", &Console::StepFrames},
      {"wait", 1, 1, "wait SECONDS", &Console::WaitSeconds},
      {"exists", 1, 1, "exists PATH", &Console::Exists},
      {"active", 1, 1, "active PATH", &Console::Active},
      {"objects", 1, 2, "objects COMPONENT [all]", &Console::Objects},
      {"activate", 2, 2, "activate PATH BOOL", &Console::Activate},
      {"components", 1, 1, "components PATH", &Console::Components},
      {"children", 1, 1, "children PATH", &Console::Children},
      {"text", 1, 1, "text PATH", &Console::Text},
      {"get", 3, 3, "get PATH COMPONENT FIELD", &Console::GetField},
      {"set", 4, 4, "set PATH COMPONENT FIELD VALUE", &Console::SetField},
      {"call", 3, std::numeric_limits<size_t>::max(), "call PATH COMPONENT OPERATION [ARG...]",
       &Console::CallOperation},
      {"position", 1, 1, "position PATH", &Console::Position},
      {"place", 4, 4, "place PATH X Y Z", &Console::Place},
      {"static", 2, 2, "static TYPE FIELD", &Console::GetStatic},
      {"static-set", 3, 3, "static-set TYPE FIELD VALUE", &Console::SetStatic},
      {"click", 1, 1, "click PATH", &Console::Click},
      {"toggle", 2, 2, "toggle PATH BOOL", &Console::Toggle},
      {"slider", 2, 2, "slider PATH VALUE", &Console::Slider},
      {"type", 2, 2, "type PATH TEXT", &Console::Type},
      {"key", 2, 2, "key down NAME | key up NAME", &Console::Key},
      {"axis", 2, 2, "axis NAME VALUE", &Console::Axis},
      {"pointer", 3, 3, "pointer down|move|up X Y", &Console::Pointer},
      {"rect", 1, 1, "rect PATH", &Console::ScreenRect},
      {"pref", 3, 4, "pref get KEY TYPE | pref set KEY TYPE VALUE", &Console::Pref},
      {"log", 0, 0, "log", &Console::LogLines},
      {"timescale", 0, 0, "timescale", &Console::TimeScale},
      {"debug", 2, 2, "debug navmesh|colliders on|off", &Console::Debug},
      {"load", 1, 1, "load NAME", &Console::LoadScene},
      {"ads", 1, 3, "ads fill|latency|outcome|viewing|settle|state ...", &Console::Ads},
      {"quit", 0, 0, "quit", &Console::Quit},
  };
  return verbs;
}

std::string Console::Execute(const std::string& line) {
  // Values reach texts, fields and the store, and answers must stay JSON: bad bytes stop here.
  if (std::optional<size_t> bad = InvalidUtf8At(line)) {
    // The text 0xFF and its terminator take five bytes, so eight are enough. The cast to unsigned
    // char keeps bytes from 0x80 up from being sign-extended. The reported column counts bytes
    // from 1, so a bad byte at index 4 is column 5.
    char byte[8];
    std::snprintf(byte, sizeof byte, "0x%02X", static_cast<unsigned char>(line[*bad]));
    return Failure("the command is not valid UTF-8: byte " + std::string(byte) + " at column " +
                   std::to_string(*bad + 1));
  }
  Tokens tokens = Tokenize(line);
  if (!tokens.error.empty()) return Failure(tokens.error);
  if (tokens.words.empty()) return Failure("empty command");
  // The ConsoleError handler comes first so that an expected refusal keeps its own wording,
  // without the internal error prefix.
  try {
    return Success(Run(tokens.words));
  } catch (const ConsoleError& e) {
    return Failure(e.what());
  } catch (const std::exception& e) {
    // Game code that throws while the console drives it must not end the session.
    return Failure(std::string("internal error: ") + e.what());
  }
}

// The first table entry with a matching name decides, and a wrong word count ends the search with
// that verb's usage. For example, a bare step has 0 arguments against a minimum of 1 and is
// answered with "usage: step N".
Answer Console::Run(const std::vector<std::string>& words) {
  const std::string& name = words.front();
  for (const Verb& verb : Verbs()) {
    if (name != verb.name) continue;
    Args args(words.begin() + 1, words.end());
    if (args.size() < verb.minArgs || args.size() > verb.maxArgs)
      throw ConsoleError(std::string("usage: ") + verb.usage);
    return (this->*verb.handler)(args);
  }
  throw ConsoleError("unknown verb '" + name + "'");
}

// Turns a missing object into a refusal, so handlers can use the reference without a null check.
GameObject& Console::ObjectAt(const std::string& path) const {
  GameObject* object = engine_.FindPath(path);
  if (!object) throw ConsoleError("no object at path '" + path + "'");
  return *object;
}

// The registry is asked only after the lookup has failed, to tell a misspelled type from a real
// one that this object lacks.
Component& Console::ComponentOn(const GameObject& object, const std::string& type) const {
  if (Component* component = object.GetComponentByName(type)) return *component;
  if (!ComponentRegistry::Instance().Has(type))
    throw ConsoleError("unknown component '" + type + "'");
  throw ConsoleError("object '" + object.Path() + "' has no " + type);
}

// The quit request is tested before each frame, so fewer frames than asked may run, and the
// command still succeeds. A count of 0 runs none. The hook follows each step, so it sees every
// frame's result, not just the last.
void Console::RunFrames(int64_t frames) {
  for (int64_t i = 0; i < frames && !engine_.platform().QuitRequested(); ++i) {
    engine_.Step(Engine::kDefaultFrameNs);
    if (afterFrame_) afterFrame_();
  }
}

// Steps whole frames, so the clock may end up to about one frame past the target. A target no more
// than the tolerance ahead counts as reached, which keeps a small rounding difference from costing
// an extra frame. A wait of 0 therefore runs nothing.
void Console::RunUntilUnscaled(int64_t targetNs) {
  while (engine_.clock().unscaledNowNs() < targetNs - Clock::kToleranceNs &&
         !engine_.platform().QuitRequested()) {
    engine_.Step(Engine::kDefaultFrameNs);
    if (afterFrame_) afterFrame_();
  }
}

// --- Scenes and time ---------------------------------------------------------------------------

Answer Console::SceneInfo(const Args&) {
  Scene& scene = engine_.activeScene();
  Answer out = Answer::object();
  out["name"] = scene.name();
  out["index"] = scene.buildIndex();
  return out;
}

Answer Console::StepFrames(const Args& args) {
  RunFrames(ParseInteger(args[0], "the frame count", 0, std::numeric_limits<int32_t>::max()));
  return nullptr;
}

Answer Console::WaitSeconds(const Args& args) {
  double seconds = ParseNumber(args[0], "the wait");
  // ParseNumber has already refused NaN and infinity, so two comparisons cover the rest. The upper
  // bound also keeps the conversion in range: 1e9 seconds are 1e18 nanoseconds, and a signed
  // 64-bit count holds about 9.2e18.
  if (seconds < 0 || seconds > kMaxWaitSeconds)
    throw ConsoleError("the wait must be between 0 and 1e9 seconds, got '" + args[0] + "'");
  // The target is on the unscaled clock, so the game's time scale does not stretch or shorten the
  // wait.
  RunUntilUnscaled(engine_.clock().unscaledNowNs() + Clock::ToNs(seconds));
  return nullptr;
}

Answer Console::TimeScale(const Args&) {
  return FloatAnswer(engine_.clock().timeScale());
}

Answer Console::Debug(const Args& args) {
  const std::string& state = args[1];
  // The state is checked before the overlay is touched; otherwise any word but on would switch it
  // off.
  if (state != "on" && state != "off")
    throw ConsoleError("debug " + args[0] + " takes on or off, got '" + state + "'");
  if (!DebugDraw::Of(engine_).SetEnabled(args[0], state == "on"))
    throw ConsoleError("no debug overlay '" + args[0] + "': navmesh or colliders");
  return nullptr;
}

Answer Console::LoadScene(const Args& args) {
  // A negative index means the name is not listed, and the engine is then not asked to load it.
  if (engine_.SceneIndexOf(args[0]) < 0)
    throw ConsoleError("scene '" + args[0] + "' is not in the build list");
  engine_.LoadScene(args[0]);
  return nullptr;
}

Answer Console::Quit(const Args&) {
  quit_ = true;
  return nullptr;
}

// --- Objects -----------------------------------------------------------------------------------

Answer Console::Exists(const Args& args) {
  return engine_.FindPath(args[0]) != nullptr;
}

Answer Console::Active(const Args& args) {
  return ObjectAt(args[0]).activeInHierarchy();
}

Answer Console::Objects(const Args& args) {
  const std::string& type = args[0];
  bool all = false;
  if (args.size() == 2) {
    if (args[1] != "all") throw ConsoleError("usage: objects COMPONENT [all]");
    all = true;
  }
  std::vector<GameObject*> found;
  // Objects of the active scene come before those of the persistent scene in the answer.
  for (Scene* scene : {&engine_.activeScene(), &engine_.persistentScene()})
    for (GameObject* object : scene->AllObjects()) {
      // The word all adds inactive objects, but those already marked for destruction stay out in
      // both cases.
      if (object->markedForDestroy() || (!all && !object->activeInHierarchy())) continue;
      if (object->GetComponentByName(type)) found.push_back(object);
    }
  // An empty list is a proper answer for a registered type that no object carries. The check keeps
  // a misspelled type from looking the same.
  if (found.empty() && !ComponentRegistry::Instance().Has(type))
    throw ConsoleError("unknown component '" + type + "'");
  return PathList(found);
}

Answer Console::Activate(const Args& args) {
  GameObject& object = ObjectAt(args[0]);
  object.SetActive(ParseBool(args[1], "the activity"));
  return nullptr;
}

Answer Console::Components(const Args& args) {
  Answer out = Answer::array();
  for (auto& component : ObjectAt(args[0]).components()) out.push_back(component->TypeName());
  return out;
}

Answer Console::Children(const Args& args) {
  Answer out = Answer::array();
  // A child marked for destruction can still be in the list, so it is skipped here as it is in
  // objects.
  for (auto& child : ObjectAt(args[0]).children())
    if (!child->markedForDestroy()) out.push_back(child->name);
  return out;
}

Answer Console::Position(const Args& args) {
  return VectorAnswer(ObjectAt(args[0]).transform().position());
}

Answer Console::Place(const Args& args) {
  GameObject& object = ObjectAt(args[0]);
  // All three coordinates are parsed before the transform is touched, so a bad Z leaves the object
  // where it was. Braces evaluate from left to right, so the first bad coordinate is the one
  // reported.
  Vector3 target{ParseFloat(args[1], "X"), ParseFloat(args[2], "Y"), ParseFloat(args[3], "Z")};
  // Trigger volumes compare positions at every fixed step, so moving the transform is all a
  // move needs to be reported like any other.
  object.transform().SetPosition(target);
  return nullptr;
}

// --- Declared fields and operations ------------------------------------------------------------

Answer Console::GetField(const Args& args) {
  Component& component = ComponentOn(ObjectAt(args[0]), args[1]);
  // The gw:: prefix is needed because the member function of the same name hides the free one.
  std::optional<Json> value = gw::GetField(component, args[2], WriteContext{});
  if (!value) throw ConsoleError(args[1] + " has no field '" + args[2] + "'");
  return ToAnswer(*value);
}

Answer Console::SetField(const Args& args) {
  Component& component = ComponentOn(ObjectAt(args[0]), args[1]);
  ReadContext ctx = ConsoleReadContext(engine_);
  ReadContext::Scope scope(ctx, args[1]);
  // Wraps the component in the same callable form that static types are registered with, so both
  // kinds of field share SetFieldOrKeep.
  auto describe = [&component](Describer& d) { component.Describe(d); };
  if (Error error = SetFieldOrKeep(describe, args[2], ParseValue(args[3]), ctx))
    throw ConsoleError(*error);
  return nullptr;
}

// Words from the fourth on become values through ParseValue, in order: the trailing words 1 fast
// are passed as the number 1 and the text fast. With no such words the operation is called with an
// empty list.
Answer Console::CallOperation(const Args& args) {
  Component& component = ComponentOn(ObjectAt(args[0]), args[1]);
  const std::string& operation = args[2];
  std::vector<Json> values;
  for (size_t i = 3; i < args.size(); ++i) values.push_back(ParseValue(args[i]));
  std::string error;
  std::optional<Json> result = gw::CallOperation(component, operation, values, &error);
  if (result) return ToAnswer(*result);
  // Only a failed call gets here. The declared names separate an operation that does not exist
  // from one that refused its arguments, and only the second has a reason worth passing on.
  const std::vector<std::string> declared = ListOperations(component);
  if (std::find(declared.begin(), declared.end(), operation) == declared.end())
    throw ConsoleError(args[1] + " has no operation '" + operation + "'");
  throw ConsoleError(args[1] + "." + operation + ": " + error);
}

// Static fields have no object behind them: the registry gives a describe function for the type
// name, and the field is then read as a component's would be.
Answer Console::GetStatic(const Args& args) {
  const StaticRegistry::Describe* describe = StaticRegistry::Instance().Find(args[0]);
  if (!describe) throw ConsoleError("unknown static type '" + args[0] + "'");
  std::optional<Json> value = gw::GetField(*describe, args[1], WriteContext{});
  if (!value) throw ConsoleError(args[0] + " has no static field '" + args[1] + "'");
  return ToAnswer(*value);
}

Answer Console::SetStatic(const Args& args) {
  const StaticRegistry::Describe* describe = StaticRegistry::Instance().Find(args[0]);
  if (!describe) throw ConsoleError("unknown static type '" + args[0] + "'");
  ReadContext ctx = ConsoleReadContext(engine_);
  ReadContext::Scope scope(ctx, args[0]);
  // The registered describe function is passed as it is, and a refused value is rolled back in the
  // same way as for a component field.
  if (Error error = SetFieldOrKeep(*describe, args[1], ParseValue(args[2]), ctx))
    throw ConsoleError(*error);
  return nullptr;
}

// --- Input, settings store, log ----------------------------------------------------------------

Answer Console::Key(const Args& args) {
  // Left without a value on purpose: the two accepted words set it, and any other word throws
  // before it is read.
  bool down;
  if (args[0] == "down") {
    down = true;
  } else if (args[0] == "up") {
    down = false;
  } else {
    throw ConsoleError("usage: key down NAME | key up NAME");
  }
  engine_.input().SetKey(args[1], down);
  return nullptr;
}

Answer Console::Axis(const Args& args) {
  engine_.input().SetAxis(args[0], ParseFloat(args[1], "the axis value"));
  return nullptr;
}

Answer Console::Pref(const Args& args) {
  const std::string& action = args[0];
  // The verb table lets 3 or 4 words through for both forms, so the count is tied to the action
  // here. For example, pref get volume int 5 has 4 words and is answered with the usage.
  bool get = action == "get" && args.size() == 3;
  bool set = action == "set" && args.size() == 4;
  if (!get && !set) throw ConsoleError("usage: pref get KEY TYPE | pref set KEY TYPE VALUE");
  const std::string& key = args[1];
  StoredType type = ParsePrefType(args[2]);
  SettingsStore& store = engine_.store();

  if (get) {
    std::optional<StoredType> stored = store.TypeOf(key);
    // A key that was never stored answers null, which a script can tell from a stored 0 or empty
    // text.
    if (!stored) return nullptr;
    // Reading through the store would answer its default and hide what the key really holds.
    if (*stored != type)
      throw ConsoleError("key '" + key + "' holds " + PrefTypeName(*stored) + ", not " +
                         PrefTypeName(type));
    switch (type) {
      case StoredType::Int:
        // The defaults passed in these calls are placeholders, since the key is known to exist
        // with the requested type.
        return store.GetInt(key, 0);
      case StoredType::Float:
        return FloatAnswer(store.GetFloat(key, 0));
      case StoredType::Text:
        return store.GetString(key, "");
    }
    return nullptr;
  }
  const std::string& value = args[3];
  Error refused;
  switch (type) {
    case StoredType::Int:
      // The range is checked on the 64-bit value first, so the cast to 32 bits loses nothing.
      // 2147483648 is refused, not wrapped to a negative number.
      refused = store.SetInt(key, static_cast<int32_t>(ParseInteger(
                                      value, "the value", std::numeric_limits<int32_t>::min(),
                                      std::numeric_limits<int32_t>::max())));
      break;
    case StoredType::Float:
      refused = store.SetFloat(key, ParseFloat(value, "the value"));
      break;
    case StoredType::Text:
      // Text is stored as typed and not read as JSON, so the word 42 stays the two characters 42.
      refused = store.SetString(key, value);
      break;
  }
  // All three setters report through the same variable, so a value the store did not take is never
  // answered as a success.
  if (refused) throw ConsoleError("the settings store did not keep key '" + key + "': " + *refused);
  return nullptr;
}

// Each line becomes an object with its level as a name and its text. With no lines the answer is
// an empty array, not null.
Answer Console::LogLines(const Args&) {
  Answer out = Answer::array();
  for (const LogLine& line : Log::Drain()) {
    Answer entry = Answer::object();
    entry["level"] = LogLevelName(line.level);
    entry["text"] = line.text;
    out.push_back(std::move(entry));
  }
  return out;
}

}  // namespace gw
