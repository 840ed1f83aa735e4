/*
 * Checks the animator as a set of named, typed parameters that can be reached through its own
 * methods, through the "parameters" data field and through operations called by name. All three
 * work on the same values, so a declared value reads back through the getters and a later setter
 * shows in the field. Mistakes surface in two ways: a setter of the wrong type logs a warning and
 * leaves the value alone, while a bad declaration returns an error.
 */
#include "engine/scene/Animator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/Describer.h"
#include "tests/engine/core/EngineFixture.h"

namespace gw {
namespace {

class AnimatorTest : public ::testing::Test, public test::EngineFixture {
 protected:
  // The object's name matters: the warnings expected below quote it.
  void SetUp() override { animator = engine.CreateObject("HealthBar")->AddComponent<Animator>(); }
  Animator* animator = nullptr;
};

TEST_F(AnimatorTest, EachParameterKindKeepsItsValue) {
  animator->SetBool("Pluse", true);
  animator->SetInteger("Weapon", 3);
  animator->SetFloat("Speed", 2.5f);
  EXPECT_TRUE(animator->GetBool("Pluse"));
  EXPECT_EQ(animator->GetInteger("Weapon"), 3);
  EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 2.5f);
  // Setting it back to false catches a setter that ignores its argument and just turns the
  // parameter on.
  animator->SetBool("Pluse", false);
  EXPECT_FALSE(animator->GetBool("Pluse"));
}

TEST_F(AnimatorTest, UnknownParametersReadAsTheirZeroValue) {
  EXPECT_FALSE(animator->GetBool("Nothing"));
  EXPECT_EQ(animator->GetInteger("Nothing"), 0);
  EXPECT_FLOAT_EQ(animator->GetFloat("Nothing"), 0);
  EXPECT_FALSE(animator->GetTrigger("Nothing"));
  // The four reads above use one name with different types, so a read that declared the parameter
  // would also have fixed its type.
  EXPECT_FALSE(animator->HasParameter("Nothing")) << "reading does not declare";
}

TEST_F(AnimatorTest, TriggerStaysSetUntilResetOrConsumed) {
  animator->SetTrigger("Fire");
  // Frames pass here to show that the frame loop does not clear a trigger by itself.
  Frames(3);
  EXPECT_TRUE(animator->GetTrigger("Fire"));
  // A trigger can be read as a bool too, and neither read uses it up.
  EXPECT_TRUE(animator->GetBool("Fire"));
  animator->ResetTrigger("Fire");
  EXPECT_FALSE(animator->GetTrigger("Fire"));
  animator->SetTrigger("Fire");
  // Consuming returns the state and clears it in one call, so the second call finds nothing.
  EXPECT_TRUE(animator->ConsumeTrigger("Fire"));
  EXPECT_FALSE(animator->ConsumeTrigger("Fire")) << "once per setting";
}

TEST_F(AnimatorTest, AParameterKeepsItsFirstTypeAndWarnsOnAnother) {
  // The capture must exist before the setters run, or their warnings would be missed.
  LogCapture log;
  animator->SetBool("Pluse", true);
  animator->SetFloat("Pluse", 4);
  animator->SetTrigger("Pluse");
  EXPECT_TRUE(animator->GetBool("Pluse"));
  // A read of the wrong type gives zero and does not convert true to 1. It is also silent: the log
  // below holds only the two warnings from the setters.
  EXPECT_FLOAT_EQ(animator->GetFloat("Pluse"), 0) << "not a float";
  EXPECT_EQ(log.Texts(),
            (std::vector<std::string>{
                "Animator on 'HealthBar': parameter 'Pluse' is a bool, not a float",
                "Animator on 'HealthBar': parameter 'Pluse' is a bool, not a trigger"}));
}

TEST_F(AnimatorTest, DesignerDeclaresParametersWithStartingValues) {
  ReadContext ctx;
  // The value is optional: "Blend" and "Reload" leave it out and are still declared.
  Json declared = Json::array({Json{{"name", "Pluse"}, {"type", "bool"}, {"value", true}},
                               Json{{"name", "Ammo"}, {"type", "int"}, {"value", 30}},
                               Json{{"name", "Blend"}, {"type", "float"}},
                               Json{{"name", "Reload"}, {"type", "trigger"}}});
  // SetField returns an error that is empty on success, hence the check for false.
  ASSERT_FALSE(SetField(*animator, "parameters", declared, ctx));
  EXPECT_TRUE(animator->GetBool("Pluse"));
  EXPECT_EQ(animator->GetInteger("Ammo"), 30);
  EXPECT_TRUE(animator->HasParameter("Blend"));
  EXPECT_FALSE(animator->GetTrigger("Reload"));
  animator->SetInteger("Ammo", 29);
  auto written = GetField(*animator, "parameters", WriteContext{});
  ASSERT_TRUE(written);
  // Rows are written in the order they were declared, so "Ammo" is at index 1, with 29 in place of
  // the declared 30.
  EXPECT_EQ((*written)[1], (Json{{"name", "Ammo"}, {"type", "int"}, {"value", 29}}))
      << "the field shows live values";
}

TEST_F(AnimatorTest, BadDeclarationsAreRefusedWithTheReason) {
  struct Case {
    Json row;
    const char* reason;
  };
  // Values are not converted to fit: 1.5 is not cut to 1 for an int, and 1 does not pass as true.
  // The row with "speed" has no type either, yet the reason given is the unknown field.
  for (const Case& c :
       {Case{Json{{"name", "A"}, {"type", "colour"}}, "type must be"},
        Case{Json{{"name", "A"}, {"type", "int"}, {"value", 1.5}}, "expected an integer"},
        Case{Json{{"name", "A"}, {"type", "bool"}, {"value", 1}}, "expected a bool"},
        Case{Json{{"type", "bool"}}, "non-empty \"name\""},
        Case{Json{{"name", "A"}, {"speed", 1}}, "unknown animator parameter field 'speed'"},
        Case{Json("Pluse"), "expected an animator parameter object"}}) {
    ReadContext ctx;
    Error error = SetField(*animator, "parameters", Json::array({c.row}), ctx);
    // Fatal, because the next lines dereference the error.
    ASSERT_TRUE(error) << c.row.dump();
    EXPECT_NE(error->find(c.reason), std::string::npos) << *error;
    // The message must also name the row, so that a designer can find it in a longer list.
    EXPECT_NE(error->find("parameters[0]"), std::string::npos) << *error;
  }
}

TEST_F(AnimatorTest, OperationsByNameSetAndReadParameters) {
  // The result is empty when a call fails, so has_value also proves success for operations that
  // have nothing to return.
  EXPECT_TRUE(CallOperation(*animator, "SetBool", {"Pluse", true}).has_value());
  EXPECT_EQ(CallOperation(*animator, "GetBool", {"Pluse"}), Json(true));
  EXPECT_TRUE(CallOperation(*animator, "SetInteger", {"Ammo", 7}).has_value());
  EXPECT_EQ(CallOperation(*animator, "GetInteger", {"Ammo"}), Json(7));
  EXPECT_TRUE(CallOperation(*animator, "SetFloat", {"Blend", 0.25}).has_value());
  // 0.25 is a power of two and so exact in both float and double; a value such as 0.1 would not
  // survive the conversion unchanged.
  EXPECT_EQ(CallOperation(*animator, "GetFloat", {"Blend"}), Json(0.25f));
  EXPECT_TRUE(CallOperation(*animator, "SetTrigger", {"Fire"}).has_value());
  EXPECT_EQ(CallOperation(*animator, "GetTrigger", {"Fire"}), Json(true));
  EXPECT_TRUE(CallOperation(*animator, "ResetTrigger", {"Fire"}).has_value());
  EXPECT_EQ(CallOperation(*animator, "GetTrigger", {"Fire"}), Json(false));
  EXPECT_TRUE(CallOperation(*animator, "Play", {"Idle"}).has_value());
  EXPECT_EQ(animator->currentState(), "Idle");
}

}  // namespace
}  // namespace gw
