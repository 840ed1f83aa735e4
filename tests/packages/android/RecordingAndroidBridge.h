#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/AndroidBridge.h"

namespace gw::test {

// Takes the Android runtime's place: hands out fresh object handles, answers static fields from a
// table (Intent's constants by default, with Android's own values) and writes down every call in
// order, so a test can read back what the game handed over.
class RecordingAndroidBridge : public AndroidBridge {
 public:
  struct Call {
    std::string kind;  // "new", "call", "static", "get", "activity", "release"
    AndroidObject target;
    std::string className;
    std::string member;
    AndroidArgs args;
    AndroidValue result;
  };

  std::vector<Call> calls;
  // "class.field" -> value.
  std::map<std::string, AndroidValue> staticFields{
      {"android.content.Intent.ACTION_SEND", std::string("android.intent.action.SEND")},
      {"android.content.Intent.EXTRA_SUBJECT", std::string("android.intent.extra.SUBJECT")},
      {"android.content.Intent.EXTRA_TEXT", std::string("android.intent.extra.TEXT")},
  };
  // "class.method" of static methods that return a new object, with that object's class.
  std::map<std::string, std::string> staticObjectResults{
      {"android.content.Intent.createChooser", "android.content.Intent"}};
  std::map<uint64_t, std::string> classOf;
  std::set<uint64_t> released;
  AndroidObject activity{1};

  AndroidObject NewObject(const std::string& className, const AndroidArgs& args) override {
    AndroidObject made = Make(className);
    calls.push_back({"new", {}, className, "", args, made});
    return made;
  }
  AndroidValue CallMethod(AndroidObject target, const std::string& method,
                          const AndroidArgs& args) override {
    calls.push_back({"call", target, ClassOf(target), method, args, {}});
    return {};
  }
  AndroidValue CallStatic(const std::string& className, const std::string& method,
                          const AndroidArgs& args) override {
    AndroidValue result;
    auto it = staticObjectResults.find(className + "." + method);
    if (it != staticObjectResults.end()) result = Make(it->second);
    calls.push_back({"static", {}, className, method, args, result});
    return result;
  }
  AndroidValue GetStatic(const std::string& className, const std::string& field) override {
    AndroidValue result;
    auto it = staticFields.find(className + "." + field);
    if (it != staticFields.end()) result = it->second;
    calls.push_back({"get", {}, className, field, {}, result});
    return result;
  }
  AndroidObject CurrentActivity() override {
    classOf[activity.id] = "android.app.Activity";
    calls.push_back({"activity", {}, "", "", {}, activity});
    return activity;
  }
  void Release(AndroidObject object) override {
    released.insert(object.id);
    calls.push_back({"release", object, ClassOf(object), "", {}, {}});
  }

  // The calls of one kind, in order (method calls on `target` only, when it is given).
  std::vector<Call> Calls(const std::string& kind, AndroidObject target = {}) const {
    std::vector<Call> out;
    for (const Call& c : calls)
      if (c.kind == kind && (!target || c.target == target)) out.push_back(c);
    return out;
  }
  // Handles given out and not released (the activity counts as given out once reached).
  size_t LiveObjects() const {
    size_t live = 0;
    for (const auto& [id, cls] : classOf) live += released.count(id) == 0;
    return live;
  }

 private:
  AndroidObject Make(const std::string& className) {
    AndroidObject made{nextId_++};
    classOf[made.id] = className;
    return made;
  }
  std::string ClassOf(AndroidObject object) const {
    auto it = classOf.find(object.id);
    return it == classOf.end() ? std::string() : it->second;
  }

  uint64_t nextId_ = 100;
};

}  // namespace gw::test
