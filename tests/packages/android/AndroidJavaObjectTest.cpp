/*
 * Checks who owns a Java object's handle: holders are made, moved, assigned and destroyed, and the
 * recording bridge is then asked what was called and released. The bridge is declared first in
 * each test because the holders call it when they are destroyed. LiveObjects at the end shows
 * leaks, and the count of release calls shows double releases.
 */
#include "packages/android/AndroidJavaObject.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "tests/packages/android/RecordingAndroidBridge.h"

namespace gw {
namespace {

using Bridge = test::RecordingAndroidBridge;

TEST(AndroidJavaObjectTest, AnObjectIsMadeCalledAndReleasedOnce) {
  Bridge bridge;
  {
    AndroidJavaObject intent(bridge, "android.content.Intent", {std::string("x"), int32_t{3}});
    ASSERT_TRUE(intent);
    intent.Call("setType", {std::string("text/plain")});
    AndroidJavaObject moved = std::move(intent);
    EXPECT_FALSE(intent);  // NOLINT(bugprone-use-after-move): a moved-from holder is empty
    EXPECT_TRUE(moved);
    EXPECT_TRUE(bridge.released.empty());
  }
  // Read after the block, when both holders are gone: the empty one must not have released
  // anything.
  ASSERT_EQ(bridge.Calls("new").size(), 1u);
  EXPECT_EQ(bridge.Calls("new")[0].args.size(), 2u);
  std::vector<Bridge::Call> calls = bridge.Calls("call");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].className, "android.content.Intent");
  EXPECT_EQ(calls[0].member, "setType");
  EXPECT_EQ(bridge.Calls("release").size(), 1u);
  EXPECT_EQ(bridge.LiveObjects(), 0u);
}

TEST(AndroidJavaObjectTest, MoveAssignmentReleasesWhatWasHeld) {
  Bridge bridge;
  AndroidJavaObject first(bridge, "a.A");
  AndroidJavaObject second(bridge, "b.B");
  // Saved beforehand, because after the assignment first holds the other object's handle.
  AndroidObject firstHandle = first.handle();
  first = std::move(second);
  EXPECT_EQ(bridge.released.count(firstHandle.id), 1u);
  // Two objects were made and one released; the survivor is now held by first.
  EXPECT_EQ(bridge.LiveObjects(), 1u);
}

TEST(AndroidJavaObjectTest, OnlyObjectValuesAreAdopted) {
  Bridge bridge;
  // The last value is of the object kind but carries a null handle, and must count as no object
  // too.
  const AndroidValue notObjects[] = {AndroidValue{}, AndroidValue{true}, AndroidValue{int32_t{7}},
                                     AndroidValue{std::string("text")},
                                     AndroidValue{AndroidObject{}}};
  for (const AndroidValue& value : notObjects) {
    AndroidJavaObject held = AndroidJavaObject::Adopt(bridge, value);
    EXPECT_FALSE(held);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(held.Call("anything")));
  }
  EXPECT_TRUE(bridge.calls.empty()) << "an empty holder never reaches the bridge";
}

TEST(AndroidJavaObjectTest, AClassGivesItsStaticFieldsAndMethods) {
  Bridge bridge;
  AndroidJavaClass intent(bridge, "android.content.Intent");
  EXPECT_EQ(std::get<std::string>(intent.GetStatic("ACTION_SEND")), "android.intent.action.SEND");
  EXPECT_TRUE(std::holds_alternative<std::monostate>(intent.GetStatic("NO_SUCH_FIELD")));
  {
    AndroidJavaObject chooser = intent.CallStaticObject("createChooser", {std::string("title")});
    EXPECT_TRUE(chooser);
    AndroidJavaObject activity = CurrentActivity(bridge);
    EXPECT_EQ(activity.handle(), bridge.activity);
    activity.Call("startActivity", {chooser.handle()});
  }
  // The activity counts as well once it has been fetched, so its holder has to release it just
  // like the chooser's.
  EXPECT_EQ(bridge.LiveObjects(), 0u);
  std::vector<Bridge::Call> onActivity = bridge.Calls("call", bridge.activity);
  ASSERT_EQ(onActivity.size(), 1u);
  EXPECT_EQ(onActivity[0].member, "startActivity");
}

}  // namespace
}  // namespace gw
