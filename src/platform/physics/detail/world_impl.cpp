#include "platform/physics/detail/world_impl.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>
#include <typeinfo>

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/detail/box2d_callbacks.h"

namespace pim::physics {
namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;
// Removal passes repeat while exit callbacks keep changing the world; this bounds a callback
// chain that never settles.
constexpr int kMaxRemovalPasses = 8;

b2BodyType toBox2d(RigidbodyType2D type) {
  switch (type) {
    case RigidbodyType2D::Dynamic:
      return b2_dynamicBody;
    case RigidbodyType2D::Kinematic:
      return b2_kinematicBody;
    case RigidbodyType2D::Static:
      break;
  }
  return b2_staticBody;
}

// `collider->shape() == builtShape`, without the virtual call for our own two colliders: the
// removal pass asks it of every collider in every step. (An exact BoxCollider2D's shape always
// has the box kind and the default radius, a circle's the default size.)
[[gnu::always_inline]] inline bool shapeUnchanged(const ColliderSlot& s) {
  const Collider2D& c = *s.collider;
  switch (s.plain) {
    case PlainCollider::Box:
      return static_cast<const BoxCollider2D&>(c).size == s.builtShape.size && c.offset == s.builtShape.offset;
    case PlainCollider::Circle:
      return static_cast<const CircleCollider2D&>(c).radius == s.builtShape.radius && c.offset == s.builtShape.offset;
    case PlainCollider::Other:
      break;
  }
  return c.shape() == s.builtShape;
}

// The same bits: one comparison where equal floats take two each. Only +0 against -0 differs
// from ==, and the fast path below that uses it then hands the record to the full checks.
inline bool sameBits(Vec2 a, Vec2 b) { return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b); }

// shapeUnchanged for the fast path: true only when it is (bit for bit) as built.
[[gnu::always_inline]] inline bool shapeSameBits(const ColliderSlot& s) {
  const Collider2D& c = *s.collider;
  switch (s.plain) {
    case PlainCollider::Box:
      return sameBits(static_cast<const BoxCollider2D&>(c).size, s.builtShape.size) &&
             sameBits(c.offset, s.builtShape.offset);
    case PlainCollider::Circle:
      return static_cast<const CircleCollider2D&>(c).radius == s.builtShape.radius &&
             sameBits(c.offset, s.builtShape.offset);
    case PlainCollider::Other:
      break;
  }
  return c.shape() == s.builtShape;
}

// Without a Rigidbody2D of its own, a collider is static — unless an ancestor has a moving
// body: then it travels with that ancestor as a transform-driven kinematic body.
[[gnu::noinline]] RigidbodyType2D typeFromAncestors(const GameObject& object) {
  for (const GameObject* up = object.parent(); up; up = up->parent())
    if (const auto* rb = up->getComponent<Rigidbody2D>(); rb && rb->bodyType() != RigidbodyType2D::Static)
      return RigidbodyType2D::Kinematic;
  return RigidbodyType2D::Static;
}

inline RigidbodyType2D bodyTypeOf(const BodyRecord& r) {
  if (r.rigidbody) return r.rigidbody->bodyType();
  if (!r.object->transform().parent()) return RigidbodyType2D::Static;
  return typeFromAncestors(*r.object);
}

Pose poseOf(const GameObject& go) {
  const Transform& t = go.transform();
  return {t.position().xy(), t.rotation()};
}

}  // namespace

WorldImpl::WorldImpl(PhysicsWorld::Settings settings)
    : settings_(settings),
      callbacks_(std::make_unique<Box2dCallbacks>(*this, book_)) {
  newBox2dWorld();
  collisionMask_.fill(0xffffffffu);
}

void WorldImpl::newBox2dWorld() {
  world_ = std::make_unique<b2World>(b2Vec2(0.0f, 0.0f));
  // Bodies never sleep (each body says so): a sleeping body next to a static one would stop
  // reporting contacts, and game code moves bodies by their transforms, which does not wake
  // them. The one exception is the sensor body of a static object's triggers (see ensureBody).
  world_->SetContactListener(callbacks_.get());
  world_->SetContactFilter(callbacks_.get());
  // Actors walk a few units per second against walls a tenth of a unit thick: they cannot pass
  // through anything within one 0.02 s step, so the time-of-impact pass is pure cost.
  world_->SetContinuousPhysics(false);
}

