#include "engine/physics/TriggerContacts.h"

#include <algorithm>
#include <map>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace gw {
namespace {

using PairKey = std::pair<uint64_t, uint64_t>;

uint64_t KeyOf(ObjectId id) {
  return (uint64_t{id.index} << 32) | id.generation;
}

PairKey KeyOf(ObjectId a, ObjectId b) {
  uint64_t x = KeyOf(a), y = KeyOf(b);
  return x < y ? PairKey{x, y} : PairKey{y, x};
}

}  // namespace

bool TriggerContacts::MarkedForRemoval(const GameObject& object) {
  for (const GameObject* o = &object; o; o = o->parent())
    if (o->markedForDestroy()) return true;
  return false;
}

template <class Valid>
void TriggerContacts::Deliver(Collider& receiver, Collider& other, Report report,
                              Valid stillValid) {
  GameObject& object = receiver.gameObject();
  if (MarkedForRemoval(object)) return;
  Ref<GameObject> objectRef(&object);
  Ref<Collider> otherRef(&other);
  std::vector<Ref<Component>> targets;
  targets.reserve(object.components().size());
  for (auto& c : object.components()) targets.emplace_back(c.get());
  for (auto& ref : targets) {
    if (!objectRef || !otherRef || !stillValid()) return;
    Component* target = ref.Get();
    if (!target || !target->isActiveAndEnabled()) continue;
    (target->*report)(other);
  }
}

const TriggerContacts::Contact* TriggerContacts::Find(uint64_t serial) const {
  auto it = std::lower_bound(contacts_.begin(), contacts_.end(), serial,
                             [](const Contact& c, uint64_t s) { return c.serial < s; });
  return it != contacts_.end() && it->serial == serial ? &*it : nullptr;
}

bool TriggerContacts::Touching(const Collider& a, const Collider& b) const {
  PairKey key = KeyOf(a.Id(), b.Id());
  return std::any_of(contacts_.begin(), contacts_.end(), [&](const Contact& c) {
    return c.first && c.second && KeyOf(c.first.Id(), c.second.Id()) == key;
  });
}

void TriggerContacts::DeliverBothWays(uint64_t serial, Report report) {
  auto valid = [this, serial] { return Find(serial) != nullptr; };
  const Contact* contact = Find(serial);
  if (!contact) return;
  // Copied out: a callback may grow or shrink the contact list.
  Ref<Collider> first = contact->first, second = contact->second;
  if (first && second) Deliver(*first, *second, report, valid);
  if (valid() && first && second) Deliver(*second, *first, report, valid);
}

void TriggerContacts::Step(const std::vector<Body>& bodies) {
  // Pairs touching now, each once, ordered by the earlier-registered collider.
  std::vector<std::pair<size_t, size_t>> touching;
  for (size_t i = 0; i < bodies.size(); ++i) {
    if (!bodies[i].collider->isTrigger) continue;
    for (size_t j = 0; j < bodies.size(); ++j) {
      if (j == i || (bodies[j].collider->isTrigger && j < i)) continue;
      if (&bodies[j].collider->gameObject() == &bodies[i].collider->gameObject()) continue;
      if (Overlaps(bodies[i].shape, bodies[j].shape))
        touching.emplace_back(std::min(i, j), std::max(i, j));
    }
  }
  std::sort(touching.begin(), touching.end());

  std::map<PairKey, size_t> existing;
  for (size_t k = 0; k < contacts_.size(); ++k)
    if (contacts_[k].first && contacts_[k].second)
      existing[KeyOf(contacts_[k].first.Id(), contacts_[k].second.Id())] = k;

  std::vector<bool> kept(contacts_.size(), false);
  std::vector<uint64_t> entered, stayed;
  std::vector<Contact> added;
  for (auto [i, j] : touching) {
    Collider* a = bodies[i].collider;
    Collider* b = bodies[j].collider;
    auto it = existing.find(KeyOf(a->Id(), b->Id()));
    if (it != existing.end()) {
      kept[it->second] = true;
      stayed.push_back(contacts_[it->second].serial);
    } else {
      added.push_back({nextSerial_++, Ref<Collider>(a), Ref<Collider>(b)});
      entered.push_back(added.back().serial);
    }
  }
  std::vector<Contact> ended, now;
  for (size_t k = 0; k < contacts_.size(); ++k)
    (kept[k] ? now : ended).push_back(std::move(contacts_[k]));
  for (auto& c : added) now.push_back(std::move(c));
  contacts_ = std::move(now);

  // Exits first, so that a body moving from one zone into the next leaves before it arrives.
  for (auto& c : ended) {
    Ref<Collider> first = c.first, second = c.second;
    auto valid = [] { return true; };
    if (first && second) Deliver(*first, *second, &Component::OnTriggerExit, valid);
    if (first && second) Deliver(*second, *first, &Component::OnTriggerExit, valid);
  }
  for (uint64_t serial : entered) DeliverBothWays(serial, &Component::OnTriggerEnter);
  for (uint64_t serial : stayed) DeliverBothWays(serial, &Component::OnTriggerStay);
}

void TriggerContacts::EndAllOf(Collider& collider, Ending ending) {
  ObjectId id = collider.Id();
  std::vector<Contact> ended;
  std::erase_if(contacts_, [&](Contact& c) {
    bool involved = c.first.Id() == id || c.second.Id() == id;
    if (involved) ended.push_back(c);
    return involved || !c.first || !c.second;  // pairs with a freed member end silently
  });
  if (ending == Ending::Silent) return;
  Ref<Collider> self(&collider);
  auto valid = [] { return true; };
  for (auto& c : ended) {
    if (!self) return;
    Collider* survivor = (c.first.Id() == id ? c.second : c.first).Get();
    if (!survivor) continue;
    Deliver(*survivor, collider, &Component::OnTriggerExit, valid);
    if (ending == Ending::BothSides && self && Ref<Collider>(survivor))
      Deliver(collider, *survivor, &Component::OnTriggerExit, valid);
  }
}

}  // namespace gw
