#pragma once
// The Box2D side of PhysicsWorld: one BodyRecord per scene object with physics components,
// kept in step with the objects' transforms and components, and the world's step and queries.
//
// Changes that end contacts (a collider disabled or destroyed, a body leaving the simulation,
// an object deactivated or destroyed) are applied at once and deliver their exits at once.
// Additions (a collider or body enabled again) are built lazily: at the next fixed step, or
// at the next query.

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/math.h"
#include "platform/physics/detail/body_record.h"
#include "platform/physics/detail/contact_book.h"
#include "platform/physics/detail/record_pool.h"
#include "platform/physics/physics_world.h"

class b2World;

namespace pim {
class Engine;
class GameObject;
}  // namespace pim

namespace pim::physics {

class Box2dCallbacks;

class WorldImpl {
public:
  explicit WorldImpl(PhysicsWorld::Settings settings);
  ~WorldImpl();
  WorldImpl(const WorldImpl&) = delete;
  WorldImpl& operator=(const WorldImpl&) = delete;

  // ---- component hooks ----
  void colliderEnabled(Collider2D& collider);
  /// Ends the collider's contacts (exits delivered now) and takes it out of the world.
  void colliderDisabled(Collider2D& collider);
  void rigidbodyAwake(Rigidbody2D& body);
  /// The body left the simulation (disabled or simulated = false): contacts end now.
  void rigidbodyLeftSimulation(Rigidbody2D& body);
  void rigidbodyDestroyed(Rigidbody2D& body);

  // ---- frame ----
  void step(Engine& engine);
  /// Objects of the old scene leave without exits to themselves; survivors hear the exits.
  void sceneUnloading();

  // ---- queries (world_queries.cpp) ----
  std::vector<Collider2D*> overlapPointAll(Vec2 point, uint32_t layerMask);
  std::vector<Collider2D*> overlapBoxAll(Vec2 center, Vec2 size, float angleDegrees, uint32_t layerMask);
  RaycastHit2D raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask);

  // ---- layers ----
  void ignoreLayerCollision(int a, int b, bool ignore);
  bool layersCollide(int a, int b) const;
  /// The filter: may these two fixtures touch?
  bool shouldTouch(const ColliderSlot& a, const ColliderSlot& b, bool sensor) const;

  uint64_t stepCount() const { return steps_; }
  const ContactBook& contacts() const { return book_; }
  int bodyCount() const;

private:
  /// Creates the Box2D world with the world's settings (an empty one replaces the old).
  void newBox2dWorld();
  BodyRecord& recordFor(GameObject& object);
  void linkRigidbody(BodyRecord& record, Rigidbody2D& body);
  void adopt(Engine& engine);
  void compact();
  /// `checkOrphans`: look for records whose object was freed behind their back.
  bool removalPass(bool checkOrphans);
  /// The removal pass for a record that is not as built (or whose object may be gone): takes
  /// out what left, and lists the record for the build pass when it has work there.
  void removeOrNote(BodyRecord& record, bool checkOrphans, size_t& listed);
  void listForBuild(BodyRecord& record, size_t& listed);
  /// Nothing to take out, build or rebuild for the record (what the removal pass finds for
  /// most records in most steps).
  static bool asBuilt(const BodyRecord& record);
  void buildPass(bool forQuery);
  /// The step's build pass after a removal pass that ran no callback: only the records that
  /// pass listed in toBuild_.
  void buildListed();
  void build(BodyRecord& record, bool forQuery);
  /// The part of build that runs every step: rigidbody settings, MovePosition, step start.
  void syncBodies(BodyRecord& record, bool forQuery);
  void writeBack(BodyRecord& record);
  void removeSlot(ColliderSlot& slot, ExitAudience audience);
  void retire(BodyRecord& record, ExitAudience audience);
  /// Lets the record go without a callback or a Box2D call: the whole world is being replaced.
  void dropSilently(BodyRecord& record);
  /// Checked for every record in every pass, so the check itself is inline.
  bool abandonIfOrphaned(BodyRecord& record) { return record.objectAlive.expired() && abandon(record); }
  bool abandon(BodyRecord& record);
  void endContacts(BodyRecord& record, ExitAudience audience);
  void destroyBodies(BodyRecord& record);
  void markDeadIfEmpty(BodyRecord& record);
  b2Body* ensureBody(BodyRecord& record, bool sensorBody, const Pose& pose);
  /// False (logged once per object) when the object's values would trip Box2D.
  /// `shapesToo`: check the colliders' placed shapes as well (when one is about to be built).
  bool physicsSafe(BodyRecord& r, const Pose& pose, Vec2 scale, bool shapesToo);
  // The parts of physicsSafe checked every step (the first only when pose or scale change).
  static bool poseScaleSafe(const Pose& pose, Vec2 scale);
  static bool velocitySafe(const BodyRecord& r);
  void createFixture(BodyRecord& record, ColliderSlot& slot, Vec2 scale, const Pose& pose);
  void destroyFixture(ColliderSlot& slot);
  bool usableInQuery(const ColliderSlot& slot, uint32_t layerMask) const;
  void sortByPick(std::vector<ColliderSlot*>& slots) const;

  PhysicsWorld::Settings settings_;
  ContactBook book_;
  std::unique_ptr<Box2dCallbacks> callbacks_;
  std::unique_ptr<b2World> world_;
  /// One dynamic body, never moving, for the triggers of every static object: triggers see
  /// kinematic bodies without costing Box2D an island per trigger.
  RecordPool pool_;  // before records_: outlives them
  std::vector<BodyRecord*> records_;
  std::unordered_map<const GameObject*, BodyRecord*> byObject_;
  /// Filled by each removal pass: the records the build pass has something to do for.
  std::vector<BodyRecord*> toBuild_;
  std::array<uint32_t, 32> collisionMask_{};
  uint64_t nextSerial_ = 1;
  uint64_t steps_ = 0;
  uint64_t objectsFreedSeen_ = 0;
  bool adopted_ = false;
  /// A slot or record was let go since the last compaction.
  bool needsCompact_ = false;
};

}  // namespace pim::physics