WorldImpl::~WorldImpl() {
  for (BodyRecord* r : records_) {
    for (ColliderSlot* s : r->slots) pool_.destroy(s);
    pool_.destroy(r);
  }
}

// ---------------------------------------------------------------- records

BodyRecord& WorldImpl::recordFor(GameObject& object) {
  auto it = byObject_.find(&object);
  if (it != byObject_.end()) return *it->second;
  BodyRecord* record = pool_.make<BodyRecord>();
  record->object = &object;
  record->objectAlive = object.lifeToken().watch();
  record->builtLayer = object.layer();
  BodyRecord& ref = *record;
  records_.push_back(record);
  byObject_[&object] = &ref;
  // The object's Rigidbody2D joins in its own Awake (until then the colliders count as
  // static): a body that never wakes must never be linked, as it would never say goodbye.
  return ref;
}

void WorldImpl::linkRigidbody(BodyRecord& record, Rigidbody2D& body) {
  record.rigidbody = &body;
  body.record_ = &record;
  body.world_ = this;
}

void WorldImpl::markDeadIfEmpty(BodyRecord& record) {
  if (record.dead || !record.empty()) return;
  record.dead = true;
  needsCompact_ = true;
  if (auto it = byObject_.find(record.object); it != byObject_.end() && it->second == &record) byObject_.erase(it);
  destroyBodies(record);
}

void WorldImpl::compact() {
  if (!needsCompact_) return;
  needsCompact_ = false;
  for (BodyRecord* r : records_) {
    if (r->dead) continue;
    std::erase_if(r->slots, [this](ColliderSlot* s) {
      const bool gone = s->removed;
      if (gone) pool_.destroy(s);
      return gone;
    });
    r->slotsChanged();
  }
  std::erase_if(records_, [this](BodyRecord* r) {
    if (!r->dead) return false;
    for (ColliderSlot* s : r->slots) pool_.destroy(s);
    pool_.destroy(r);
    return true;
  });
}

void WorldImpl::adopt(Engine& engine) {
  // Components enabled before the world joined the engine never announced themselves.
  adopted_ = true;
  for (GameObject* go : engine.allObjects()) {
    if (!go->activeInHierarchy()) continue;
    for (auto* rb : go->getComponents<Rigidbody2D>())
      if (!rb->record_) rigidbodyAwake(*rb);
    for (auto* c : go->getComponents<Collider2D>())
      if (!c->slot_ && c->isActiveAndEnabled()) colliderEnabled(*c);
  }
}

// ---------------------------------------------------------------- component hooks

void WorldImpl::colliderEnabled(Collider2D& collider) {
  if (collider.slot_) return;
  BodyRecord& record = recordFor(collider.gameObject());
  ColliderSlot* slot = pool_.make<ColliderSlot>();
  slot->collider = &collider;
  if (typeid(collider) == typeid(BoxCollider2D))
    slot->plain = PlainCollider::Box;
  else if (typeid(collider) == typeid(CircleCollider2D))
    slot->plain = PlainCollider::Circle;
  slot->record = &record;
  slot->serial = nextSerial_++;
  collider.slot_ = slot;
  collider.world_ = this;
  record.slots.push_back(slot);
  record.slotsChanged();
}

void WorldImpl::colliderDisabled(Collider2D& collider) {
  if (collider.slot_) removeSlot(*collider.slot_, ExitAudience::Everyone);
}

void WorldImpl::rigidbodyAwake(Rigidbody2D& body) {
  if (body.record_) return;
  BodyRecord& record = recordFor(body.gameObject());
  if (record.rigidbody) {
    log::warning("object \"" + body.transform().path() + "\": a second Rigidbody2D is ignored");
    return;
  }
  linkRigidbody(record, body);
}

void WorldImpl::rigidbodyLeftSimulation(Rigidbody2D& body) {
  BodyRecord* record = body.record_;
  if (!record || !record->built()) return;
  endContacts(*record, ExitAudience::Everyone);
  destroyBodies(*record);
}

void WorldImpl::rigidbodyDestroyed(Rigidbody2D& body) {
  BodyRecord* record = body.record_;
  if (!record) return;
  endContacts(*record, ExitAudience::Everyone);
  destroyBodies(*record);  // the colliders, if they stay, become static at the next step
  record->rigidbody = nullptr;
  body.record_ = nullptr;
  body.world_ = nullptr;
  markDeadIfEmpty(*record);
}


// ---------------------------------------------------------------- taking things out

