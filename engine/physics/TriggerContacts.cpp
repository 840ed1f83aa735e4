#include "engine/physics/TriggerContacts.h"

#include <algorithm>
#include <array>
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

void CallReport(Component& target, TriggerCallback report, Collider& other) {
  switch (report) {
    case kTriggerEnterCallback:
      target.OnTriggerEnter(other);
      break;
    case kTriggerStayCallback:
      target.OnTriggerStay(other);
      break;
    default:
      target.OnTriggerExit(other);
      break;
  }
}

}  // namespace

bool TriggerContacts::MarkedForRemoval(const GameObject& object) {
  for (const GameObject* o = &object; o; o = o->parent())
    if (o->markedForDestroy()) return true;
  return false;
}

namespace {

bool HasListener(const GameObject& object, TriggerCallback report) {
  if (!object.MayHearTrigger(report)) return false;
  const auto& components = object.components();
  return std::any_of(components.begin(), components.end(),
                     [report](auto& c) { return c->HandlesTrigger(report); });
}

}  // namespace

template <class Valid>
void TriggerContacts::Deliver(Collider& receiver, Collider& other, TriggerCallback report,
                              Valid stillValid) {
  GameObject& object = receiver.gameObject();
  if (!object.MayHearTrigger(report)) return;
  // Only the components whose type handles the report are called; on an object with none of
  // them nothing runs, so nothing could change either.
  const auto& components = object.components();
  size_t listeners =
      static_cast<size_t>(std::count_if(components.begin(), components.end(),
                                        [report](auto& c) { return c->HandlesTrigger(report); }));
  if (listeners == 0 || MarkedForRemoval(object)) return;
  Ref<GameObject> objectRef(&object);
  Ref<Collider> otherRef(&other);
  // Taken before the first call: a component added by a callback hears the next report.
  std::array<Ref<Component>, 8> nearby;
  std::vector<Ref<Component>> many;
  Ref<Component>* targets = nearby.data();
  if (listeners > nearby.size()) {
    many.resize(listeners);
    targets = many.data();
  }
  size_t count = 0;
  for (auto& c : components)
    if (c->HandlesTrigger(report)) targets[count++] = Ref<Component>(c.get());
  for (size_t k = 0; k < count; ++k) {
    if (!objectRef || !otherRef || !stillValid()) return;
    Component* target = targets[k].Get();
    if (!target || !target->isActiveAndEnabled()) continue;
    CallReport(*target, report, other);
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

void TriggerContacts::DeliverBothWays(uint64_t serial, TriggerCallback report, size_t hint) {
  auto valid = [this, serial] { return Find(serial) != nullptr; };
  // Serials are unique: the pair at the place hinted, when it is this one, is what Find would
  // return, without the search.
  const Contact* contact =
      hint < contacts_.size() && contacts_[hint].serial == serial ? &contacts_[hint] : Find(serial);
  if (!contact) return;
  // Most pairs have no listener for the report on either side (a floor under a pickup that only
  // hears its enter): then nothing would run, and the delivery below is spared.
  const Collider* a = contact->first.Get();
  const Collider* b = contact->second.Get();
  if (!a || !b) return;
  if (!HasListener(a->gameObject(), report) && !HasListener(b->gameObject(), report)) return;
  // Copied out: a callback may grow or shrink the contact list.
  Ref<Collider> first = contact->first, second = contact->second;
  if (first && second) Deliver(*first, *second, report, valid);
  if (valid() && first && second) Deliver(*second, *first, report, valid);
}

bool TriggerContacts::SameAsKept(const std::vector<Body>& bodies) const {
  if (touching_.size() != contacts_.size()) return false;
  for (size_t k = 0; k < touching_.size(); ++k) {
    auto [i, j] = touching_[k];
    // A live Ref names the collider it was made from: a freed one's reads as null.
    if (contacts_[k].first.Get() != bodies[i].collider) return false;
    if (contacts_[k].second.Get() != bodies[j].collider) return false;
  }
  return true;
}

void TriggerContacts::Match(const std::vector<Body>& bodies, std::vector<uint64_t>& entered,
                            std::vector<uint64_t>& stayed, std::vector<Contact>& added,
                            std::vector<Contact>& ended) {
  existing_.clear();
  for (size_t k = 0; k < contacts_.size(); ++k)
    if (contacts_[k].first && contacts_[k].second)
      existing_.push_back({KeyOf(contacts_[k].first.Id(), contacts_[k].second.Id()), k});
  std::sort(existing_.begin(), existing_.end());

  kept_.assign(contacts_.size(), false);
  for (auto [i, j] : touching_) {
    Collider* a = bodies[i].collider;
    Collider* b = bodies[j].collider;
    PairKey key = KeyOf(a->Id(), b->Id());
    auto it = std::lower_bound(existing_.begin(), existing_.end(), key,
                               [](const auto& e, const PairKey& k) { return e.first < k; });
    if (it != existing_.end() && it->first == key) {
      kept_[it->second] = true;
      stayed.push_back(contacts_[it->second].serial);
    } else {
      added.push_back({nextSerial_++, Ref<Collider>(a), Ref<Collider>(b)});
      entered.push_back(added.back().serial);
    }
  }
  size_t keptCount = 0;
  for (size_t k = 0; k < contacts_.size(); ++k) {
    if (kept_[k])
      contacts_[keptCount++] = std::move(contacts_[k]);
    else
      ended.push_back(std::move(contacts_[k]));
  }
  contacts_.resize(keptCount);
  for (auto& c : added) contacts_.push_back(std::move(c));
}

void TriggerContacts::Step(const std::vector<Body>& bodies) {
  // Pairs touching now, each once, ordered by the earlier-registered collider.
  touching_.clear();
  // Plain pointers: the compiler cannot know that adding a pair leaves `bodies` alone, and would
  // read its size again on every turn.
  const Body* all = bodies.data();
  const size_t count = bodies.size();
  for (size_t i = 0; i < count; ++i) {
    const Body& zone = all[i];
    if (!zone.trigger) continue;
    // The zone's bounds by value: read once for the loop, not again with every other body.
    const Vector3 zoneMin = zone.boundsMin, zoneMax = zone.boundsMax;
    for (size_t j = 0; j < count; ++j) {
      const Body& other = all[j];
      // The bounds reject most pairs before anything else is looked at.
      if (!BoundsOverlap(zoneMin, zoneMax, other.boundsMin, other.boundsMax)) continue;
      if (j == i || (other.trigger && j < i)) continue;
      if (other.object == zone.object) continue;
      if (Overlaps(*zone.shape, *other.shape))
        touching_.emplace_back(std::min(i, j), std::max(i, j));
    }
  }
  std::sort(touching_.begin(), touching_.end());

  std::vector<uint64_t> entered = std::move(enteredScratch_), stayed = std::move(stayedScratch_);
  std::vector<Contact> added = std::move(addedScratch_), ended = std::move(endedScratch_);
  entered.clear();
  stayed.clear();
  added.clear();
  ended.clear();
  if (SameAsKept(bodies)) {
    // Most steps: every pair touching was touching before, and nothing else was. Each is a stay,
    // in the order of the list, as the search below would find too at greater cost.
    for (const Contact& c : contacts_) stayed.push_back(c.serial);
  } else {
    Match(bodies, entered, stayed, added, ended);
  }

  // Exits first, so that a body moving from one zone into the next leaves before it arrives.
  for (auto& c : ended) {
    Ref<Collider> first = c.first, second = c.second;
    auto valid = [] { return true; };
    if (first && second) Deliver(*first, *second, kTriggerExitCallback, valid);
    if (first && second) Deliver(*second, *first, kTriggerExitCallback, valid);
  }
  for (uint64_t serial : entered) DeliverBothWays(serial, kTriggerEnterCallback);
  // On most steps the stays are the kept pairs in the order of the list: the k-th is at place k
  // unless a report before it changed the list.
  for (size_t k = 0; k < stayed.size(); ++k) DeliverBothWays(stayed[k], kTriggerStayCallback, k);
  // The lists hold no reference once the reports are out.
  ended.clear();
  added.clear();
  enteredScratch_ = std::move(entered);
  stayedScratch_ = std::move(stayed);
  addedScratch_ = std::move(added);
  endedScratch_ = std::move(ended);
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
    Deliver(*survivor, collider, kTriggerExitCallback, valid);
    if (ending == Ending::BothSides && self && Ref<Collider>(survivor))
      Deliver(collider, *survivor, kTriggerExitCallback, valid);
  }
}

}  // namespace gw
