#include "engine/core/ComponentCast.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Component.h"

namespace gw {
namespace {

class Plain : public Component {
  GW_COMPONENT(Plain)
};
class Derived : public Plain {
  GW_COMPONENT(Derived)
};
class Other : public Component {
  GW_COMPONENT(Other)
};
// A second base laid out before the component part, so that the component's address and the
// object's differ, and an interface that is no component at all (a cross-cast).
struct Payload {
  virtual ~Payload() = default;
  double data[3] = {1, 2, 3};
};
struct Listener {
  virtual ~Listener() = default;
  virtual int Heard() const { return 7; }
};
class Mixed : public Payload, public Component, public Listener {
  GW_COMPONENT(Mixed)
};
// Enough types to share the remembered table's slots, so that they evict one another.
template <int N>
class Numbered : public Derived {
  GW_COMPONENT(Numbered)
};

template <class T>
void ExpectAsDynamicCast(const std::vector<std::unique_ptr<Component>>& components) {
  for (int round = 0; round < 3; ++round)
    for (const auto& c : components) {
      EXPECT_EQ(ComponentCast<T>(c.get()), dynamic_cast<T*>(c.get()))
          << c->TypeName() << " as " << typeid(T).name() << ", round " << round;
      const Component* constant = c.get();
      EXPECT_EQ(ComponentCast<const T>(constant), dynamic_cast<const T*>(constant));
    }
}

template <int... N>
void AddNumbered(std::vector<std::unique_ptr<Component>>& out, std::integer_sequence<int, N...>) {
  (out.push_back(std::make_unique<Numbered<N>>()), ...);
}

TEST(ComponentCastTest, AnswersAsDynamicCastForEveryPairOfTypes) {
  std::vector<std::unique_ptr<Component>> components;
  components.push_back(std::make_unique<Plain>());
  components.push_back(std::make_unique<Derived>());
  components.push_back(std::make_unique<Other>());
  components.push_back(std::make_unique<Mixed>());
  AddNumbered(components, std::make_integer_sequence<int, 40>{});
  ExpectAsDynamicCast<Component>(components);
  ExpectAsDynamicCast<Plain>(components);
  ExpectAsDynamicCast<Derived>(components);
  ExpectAsDynamicCast<Other>(components);
  ExpectAsDynamicCast<Mixed>(components);
  ExpectAsDynamicCast<Listener>(components);
  ExpectAsDynamicCast<Numbered<3>>(components);
  // The parts found are usable, not only equal as addresses.
  auto* mixed = ComponentCast<Mixed>(components[3].get());
  ASSERT_NE(mixed, nullptr);
  EXPECT_EQ(mixed->data[2], 3);
  EXPECT_EQ(ComponentCast<Listener>(components[3].get())->Heard(), 7);
  EXPECT_EQ(ComponentCast<Plain>(static_cast<Component*>(nullptr)), nullptr);
}

}  // namespace
}  // namespace gw