void WorldImpl::endContacts(BodyRecord& record, ExitAudience audience) {
  // Index loop: an exit callback may enable another collider on this object.
  for (size_t i = 0; i < record.slots.size(); ++i) {
    ColliderSlot& slot = *record.slots[i];
    if (!slot.removed) book_.endPairsOf(slot, audience);
  }
}

void WorldImpl::destroyFixture(ColliderSlot& slot) {
  if (!slot.fixture) return;
  b2Body* body = slot.fixture->GetBody();
  body->DestroyFixture(slot.fixture);
  slot.fixture = nullptr;
  // A kinematic object's sensor body without triggers left would cost a step's work for nothing.
  BodyRecord& r = *slot.record;
  if (body == r.sensorBody && !body->GetFixtureList()) {
    world_->DestroyBody(body);
    r.sensorBody = nullptr;
  }
}

void WorldImpl::destroyBodies(BodyRecord& record) {
  for (auto& s : record.slots) s->fixture = nullptr;  // destroyed with their bodies
  if (record.body) {
    if (record.rigidbody) {
      b2Vec2 v = record.body->GetLinearVelocity();
      record.rigidbody->velocity_ = {v.x, v.y};
    }
    world_->DestroyBody(record.body);
    record.body = nullptr;
  }
  if (record.sensorBody) {
    world_->DestroyBody(record.sensorBody);
    record.sensorBody = nullptr;
  }
  record.restoreVelocity = false;
}

void WorldImpl::removeSlot(ColliderSlot& slot, ExitAudience audience) {
  if (slot.removed) return;
  slot.removed = true;  // first, so that nothing rebuilds it from inside the exits below
  needsCompact_ = true;
  slot.collider->slot_ = nullptr;
  slot.collider->world_ = nullptr;
  book_.endPairsOf(slot, audience);
  destroyFixture(slot);
  markDeadIfEmpty(*slot.record);
}

void WorldImpl::dropSilently(BodyRecord& record) {
  record.dead = true;
  needsCompact_ = true;
  for (auto& s : record.slots) {
    s->fixture = nullptr;  // goes with the world
    if (s->removed) continue;
    s->removed = true;
    s->collider->slot_ = nullptr;
    s->collider->world_ = nullptr;
  }
  if (record.rigidbody) {
    if (record.body) {
      // As destroyBodies does: the component keeps the body's last velocity.
      b2Vec2 v = record.body->GetLinearVelocity();
      record.rigidbody->velocity_ = {v.x, v.y};
    }
    record.rigidbody->record_ = nullptr;
    record.rigidbody->world_ = nullptr;
    record.rigidbody = nullptr;
  }
  record.body = record.sensorBody = nullptr;
  record.restoreVelocity = false;
}

void WorldImpl::retire(BodyRecord& record, ExitAudience audience) {
  if (record.dead) return;
  record.dead = true;
  needsCompact_ = true;
  if (auto it = byObject_.find(record.object); it != byObject_.end() && it->second == &record) byObject_.erase(it);
  endContacts(record, audience);
  for (auto& s : record.slots) {
    if (s->removed) continue;
    s->removed = true;
    s->collider->slot_ = nullptr;
    s->collider->world_ = nullptr;
    book_.endPairsOf(*s, audience);  // pairs begun by a callback during the exits above
  }
  destroyBodies(record);
  if (record.rigidbody) {
    record.rigidbody->record_ = nullptr;
    record.rigidbody->world_ = nullptr;
    record.rigidbody = nullptr;
  }
}

void WorldImpl::sceneUnloading() {
  bool anySurvivor = false;
  for (size_t i = 0; i < records_.size() && !anySurvivor; ++i) {
    BodyRecord& r = *records_[i];
    if (r.dead || abandonIfOrphaned(r)) continue;
    const GameObject* root = r.object;
    while (root->parent()) root = root->parent();
    anySurvivor = root->persistent();
  }
  if (!anySurvivor) {
    // Nobody would hear an exit (only survivors do): let every record go at once and start the
    // next scene in a new Box2D world, rather than ending contact by contact and destroying
    // body by body.
    for (auto& r : records_)
      if (!r->dead) dropSilently(*r);
    book_.clear();
    byObject_.clear();
    newBox2dWorld();
    return;
  }
  for (size_t i = 0; i < records_.size(); ++i) {
    BodyRecord& r = *records_[i];
    if (r.dead || abandonIfOrphaned(r)) continue;
    const GameObject* root = r.object;
    while (root->parent()) root = root->parent();
    if (!root->persistent()) retire(r, ExitAudience::PersistentOnly);
  }
  // Nothing left in Box2D: the next scene starts in a new world. Box2D hands out the memory of
  // destroyed bodies, fixtures and contacts again in reverse order, and a level built in the
  // old world's scattered blocks steps measurably slower than one built in fresh ones.
  if (world_->GetBodyCount() == 0) newBox2dWorld();
}

