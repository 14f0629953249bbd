// Point, box and ray queries of the world. Each query first brings the bodies up to date with
// the transforms and builds colliders enabled since the last step, so that game code sees
// what it just set up.

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include <box2d/b2_body.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

#include "platform/core/game_object.h"
#include "platform/physics/detail/world_impl.h"

namespace pim::physics {
namespace {

// Answers point, box and ray queries in two stages. Box2D callbacks collect the ColliderSlots
// behind the reported fixtures, and WorldImpl then drops those that fail usableInQuery. The
// overlap queries order the rest with sortByPick, so the front element is the preferred pick. A
// ray first asks overlapPointAll about its origin and casts only when nothing is there. The query
// pass of buildPass must run before Box2D is asked, or the answers would reflect outdated bodies.
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
// Rays without a length stop here (far beyond any level).
constexpr float kLongestRay = 1.0e5f;

// Requires the fixture's user data to hold the address of a live ColliderSlot, since the cast
// cannot check it.
ColliderSlot& slotOf(b2Fixture* fixture) { return *reinterpret_cast<ColliderSlot*>(fixture->GetUserData().pointer); }

class PointQuery : public b2QueryCallback {
public:
  explicit PointQuery(b2Vec2 point) : point_(point) {}
  bool ReportFixture(b2Fixture* fixture) override {
    // QueryAABB reports by bounding box only, so the exact shape test happens here.
    if (fixture->TestPoint(point_)) found.push_back(&slotOf(fixture));
    return true;
  }
  std::vector<ColliderSlot*> found;

private:
  b2Vec2 point_;
};

class ShapeQuery : public b2QueryCallback {
public:
  ShapeQuery(const b2Shape& shape, const b2Transform& xf) : shape_(shape), xf_(xf) {}
  bool ReportFixture(b2Fixture* fixture) override {
    if (b2TestOverlap(&shape_, 0, fixture->GetShape(), 0, xf_, fixture->GetBody()->GetTransform()))
      found.push_back(&slotOf(fixture));
    return true;
  }
  std::vector<ColliderSlot*> found;

private:
  // Held by reference, so the shape must outlive the query object.
  const b2Shape& shape_;
  b2Transform xf_;
};

class ClosestRay : public b2RayCastCallback {
public:
  explicit ClosestRay(std::function<bool(const ColliderSlot&)> accept) : accept_(std::move(accept)) {}
  float ReportFixture(b2Fixture* fixture, const b2Vec2& at, const b2Vec2& surfaceNormal, float fraction) override {
    ColliderSlot& slot = slotOf(fixture);
    if (!accept_(slot)) return -1.0f;  // ignore and go on
    // Fixtures arrive in no distance order, so the nearest one so far is tracked here.
    if (fraction <= best_) {
      best_ = fraction;
      hit = &slot;
      point = {at.x, at.y};
      normal = {surfaceNormal.x, surfaceNormal.y};
    }
    return fraction;  // only nearer hits from now on
  }
  ColliderSlot* hit = nullptr;
  Vec2 point{};
  Vec2 normal{};
  // Ray fractions lie between 0 and 1, so starting at 2 lets the first accepted hit win.
  float best_ = 2.0f;

private:
  std::function<bool(const ColliderSlot&)> accept_;
};

}  // namespace

bool WorldImpl::usableInQuery(const ColliderSlot& slot, uint32_t layerMask) const {
  // Comes first so that a removed slot's collider is never dereferenced.
  if (slot.removed || !slot.fixture) return false;
  const Collider2D& c = *slot.collider;
  const GameObject& go = c.gameObject();
  if (c.isDestroyed() || go.isDestroyed() || !go.activeInHierarchy() || !c.enabled()) return false;
  // Bit n of the mask admits layer n: mask 0b100 accepts layer 2 only, and mask 0 accepts nothing.
  return (layerMask >> go.layer()) & 1u;
}

void WorldImpl::sortByPick(std::vector<ColliderSlot*>& slots) const {
  struct Candidate {
    ColliderSlot* slot;
    float z;
    float area;
  };
  std::vector<Candidate> candidates;
  candidates.reserve(slots.size());
  // Depth and area are read once per slot, so the comparator works on fixed values. With equal z,
  // a collider of area 1 sorts before one of area 4.
  for (ColliderSlot* s : slots) candidates.push_back({s, s->collider->transform().position().z, s->placed.area()});
  // Nearest the camera, then the smallest (the most specific), then the latest enabled.
  std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
    if (a.z != b.z) return a.z < b.z;
    if (a.area != b.area) return a.area < b.area;
    return a.slot->serial > b.slot->serial;
  });
  for (size_t i = 0; i < slots.size(); ++i) slots[i] = candidates[i].slot;
}

