/*
 * Translates Box2D's fixture callbacks into collider slots: begin and end reports go to the
 * contact book, and filter questions go to the world. Only reports depend on stepping_; the filter
 * answers at any time.
 */
#include "platform/physics/detail/box2d_callbacks.h"

#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include "platform/physics/detail/body_record.h"
#include "platform/physics/detail/contact_book.h"
#include "platform/physics/detail/world_impl.h"

namespace pim::physics {
namespace {

// Every fixture's user data must hold its ColliderSlot's address, since the result is dereferenced
// unchecked.
ColliderSlot& slotOf(b2Fixture* fixture) { return *reinterpret_cast<ColliderSlot*>(fixture->GetUserData().pointer); }

}  // namespace

void Box2dCallbacks::BeginContact(b2Contact* contact) {
  if (stepping_) book_.queue(true, slotOf(contact->GetFixtureA()), slotOf(contact->GetFixtureB()));
}

void Box2dCallbacks::EndContact(b2Contact* contact) {
  if (stepping_) book_.queue(false, slotOf(contact->GetFixtureA()), slotOf(contact->GetFixtureB()));
}

bool Box2dCallbacks::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
  return world_.shouldTouch(slotOf(fixtureA), slotOf(fixtureB), fixtureA->IsSensor() || fixtureB->IsSensor());
}

}  // namespace pim::physics