bool WorldImpl::abandon(BodyRecord& r) {
  // The object went without its components saying goodbye: let go of everything quietly,
  // touching none of its (freed) components.
  log::error("physics: an object was freed while still in the physics world; its contacts are dropped");
  r.dead = true;
  needsCompact_ = true;
  for (auto it = byObject_.begin(); it != byObject_.end(); ++it)
    if (it->second == &r) {
      byObject_.erase(it);
      break;
    }
  for (auto& s : r.slots) {
    if (s->removed) continue;
    s->removed = true;
    book_.dropPairsOf(*s);
    s->fixture = nullptr;
  }
  if (r.body) world_->DestroyBody(r.body);
  if (r.sensorBody) world_->DestroyBody(r.sensorBody);
  r.body = r.sensorBody = nullptr;
  r.rigidbody = nullptr;
  return true;
}

[[gnu::always_inline]] inline bool WorldImpl::asBuilt(const BodyRecord& r) {
  // The same checks as the full pass below and build() make, for a record that is exactly as
  // built, read once each in the order they sit in memory and with no call that could change
  // them in between.
  const GameObject& go = *r.object;
  if (go.destroyRequested() || go.layer() != r.builtLayer || !r.seenOnce || r.poseMoved || !r.poseScaleSafe)
    return false;
  if (const Rigidbody2D* rb = r.rigidbody) {
    if (!rb->active_ || !rb->simulated_ || rb->isDestroyed() || rb->bodyType_ != r.builtType || !velocitySafe(r))
      return false;
  } else if ((go.transform().parent() ? typeFromAncestors(go) : RigidbodyType2D::Static) != r.builtType) {
    return false;
  }
  if (r.builtType != RigidbodyType2D::Static && !r.body) return false;
  if (go.transform().worldChangeStamp() != r.seenStamp) return false;
  auto slotAsBuilt = [&r](const ColliderSlot& s) {
    if (s.removed) return true;
    const Collider2D& c = *s.collider;
    return !c.isDestroyed() && c.isTrigger == s.builtTrigger && s.fixture && sameBits(r.lastScale, s.builtScale) &&
           shapeSameBits(s);
  };
  if (r.soleSlot) return slotAsBuilt(*r.soleSlot);
  for (const ColliderSlot* s : r.slots)
    if (!slotAsBuilt(*s)) return false;
  return true;
}

void WorldImpl::listForBuild(BodyRecord& r, size_t& listed) {
  if (listed >= toBuild_.size()) toBuild_.resize(std::max(records_.size(), listed + 1));
  toBuild_[listed++] = &r;
}

bool WorldImpl::removalPass(bool checkOrphans) {
  const uint64_t exitsBefore = book_.exitCount();
  // toBuild_ holds a place for every record during the pass, so that the loop over the records
  // as built appends without a call (it then reads the record list once, not once a record).
  size_t listed = 0;
  size_t i = 0;
  while (i < records_.size()) {
    // (Exits of the full checks may have added records: room for them too.)
    if (toBuild_.size() < records_.size()) toBuild_.resize(records_.size());
    BodyRecord* const* records = records_.data();
    BodyRecord** out = toBuild_.data();
    const size_t count = records_.size();
    for (; i < count; ++i) {
      BodyRecord& r = *records[i];
      if (r.dead) {
        r.unchanged = false;
        continue;
      }
      if (checkOrphans || !asBuilt(r)) break;
      // Most records in most steps: nothing to take out, and only the every-step part of build
      // to do, for a record with a body to set.
      r.unchanged = true;
      if (r.body || (r.builtType != RigidbodyType2D::Static && r.sensorBody)) out[listed++] = &r;
    }
    if (i == count) break;
    removeOrNote(*records[i], checkOrphans, listed);
    ++i;
  }
  toBuild_.resize(listed);
  return book_.exitCount() != exitsBefore;
}

