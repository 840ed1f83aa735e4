#include "engine/core/ServiceRegistry.h"

#include <gtest/gtest.h>

namespace gw {
namespace {

struct Audio {};
struct Store {};
struct Absent {};

// A look-up tries first the slot where its type was found last, in whichever registry that was:
// registries that hold the same services in other orders, or fewer of them, must still each give
// their own.
TEST(ServiceRegistryTest, EachRegistryAnswersItsOwnWhateverTheOrderOfTheOthers) {
  Audio audioA, audioB;
  Store storeA, storeB;
  ServiceRegistry a, b, onlyStore;
  a.Provide(audioA);
  a.Provide(storeA);
  b.Provide(storeB);
  b.Provide(audioB);
  onlyStore.Provide(storeB);
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(a.Find<Store>(), &storeA);
    EXPECT_EQ(b.Find<Store>(), &storeB);
    EXPECT_EQ(a.Find<Audio>(), &audioA);
    EXPECT_EQ(b.Find<Audio>(), &audioB);
    EXPECT_EQ(onlyStore.Find<Audio>(), nullptr);
    EXPECT_EQ(onlyStore.Find<Store>(), &storeB);
    EXPECT_EQ(a.Find<Absent>(), nullptr);
  }
  // Providing again replaces the service in place.
  Audio replacement;
  b.Provide(replacement);
  EXPECT_EQ(b.Find<Audio>(), &replacement);
  EXPECT_EQ(a.Find<Audio>(), &audioA);
}

}  // namespace
}  // namespace gw
