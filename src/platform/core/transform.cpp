/*
 * Keeps a tree of 2D-rotated transforms and converts between local and world space by walking
 * parent links. World values are computed on each request from the local ones, so moving a parent
 * needs no update of its children. World setters work backwards, storing the local value that
 * gives the requested result under the current parent.
 */
#include "platform/core/transform.h"

#include <cmath>
#include <numbers>

#include "platform/core/game_object.h"

namespace pim {
namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

// Local → parent space: scale, then rotate about z, then translate.
Vec3 applyLocal(const Transform& t, Vec3 p) {
  // With scale 2, rotation 90 and position (5, 0), the point (1, 0) becomes (2, 0), then (0, 2),
  // then (5, 2).
  Vec3 s = t.localScale();
  float x = p.x * s.x, y = p.y * s.y;
  float r = t.localRotation() * kDegToRad;
  float c = std::cos(r), sn = std::sin(r);
  Vec3 lp = t.localPosition();
  return {lp.x + x * c - y * sn, lp.y + x * sn + y * c, lp.z + p.z * s.z};
}

Vec3 invertLocal(const Transform& t, Vec3 p) {
  Vec3 lp = t.localPosition();
  float x = p.x - lp.x, y = p.y - lp.y;
  float r = -t.localRotation() * kDegToRad;
  float c = std::cos(r), sn = std::sin(r);
  float rx = x * c - y * sn, ry = x * sn + y * c;
  Vec3 s = t.localScale();
  // A zero scale flattens its axis, so the original coordinate is lost and 0 stands in for it.
  auto safeDiv = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
  return {safeDiv(rx, s.x), safeDiv(ry, s.y), safeDiv(p.z - lp.z, s.z)};
}

}  // namespace

Vec3 Transform::transformPoint(Vec3 local) const {
  Vec3 p = local;
  for (const Transform* t = this; t; t = t->parent_) p = applyLocal(*t, p);
  return p;
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
  // Undo the chain from the root down.
  std::vector<const Transform*> chain;
  for (const Transform* t = this; t; t = t->parent_) chain.push_back(t);
  Vec3 p = world;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) p = invertLocal(**it, p);
  return p;
}

void Transform::touch() {
  // One game thread: a plain counter is enough.
  static uint64_t counter = 0;
  // Only this transform gets a new stamp; its descendants keep theirs although their world
  // placement may change too.
  stamp_ = ++counter;
}

Vec3 Transform::position() const { return parent_ ? parent_->transformPoint(localPosition_) : localPosition_; }

void Transform::setPosition(Vec3 world) {
  localPosition_ = parent_ ? parent_->inverseTransformPoint(world) : world;
  touch();
}

float Transform::rotation() const {
  float r = localRotation_;
  for (const Transform* t = parent_; t; t = t->parent_) r += t->localRotation_;
  return r;
}

void Transform::setRotation(float degrees) {
  localRotation_ = degrees - (parent_ ? parent_->rotation() : 0.0f);
  touch();
}

// Multiplies scales axis by axis and ignores rotations between the levels.
Vec3 Transform::lossyScale() const {
  Vec3 s = localScale_;
  for (const Transform* t = parent_; t; t = t->parent_) s = {s.x * t->localScale_.x, s.y * t->localScale_.y, s.z * t->localScale_.z};
  return s;
}

bool Transform::isChildOf(const Transform& ancestor) const {
  for (const Transform* t = parent_; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

bool Transform::setParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return true;
  // Refuses itself or a descendant as parent, since a cycle would make every walk up the parents
  // endless.
  if (parent == this || (parent && parent->isChildOf(*this))) return false;
  // World values must be read before the links change, as they depend on the old parent.
  Vec3 worldPos = position();
  float worldRot = rotation();
  Vec3 worldScale = lossyScale();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  touch();
  if (worldPositionStays) {
    setPosition(worldPos);
    setRotation(worldRot);
    Vec3 ps = parent_ ? parent_->lossyScale() : Vec3{1, 1, 1};
    auto safeDiv = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    // World scale 6 under a parent of scale 3 gives local scale 2.
    localScale_ = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)};
    touch();
  }
  // Runs after relinking so the active state follows the new parent; a root counts as having an
  // active one.
  owner_.refreshActive(parent_ ? parent_->owner_.activeInHierarchy() : true);
  return true;
}

Transform* Transform::find(std::string_view path) const {
  if (path.empty()) return nullptr;
  size_t slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  for (Transform* c : children_) {
    if (c->owner_.name() != head) continue;
    if (slash == std::string_view::npos) return c;
    // When the rest of the path is not found here, the search goes on to later siblings of the
    // same name.
    if (Transform* deeper = c->find(path.substr(slash + 1))) return deeper;
  }
  return nullptr;
}

// Starts with the root's own name, whereas find() starts at the children of the transform it is
// called on.
std::string Transform::path() const {
  std::string p = owner_.name();
  for (const Transform* t = parent_; t; t = t->parent_) p = t->owner_.name() + "/" + p;
  return p;
}

}  // namespace pim