void WorldImpl::removeOrNote(BodyRecord& r, bool checkOrphans, size_t& listed) {
  r.unchanged = false;
  if (r.dead || (checkOrphans && abandonIfOrphaned(r))) return;
  if (r.object->destroyRequested()) {
    retire(r, ExitAudience::Everyone);
    return;
  }
  // While the record is at hand, see whether the build pass has anything to build or rebuild
  // for it: `unchanged` mirrors the checks of build().
  bool unchanged = true;
  const bool simulated = r.desiredSimulated();
  if (r.rigidbody && r.rigidbody->isDestroyed()) {
    rigidbodyDestroyed(*r.rigidbody);
    unchanged = false;
  }
  if (r.dead) return;
  if (!r.desiredSimulated() && r.built()) {
    endContacts(r, ExitAudience::Everyone);
    destroyBodies(r);
    unchanged = false;
  }
  for (size_t j = 0; j < r.slots.size(); ++j) {
    ColliderSlot& s = *r.slots[j];
    if (s.removed) continue;
    if (s.collider->isDestroyed()) {
      removeSlot(s, ExitAudience::Everyone);
      unchanged = false;
    } else if (s.collider->isTrigger != s.builtTrigger) {
      if (s.fixture) {
        // A trigger turned solid (or back) is a new kind of contact: end the old ones now.
        book_.endPairsOf(s, ExitAudience::Everyone);
        destroyFixture(s);
      }
      unchanged = false;
    } else if (unchanged && (!s.fixture || r.lastScale != s.builtScale || !shapeUnchanged(s))) {
      unchanged = false;
    }
  }
  if (r.dead) return;
  if (unchanged) {
    // Nothing ran since the checks above, so the object is alive and `simulated` holds.
    if (!simulated) return;  // build does nothing for it
    const GameObject& go = *r.object;
    unchanged = bodyTypeOf(r) == r.builtType && r.seenOnce && go.transform().worldChangeStamp() == r.seenStamp &&
                r.poseScaleSafe && velocitySafe(r) && !r.poseMoved && go.layer() == r.builtLayer &&
                (r.builtType == RigidbodyType2D::Static || r.body);
  }
  r.unchanged = unchanged;
  // An unchanged record only needs the every-step part of build, and only with a body to set.
  if (!unchanged || r.body || (r.sensorBody && r.builtType != RigidbodyType2D::Static)) listForBuild(r, listed);
}

// ---------------------------------------------------------------- building

b2Body* WorldImpl::ensureBody(BodyRecord& record, bool sensorBody, const Pose& pose) {
  b2Body*& body = sensorBody ? record.sensorBody : record.body;
  if (body) return body;
  b2BodyDef def;
  def.type = sensorBody ? b2_dynamicBody : toBox2d(record.builtType);
  def.position.Set(pose.position.x, pose.position.y);
  def.angle = pose.rotation * kDegToRad;
  def.gravityScale = 0.0f;
  def.allowSleep = false;
  if (sensorBody && record.builtType == RigidbodyType2D::Static) {
    // A static object's triggers sit on a body of their own that never moves, so it sleeps from
    // the start: Box2D then neither integrates it nor re-checks its bounds every step. Its
    // contacts are still updated whenever the other body is awake (actors never sleep), and
    // nothing wakes it (sensor contacts never do). One body per object, not one shared body:
    // Box2D looks up a body's contacts and fixtures in lists, which a shared body would make as
    // long as the level, and loads quadratic.
    def.allowSleep = true;
    def.awake = false;
  }
  def.fixedRotation = sensorBody || !record.rigidbody || record.rigidbody->fixedRotation;
  if (!sensorBody && record.rigidbody) {
    def.linearVelocity.Set(record.rigidbody->velocity_.x, record.rigidbody->velocity_.y);
    def.linearDamping = record.rigidbody->drag;
  }
  def.userData.pointer = reinterpret_cast<uintptr_t>(&record);
  body = world_->CreateBody(&def);
  return body;
}

namespace {

// Box2D asserts on values that are not finite, and its mass and bounds sums overflow long before
// the float range ends: values that reach it stay within this magnitude.
constexpr float kMaxWorldValue = 1e6f;

// One comparison: it is false for NaN and both infinities as well.
bool worldSafe(float v) { return std::fabs(v) <= kMaxWorldValue; }

}  // namespace

