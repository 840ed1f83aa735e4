/*
 * Checks that a Ref notices the destruction of its target, after which it reads as null and
 * dereferencing it dies in debug builds.
 */
#include "engine/core/Ref.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"

namespace gw {
namespace {

TEST(RefTest, ReadsAbsentOnceItsTargetIsGone) {
  auto object = std::make_unique<GameObject>("Crate");
  Ref<GameObject> ref(object.get());
  GameObject* target = ref.Get();
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(target->name, "Crate");
  object.reset();
  EXPECT_FALSE(ref);
  EXPECT_EQ(ref.Get(), nullptr);
}

TEST(RefDeathTest, DereferencingAnAbsentReferenceFailsLoudlyInDebugBuilds) {
  Ref<GameObject> never;
  // With NDEBUG defined the macro merely runs the statement, so the message is matched in debug
  // builds alone.
  EXPECT_DEBUG_DEATH((void)never->name, "dereferenced a Ref whose target is absent");
  auto object = std::make_unique<GameObject>("Crate");
  Ref<GameObject> gone(object.get());
  object.reset();
  EXPECT_DEBUG_DEATH((void)(*gone).name, "dereferenced a Ref whose target is absent");
}

}  // namespace
}  // namespace gw
