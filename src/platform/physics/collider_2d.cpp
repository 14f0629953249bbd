/*
 * Answers geometry queries from the object's live transform, without needing the physics world,
 * and passes enabling, disabling and destruction on to that world. slot_ shows that the collider
 * is already registered, and world_ says whom to tell when it leaves.
 */
#include "platform/physics/collider_2d.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/detail/collider_geometry.h"
#include "platform/physics/detail/world_impl.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody_2d.h"

namespace pim {
namespace {

physics::PlacedShape placedNow(const Collider2D& c) {
  Vec3 s = c.transform().lossyScale();
  return physics::placeShape(c.shape(), {s.x, s.y});
}

physics::Pose poseNow(const Collider2D& c) { return {c.transform().position().xy(), c.transform().rotation()}; }

}  // namespace

const std::string& Collider2D::name() const { return gameObject().name(); }
const std::string& Collider2D::tag() const { return gameObject().tag(); }
bool Collider2D::compareTag(std::string_view tag) const { return gameObject().compareTag(tag); }

Rigidbody2D* Collider2D::attachedRigidbody() const { return gameObject().getComponent<Rigidbody2D>(); }

Bounds2D Collider2D::bounds() const { return physics::worldBounds(placedNow(*this), poseNow(*this)); }

bool Collider2D::overlapPoint(Vec2 point) const {
  return physics::containsPoint(placedNow(*this), poseNow(*this), point);
}

// A registered collider can have a slot without a fixture, so both are tested.
bool Collider2D::simulated() const { return slot_ && slot_->fixture; }

void Collider2D::OnEnable() {
  // Already registered: enabling again must not register it twice.
  if (slot_) return;
  if (auto* world = engine().system<PhysicsWorld>()) world->impl_->colliderEnabled(*this);
}

void Collider2D::OnDisable() {
  if (world_) world_->colliderDisabled(*this);
}

void Collider2D::OnDestroy() {
  // Covers a collider still registered at destruction; a null world_ leaves nothing to undo.
  if (world_) world_->colliderDisabled(*this);
}

}  // namespace pim