// Bitwise ands, so that the common all-safe case runs without branches.
bool WorldImpl::poseScaleSafe(const Pose& pose, Vec2 scale) {
  // A rotation only needs to be finite: it may grow without bound on something that spins.
  const unsigned safe = unsigned{worldSafe(pose.position.x)} & unsigned{worldSafe(pose.position.y)} &
                        unsigned{std::isfinite(pose.rotation)} & unsigned{worldSafe(scale.x)} &
                        unsigned{worldSafe(scale.y)};
  return safe != 0;
}

bool WorldImpl::velocitySafe(const BodyRecord& r) {
  return !r.rigidbody || (unsigned{worldSafe(r.rigidbody->velocity_.x)} & unsigned{worldSafe(r.rigidbody->velocity_.y)}) != 0;
}

bool WorldImpl::physicsSafe(BodyRecord& r, const Pose& pose, Vec2 scale, bool shapesToo) {
  bool safe = poseScaleSafe(pose, scale) && velocitySafe(r);
  for (const auto& s : r.slots) {
    if (!safe || !shapesToo) break;
    if (s->removed || s->collider->isDestroyed()) continue;
    const PlacedShape placed = placeShape(s->collider->shape(), scale);
    safe = worldSafe(placed.center.x) && worldSafe(placed.center.y) && worldSafe(placed.halfSize.x) &&
           worldSafe(placed.halfSize.y) && worldSafe(placed.radius);
  }
  if (!safe && !r.refusedUnsafeValues) {
    r.refusedUnsafeValues = true;
    log::error("physics: \"" + r.object->name() +
               "\" has a position, rotation, scale, velocity or collider that is not finite or lies beyond +-1000000; "
               "it takes no part in physics until that changes");
  }
  // Only a check that covered the colliders too clears the refusal (and allows the next error).
  if (safe && shapesToo) r.refusedUnsafeValues = false;
  return safe;
}

void WorldImpl::createFixture(BodyRecord& record, ColliderSlot& slot, Vec2 scale, const Pose& pose) {
  const ColliderShape shape = slot.collider->shape();
  const bool trigger = slot.collider->isTrigger;
  b2Body* body = ensureBody(record, trigger && record.builtType != RigidbodyType2D::Dynamic, pose);
  const PlacedShape placed = placeShape(shape, scale);
  const b2Vec2 center(placed.center.x, placed.center.y);
  const float angle = 0.0f;
  b2PolygonShape box;
  b2CircleShape circle;
  b2FixtureDef def;
  if (placed.kind == ColliderShape::Kind::Circle) {
    circle.m_p = center;
    circle.m_radius = placed.radius;
    def.shape = &circle;
  } else {
    box.SetAsBox(placed.halfSize.x, placed.halfSize.y, center, angle);
    def.shape = &box;
  }
  def.density = trigger && record.builtType == RigidbodyType2D::Static ? 0.0f : 1.0f;
  def.friction = 0.0f;
  def.restitution = 0.0f;
  def.isSensor = trigger;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&slot);
  slot.fixture = body->CreateFixture(&def);
  slot.builtShape = shape;
  slot.builtScale = scale;
  slot.builtTrigger = trigger;
  slot.placed = placed;
}

void WorldImpl::buildPass(bool forQuery) {
  for (size_t i = 0; i < records_.size(); ++i)
    if (!records_[i]->dead && !abandonIfOrphaned(*records_[i])) build(*records_[i], forQuery);
}

void WorldImpl::buildListed() {
  // Records left out of the list have nothing to build; the list keeps the records' order.
  // (The removal pass just checked that their objects are alive, and nothing ran since.)
  for (BodyRecord* r : toBuild_) {
    if (r->dead) continue;
    if (r->unchanged)
      syncBodies(*r, false);
    else
      build(*r, false);
  }
}

