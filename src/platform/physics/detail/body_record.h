#pragma once
// What the world keeps per scene object that takes part in physics (a BodyRecord) and per
// enabled collider (a ColliderSlot). Components point at their record or slot; the world
// clears those pointers when it lets go.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/collider_2d.h"
#include "platform/physics/detail/collider_geometry.h"
#include "platform/physics/rigidbody_2d.h"

class b2Body;
class b2Fixture;

namespace pim {
class GameObject;
}

namespace pim::physics {

struct BodyRecord;

/// The collider's exact type when it is one of ours, whose shape the world reads directly.
enum class PlainCollider : uint8_t { Other, Box, Circle };

/// One of a slot's contact pairs: the other slot's serial and the pair's entry in the book.
struct PairLink {
  uint64_t serial = 0;
  uint32_t pair = 0;
};

struct ColliderSlot {
  // Read by the removal pass for every slot in every step (the first cache line; the pool
  // starts slots on one).
  Collider2D* collider = nullptr;
  b2Fixture* fixture = nullptr;
  /// Let go (disabled or destroyed); the record drops it at the next compaction.
  bool removed = false;
  PlainCollider plain = PlainCollider::Other;
  // What the current fixture was built from.
  bool builtTrigger = false;
  Vec2 builtScale{1, 1};
  ColliderShape builtShape;
  // Read for every stay of the slot's pairs.
  /// The engine's componentsVersion when `stayListeners` was last known to be current.
  uint64_t stayListenersVersion = ~uint64_t{0};
  /// The components of the collider's object that may handle OnTriggerStay2D (all but those
  /// known not to), in component order, made when the object's component list stamp was
  /// `stayListenersStamp`: the first ones in the slot itself (most objects have one or none),
  /// the rest in `moreStayListeners`.
  static constexpr uint32_t kInlineStayListeners = 2;
  Component* stayListeners[kInlineStayListeners] = {};
  uint32_t stayListenerCount = 0;
  uint64_t stayListenersStamp = ~uint64_t{0};
  std::vector<Component*> moreStayListeners;
  Component* stayListener(uint32_t i) const {
    return i < kInlineStayListeners ? stayListeners[i] : moreStayListeners[i - kInlineStayListeners];
  }
  BodyRecord* record = nullptr;
  /// Enable order; keys contact pairs. A collider enabled again gets a new serial.
  uint64_t serial = 0;
  PlacedShape placed;
  /// The slots this one has a pair with in the contact book, and the pairs' entries (in no order).
  std::vector<PairLink> partners;
};

struct BodyRecord {
  // The removal pass reads the fields up to `dead` for every record in every step: they fit in
  // the record's first cache line (the pool starts records on one).
  GameObject* object = nullptr;
  /// The object's Rigidbody2D (enabled or not), or nullptr for an implicit static body.
  Rigidbody2D* rigidbody = nullptr;
  /// slots.front() when the record has exactly one slot (most have), else nullptr: the removal
  /// pass reaches it without reading the list.
  ColliderSlot* soleSlot = nullptr;
  /// The body of the object's type: carries solid colliders, and triggers of dynamic bodies.
  b2Body* body = nullptr;
  uint64_t seenStamp = 0;
  /// The object's world scale at `seenStamp`; pose and scale are read again only when the
  /// transform chain's change stamp moves on.
  Vec2 lastScale{1, 1};
  RigidbodyType2D builtType = RigidbodyType2D::Static;
  int builtLayer = 0;
  bool seenOnce = false;
  /// pendingPose differs from lastPose: the bodies have yet to jump there.
  bool poseMoved = false;
  /// pendingPose and lastScale are values Box2D can take (see WorldImpl::physicsSafe).
  bool poseScaleSafe = true;
  /// Set by the step's removal pass: nothing to build or rebuild (see WorldImpl::step).
  bool unchanged = false;
  /// No components left; dropped at the next compaction.
  bool dead = false;
  /// Made by the world's RecordPool, as the record is. Call slotsChanged after changing it.
  std::vector<ColliderSlot*> slots;
  /// A dynamic body without gravity that carries the triggers of a static or kinematic object,
  /// so that their overlaps with static and kinematic colliders are reported too (a static
  /// object's one sleeps).
  b2Body* sensorBody = nullptr;
  /// The object's pose, scale or a collider held a value Box2D cannot take (logged once).
  bool refusedUnsafeValues = false;
  bool restoreVelocity = false;
  /// Watches the object: a record must never outlive it (see WorldImpl::abandon).
  std::weak_ptr<void> objectAlive;
  /// The transform pose the bodies last took or wrote back; a different transform means game
  /// code moved the object.
  Pose lastPose;
  Pose pendingPose;  // the world pose read at seenStamp
  /// Body pose before the step (rotation in radians), to see whether the step moved it.
  Pose stepStartPose;
  Vec2 savedVelocity{};

  void slotsChanged() { soleSlot = slots.size() == 1 ? slots.front() : nullptr; }
  void setPendingPose(const Pose& pose) {
    pendingPose = pose;
    poseMoved = pendingPose != lastPose;
  }
  bool desiredSimulated() const { return !rigidbody || (rigidbody->active_ && rigidbody->simulated_); }
  bool hasBodies() const { return body || sensorBody; }
  /// Anything of this record in the Box2D world: its bodies or fixtures on the shared body.
  bool built() const {
    if (hasBodies()) return true;
    for (auto& s : slots)
      if (s->fixture) return true;
    return false;
  }
  bool empty() const {
    if (rigidbody) return false;
    for (auto& s : slots)
      if (!s->removed) return false;
    return true;
  }
};

}  // namespace pim::physics
