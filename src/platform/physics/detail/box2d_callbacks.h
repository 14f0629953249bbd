#pragma once
// The Box2D listener and filter of the world. The listener only queues begin/end reports into
// the contact book while the world steps (Box2D also reports ends when fixtures are destroyed;
// the world has already settled those pairs itself). The filter decides which fixture pairs
// may touch at all.

#include <box2d/b2_world_callbacks.h>

namespace pim::physics {

class ContactBook;
class WorldImpl;

class Box2dCallbacks : public b2ContactListener, public b2ContactFilter {
public:
  Box2dCallbacks(WorldImpl& world, ContactBook& book) : world_(world), book_(book) {}

  /// Reports are queued only between these two calls.
  void setStepping(bool stepping) { stepping_ = stepping; }

  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;
  bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;

private:
  WorldImpl& world_;
  ContactBook& book_;
  bool stepping_ = false;
};

}  // namespace pim::physics