void WorldImpl::build(BodyRecord& r, bool forQuery) {
  GameObject& go = *r.object;
  if (go.isDestroyed() || !r.desiredSimulated()) return;
  const RigidbodyType2D type = bodyTypeOf(r);
  if (r.builtType != type) {
    if (r.built()) {
      if (forQuery) return;
      // A new body type: rebuild, keeping the contacts that still touch after the next step.
      for (auto& s : r.slots)
        if (!s->removed) book_.suspectPairsOf(*s);
      destroyBodies(r);
    }
    r.builtType = type;
  }

  const Transform& t = go.transform();
  const uint64_t stamp = t.worldChangeStamp();
  if (!r.seenOnce || stamp != r.seenStamp) {
    // Something along the chain changed: read the world pose and scale again.
    const Vec3 lossy = t.lossyScale();
    r.lastScale = {lossy.x, lossy.y};
    r.seenStamp = stamp;
    r.seenOnce = true;
    r.setPendingPose(poseOf(go));
    r.poseScaleSafe = poseScaleSafe(r.pendingPose, r.lastScale);
  }
  const Pose pose = r.pendingPose;
  const Vec2 scale = r.lastScale;
  if (!r.poseScaleSafe || !velocitySafe(r)) {
    physicsSafe(r, pose, scale, false);  // logs once, and keeps the refusal's state
    return;
  }
  if (r.poseMoved) {
    // The transform moved (game code, a tween, a parent): the bodies jump there.
    b2Vec2 p(pose.position.x, pose.position.y);
    float angle = pose.rotation * kDegToRad;
    if (r.body) r.body->SetTransform(p, angle);
    if (r.sensorBody) r.sensorBody->SetTransform(p, angle);
    r.lastPose = pose;
    r.poseMoved = false;
  }
  if (go.layer() != r.builtLayer) {
    r.builtLayer = go.layer();
    for (auto& s : r.slots)
      if (s->fixture) s->fixture->Refilter();
  }
  for (size_t j = 0; j < r.slots.size(); ++j) {
    ColliderSlot& s = *r.slots[j];
    if (s.removed || s.collider->isDestroyed()) continue;
    if (s.fixture) {
      if (s.collider->isTrigger != s.builtTrigger) continue;  // the next removal pass ends it
      if (scale == s.builtScale && s.collider->shape() == s.builtShape) continue;
      // Queries rebuild only static triggers at once (as they always did); moving bodies wait
      // for the step.
      if (forQuery && !(s.builtTrigger && r.builtType == RigidbodyType2D::Static)) continue;
      // New size, offset or scale: a new fixture; contacts carry on if it still touches.
      book_.suspectPairsOf(s);
      destroyFixture(s);
    }
    // A collider is checked when it is built: any later change of its shape or scale rebuilds it.
    if (!physicsSafe(r, pose, scale, true)) return;
    createFixture(r, s, scale, pose);
  }
  if (type != RigidbodyType2D::Static && !r.body) ensureBody(r, false, pose);  // moves even without colliders
  syncBodies(r, forQuery);
}

[[gnu::always_inline]] inline void WorldImpl::syncBodies(BodyRecord& r, bool forQuery) {
  const RigidbodyType2D type = r.builtType;
  if (r.rigidbody && r.body) {
    Rigidbody2D& rb = *r.rigidbody;
    if (r.body->IsFixedRotation() != rb.fixedRotation) r.body->SetFixedRotation(rb.fixedRotation);
    if (r.body->GetLinearDamping() != rb.drag) r.body->SetLinearDamping(rb.drag);
    if (!forQuery && rb.moveTarget_ && type != RigidbodyType2D::Static) {
      b2Vec2 here = r.body->GetPosition();
      b2Vec2 v((rb.moveTarget_->x - here.x) / Time::kFixedDeltaTime,
               (rb.moveTarget_->y - here.y) / Time::kFixedDeltaTime);
      if (!r.restoreVelocity) {
        b2Vec2 old = r.body->GetLinearVelocity();
        r.savedVelocity = {old.x, old.y};
        r.restoreVelocity = true;
      }
      r.body->SetLinearVelocity(v);
      rb.moveTarget_.reset();
    }
  }
  if (!forQuery) {
    // The sensor body travels with a kinematic body's velocity during the step.
    // (A static object's sensor body sleeps with a zero velocity that nothing changes.)
    if (r.sensorBody && type != RigidbodyType2D::Static)
      r.sensorBody->SetLinearVelocity(r.body ? r.body->GetLinearVelocity() : b2Vec2(0.0f, 0.0f));
    if (r.body) {
      b2Vec2 p = r.body->GetPosition();
      r.stepStartPose = {{p.x, p.y}, r.body->GetAngle()};
    }
  }
}

