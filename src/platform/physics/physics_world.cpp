/*
 * Forwards the public physics calls to one WorldImpl, which this object owns and which holds the
 * simulation state. Control enters through fixedStep and beforeSceneUnload, while game code comes
 * in through the queries, the layer matrix and the counters. The overlap calls that return one
 * collider run the full query and keep the head of its list.
 */
#include "platform/physics/physics_world.h"

#include "platform/physics/detail/world_impl.h"

namespace pim {

PhysicsWorld::PhysicsWorld() : PhysicsWorld(Settings{}) {}

PhysicsWorld::PhysicsWorld(Settings settings) : impl_(std::make_unique<physics::WorldImpl>(settings)) {}

// Defined here because unique_ptr needs the complete WorldImpl to delete it, and the header only
// declares that class.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::fixedStep(Engine& engine) { impl_->step(engine); }

void PhysicsWorld::beforeSceneUnload(Engine&) { impl_->sceneUnloading(); }

Collider2D* PhysicsWorld::overlapPoint(Vec2 point, uint32_t layerMask) {
  auto all = impl_->overlapPointAll(point, layerMask);
  // The list is in pick order, so its head is the best match.
  return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> PhysicsWorld::overlapPointAll(Vec2 point, uint32_t layerMask) {
  return impl_->overlapPointAll(point, layerMask);
}

Collider2D* PhysicsWorld::overlapBox(Vec2 center, Vec2 size, float angleDegrees, uint32_t layerMask) {
  auto all = impl_->overlapBoxAll(center, size, angleDegrees, layerMask);
  return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> PhysicsWorld::overlapBoxAll(Vec2 center, Vec2 size, float angleDegrees, uint32_t layerMask) {
  return impl_->overlapBoxAll(center, size, angleDegrees, layerMask);
}

RaycastHit2D PhysicsWorld::raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask) {
  return impl_->raycast(origin, direction, distance, layerMask);
}

void PhysicsWorld::ignoreLayerCollision(int a, int b, bool ignore) { impl_->ignoreLayerCollision(a, b, ignore); }

bool PhysicsWorld::getIgnoreLayerCollision(int a, int b) const { return !impl_->layersCollide(a, b); }

uint64_t PhysicsWorld::stepCount() const { return impl_->stepCount(); }

size_t PhysicsWorld::touchingPairCount() const { return impl_->contacts().pairCount(); }

bool PhysicsWorld::isTouching(const Collider2D& a, const Collider2D& b) const {
  // A collider without a slot has no contacts to look up, and the next line dereferences both
  // slots.
  if (!a.slot_ || !b.slot_) return false;
  return impl_->contacts().touching(*a.slot_, *b.slot_);
}

int PhysicsWorld::bodyCount() const { return impl_->bodyCount(); }

}  // namespace pim