std::vector<Collider2D*> WorldImpl::overlapPointAll(Vec2 point, uint32_t layerMask) {
  buildPass(true);
  PointQuery query({point.x, point.y});
  b2AABB box;
  box.lowerBound.Set(point.x - 0.001f, point.y - 0.001f);
  box.upperBound.Set(point.x + 0.001f, point.y + 0.001f);
  world_->QueryAABB(&query, box);
  // Filtering precedes sorting because sortByPick follows each slot's collider to its transform.
  std::erase_if(query.found, [&](ColliderSlot* s) { return !usableInQuery(*s, layerMask); });
  sortByPick(query.found);
  std::vector<Collider2D*> out;
  out.reserve(query.found.size());
  for (ColliderSlot* s : query.found) out.push_back(s->collider);
  return out;
}

std::vector<Collider2D*> WorldImpl::overlapBoxAll(Vec2 center, Vec2 size, float angleDegrees, uint32_t layerMask) {
  buildPass(true);
  b2PolygonShape shape;
  // SetAsBox takes half extents, so size (2, -4) becomes 1 by 2; the minimum keeps a zero size
  // from making a degenerate polygon.
  shape.SetAsBox(std::max(kMinimumExtent, std::fabs(size.x) * 0.5f),
                 std::max(kMinimumExtent, std::fabs(size.y) * 0.5f));
  b2Transform xf(b2Vec2(center.x, center.y), b2Rot(angleDegrees * kDegToRad));
  b2AABB box;
  shape.ComputeAABB(&box, xf, 0);
  ShapeQuery query(shape, xf);
  world_->QueryAABB(&query, box);
  std::erase_if(query.found, [&](ColliderSlot* s) { return !usableInQuery(*s, layerMask); });
  sortByPick(query.found);
  std::vector<Collider2D*> out;
  for (ColliderSlot* s : query.found) out.push_back(s->collider);
  return out;
}

RaycastHit2D WorldImpl::raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask) {
  RaycastHit2D hit;
  const float length = direction.length();
  // Written as negated comparisons so that NaN also lands in this branch.
  if (!(length > 1e-6f) || !(distance > 0.0f)) {
    // No direction: the collider at the point, as the game's zero-length pick expects.
    auto at = overlapPointAll(origin, layerMask);
    if (!at.empty()) hit = {at.front(), origin, {}, 0.0f};
    return hit;
  }
  const Vec2 unit = direction / length;
  auto inside = overlapPointAll(origin, layerMask);  // also brings the world up to date
  // Box2D's ray cast skips solid shapes that contain the start point, so they are answered here,
  // with distance 0 and a normal facing back along the ray.
  if (!inside.empty()) return {inside.front(), origin, -unit, 0.0f};
  const float reach = std::isfinite(distance) ? distance : kLongestRay;
  ClosestRay ray([&](const ColliderSlot& s) { return usableInQuery(s, layerMask); });
  const Vec2 end = origin + unit * reach;
  world_->RayCast(&ray, {origin.x, origin.y}, {end.x, end.y});
  // The fraction is relative to reach: direction (3, 4) with distance 10 ends at origin + (6, 8),
  // and a hit at fraction 0.25 gives distance 2.5.
  if (ray.hit) hit = {ray.hit->collider, ray.point, ray.normal, ray.best_ * reach};
  return hit;
}

}  // namespace pim::physics