[[gnu::always_inline]] inline void WorldImpl::writeBack(BodyRecord& r) {
  if (r.dead || !r.body) return;
  if (r.restoreVelocity) {
    b2Vec2 v(r.savedVelocity.x, r.savedVelocity.y);
    r.body->SetLinearVelocity(v);
    if (r.sensorBody) r.sensorBody->SetLinearVelocity(v);
    r.restoreVelocity = false;
  }
  if (r.builtType == RigidbodyType2D::Static) return;
  b2Vec2 p = r.body->GetPosition();
  float angle = r.body->GetAngle();
  if (p.x == r.stepStartPose.position.x && p.y == r.stepStartPose.position.y && angle == r.stepStartPose.rotation)
    return;
  Transform& t = r.object->transform();
  if (!t.parent()) {
    // A root's world values are its local ones: the same values without the chain walks.
    t.setLocalPosition({p.x, p.y, t.localPosition().z});
    if (!r.body->IsFixedRotation()) t.setLocalRotation(angle * kRadToDeg);
    r.lastPose = {{p.x, p.y}, t.localRotation()};
  } else {
    t.setPosition({p.x, p.y, t.position().z});
    if (!r.body->IsFixedRotation()) t.setRotation(angle * kRadToDeg);
    r.lastPose = poseOf(*r.object);
  }
  // The body wrote this change itself: the next step need not read the transform again.
  r.pendingPose = r.lastPose;
  r.poseMoved = false;
  r.poseScaleSafe = poseScaleSafe(r.pendingPose, r.lastScale);
  r.seenStamp = t.worldChangeStamp();
  if (r.sensorBody) r.sensorBody->SetTransform(p, angle);
}

// ---------------------------------------------------------------- step

void WorldImpl::step(Engine& engine) {
  if (!adopted_) adopt(engine);
  compact();
  ++steps_;
  // The last removal pass notes which records are unchanged. That holds for the build pass
  // only if the pass ran no callback (no exits): callbacks may change anything.
  // Objects are only freed between frames or scenes, never during a step: their records need the
  // check (which reads memory the object shares with its watchers) only after the engine freed some.
  const bool checkOrphans = engine.objectsFreedCount() != objectsFreedSeen_ || steps_ == 1;
  objectsFreedSeen_ = engine.objectsFreedCount();
  bool settled = false;
  uint64_t destroysChecked = 0;
  for (int pass = 0; pass < kMaxRemovalPasses && !settled; ++pass) {
    destroysChecked = engine.destroyRequestCount();
    settled = !removalPass(checkOrphans && pass == 0);
  }
  if (settled)
    buildListed();
  else
    buildPass(false);
  callbacks_->setStepping(true);
  world_->Step(engine.time().fixedDeltaTime(), settings_.velocityIterations, settings_.positionIterations);
  callbacks_->setStepping(false);
  // Every record with a body is on the build list of a settled step.
  if (settled) {
    for (BodyRecord* r : toBuild_) writeBack(*r);
  } else {
    for (auto& r : records_) writeBack(*r);
  }
  // A pass that ran no callback took out everything that was going when it began: until the
  // next destroy request, no pair has a side that is going.
  book_.deliverStep(steps_, ContactBook::Watch{&engine, destroysChecked, settled});
}

// ---------------------------------------------------------------- layers

void WorldImpl::ignoreLayerCollision(int a, int b, bool ignore) {
  a = std::clamp(a, 0, 31);
  b = std::clamp(b, 0, 31);
  if (ignore) {
    collisionMask_[static_cast<size_t>(a)] &= ~(1u << b);
    collisionMask_[static_cast<size_t>(b)] &= ~(1u << a);
  } else {
    collisionMask_[static_cast<size_t>(a)] |= 1u << b;
    collisionMask_[static_cast<size_t>(b)] |= 1u << a;
  }
  // Existing contacts are filtered again in the next step (and end there if now ignored).
  for (auto& r : records_)
    for (auto& s : r->slots)
      if (s->fixture) s->fixture->Refilter();
}

bool WorldImpl::layersCollide(int a, int b) const {
  a = std::clamp(a, 0, 31);
  b = std::clamp(b, 0, 31);
  return (collisionMask_[static_cast<size_t>(a)] >> b) & 1u;
}

bool WorldImpl::shouldTouch(const ColliderSlot& a, const ColliderSlot& b, bool sensor) const {
  if (a.record == b.record) return false;  // an object's own colliders never meet
  // Static against static never touches; the internal sensor bodies would otherwise report it.
  if (a.record->builtType == RigidbodyType2D::Static && b.record->builtType == RigidbodyType2D::Static) return false;
  if (!sensor && !layersCollide(a.record->builtLayer, b.record->builtLayer)) return false;
  return true;
}

int WorldImpl::bodyCount() const { return world_->GetBodyCount(); }

}  // namespace pim::physics
