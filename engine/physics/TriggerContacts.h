#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/FrameCallback.h"
#include "engine/core/Ref.h"
#include "engine/physics/WorldShape.h"

namespace gw {

class Collider;
class Component;
class GameObject;

// Which pairs of colliders touch, with at least one of them a trigger, and the reports that follow
// from it. A pair's first fixed step together reports enter, every later step together stay, and
// the first step apart exit. Each report goes to every enabled component on the one object with
// the other object's collider as argument, and back. A collider that leaves the world ends its
// pairs at once; who hears the exit then is the `Ending`.
//
// Reports never reach a dead or disabled component, an inactive object, or an object that is
// marked for removal (so a pickup that removes itself on its first enter is not paid twice).
// A component whose type leaves a report's handler alone is not called for it.
// Callbacks may move, activate, deactivate or destroy anything: pairs are re-checked before every
// single call.
class TriggerContacts {
 public:
  // One collider as the step sees it: its volume is taken once, at the start of the step. The
  // shape is the collider's own (ComputeWorldShape), which holds until its next call: nothing
  // calls it while the step looks for pairs, and the reports no longer read it. What the search
  // reads of every body sits beside it, so that the loop over all pairs stays in one array.
  struct Body {
    Collider* collider;
    const WorldShape* shape;
    Vector3 boundsMin, boundsMax;
    const GameObject* object;  // the collider's
    bool trigger;              // the collider's isTrigger
  };

  // Who hears about a pair that ends because one collider leaves the world.
  enum class Ending {
    Silent,        // removed with its scene, at shutdown, at once, or freed without lifecycle calls
    SurvivorOnly,  // the collider's object is deactivated, or removed by Destroy
    BothSides,     // only the collider was disabled: its object still hears the exit
  };

  // Works out this step's pairs from `bodies` (in registration order) and delivers exit, then
  // enter, then stay reports.
  void Step(const std::vector<Body>& bodies);
  // Ends every pair `collider` takes part in.
  void EndAllOf(Collider& collider, Ending ending);

  // The object or one of its ancestors is marked for removal at the end of the frame.
  static bool MarkedForRemoval(const GameObject& object);

  size_t size() const { return contacts_.size(); }
  bool Touching(const Collider& a, const Collider& b) const;

 private:
  struct Contact {
    uint64_t serial;
    Ref<Collider> first;  // registered earlier
    Ref<Collider> second;
  };

  const Contact* Find(uint64_t serial) const;
  // Whether the pairs touching now are the pairs kept, each the same two colliders in the same
  // place of the list.
  bool SameAsKept(const std::vector<Body>& bodies) const;
  // Sorts the pairs touching now into stays of kept pairs and enters of new ones; the pairs no
  // longer touching move to `ended`.
  void Match(const std::vector<Body>& bodies, std::vector<uint64_t>& entered,
             std::vector<uint64_t>& stayed, std::vector<Contact>& added,
             std::vector<Contact>& ended);
  // `receiver`'s object hears `report` about `other`, while `stillValid` holds.
  template <class Valid>
  static void Deliver(Collider& receiver, Collider& other, TriggerCallback report,
                      Valid stillValid);
  // `hint`: where in the list the pair probably is (a wrong hint costs only the search).
  void DeliverBothWays(uint64_t serial, TriggerCallback report, size_t hint = SIZE_MAX);

  std::vector<Contact> contacts_;  // in serial order
  // Scratch of the step's pair search, kept to spare the allocations; free once reports begin.
  std::vector<std::pair<size_t, size_t>> touching_;
  std::vector<std::pair<std::pair<uint64_t, uint64_t>, size_t>> existing_;
  std::vector<bool> kept_;
  // The step's report lists, lent out while it delivers (a callback may run another step, which
  // then starts its own), and taken back afterwards for their capacity.
  std::vector<uint64_t> enteredScratch_, stayedScratch_;
  std::vector<Contact> addedScratch_, endedScratch_;
  uint64_t nextSerial_ = 1;
};

}  // namespace gw
