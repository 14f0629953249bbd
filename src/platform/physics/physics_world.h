#pragma once
// The 2D physics system: a Box2D world with zero gravity, stepped in every fixed step of
// 0.02 s game time, after the components' FixedUpdate.
//
//   engine.addSystem(std::make_unique<pim::PhysicsWorld>());   // before loading scenes
//
// Each fixed step: transforms drive the bodies (see Rigidbody2D), the world steps, dynamic
// bodies write their positions back, then the contacts of that step are delivered to every
// component of both objects: OnTriggerEnter2D / OnTriggerExit2D / OnCollisionEnter2D /
// OnCollisionExit2D as they happen, then OnTriggerStay2D for every trigger pair that already
// touched before this step (stay starts on the step after enter). Box2D callbacks only queue;
// the delivery runs after the step, so callbacks may destroy, deactivate or move anything.
// docs/physics.md has the full rules.

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/math.h"

namespace pim {

class Collider2D;

namespace physics {
class WorldImpl;
}

/// The first collider a ray meets.
struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vec2 point{};
  /// Surface normal at the hit (against the ray for a start inside a collider).
  Vec2 normal{};
  float distance = 0;
  explicit operator bool() const { return collider != nullptr; }
};

class PhysicsWorld : public System {
public:
  static constexpr uint32_t kAllLayers = 0xffffffffu;

  struct Settings {
    int velocityIterations = 8;
    int positionIterations = 3;
  };

  PhysicsWorld();
  explicit PhysicsWorld(Settings settings);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  void fixedStep(Engine& engine) override;
  void beforeSceneUnload(Engine& engine) override;

  // ---- queries: triggers included; colliders of objects being destroyed are skipped ----
  // Queries see the objects' current transforms and colliders enabled since the last step.
  // When several colliders qualify, the pick is: the lowest world z (nearest the camera),
  // then the smallest area, then the most recently enabled collider.

  /// The collider at a world point whose object's layer is in `layerMask`, or nullptr.
  /// This is the game's "ray of length 1.5 with zero direction".
  Collider2D* overlapPoint(Vec2 point, uint32_t layerMask = kAllLayers);
  /// Every collider at the point, in pick order.
  std::vector<Collider2D*> overlapPointAll(Vec2 point, uint32_t layerMask = kAllLayers);
  /// The collider overlapping a box (full `size`, turned by `angleDegrees`), or nullptr.
  Collider2D* overlapBox(Vec2 center, Vec2 size, float angleDegrees = 0, uint32_t layerMask = kAllLayers);
  std::vector<Collider2D*> overlapBoxAll(Vec2 center, Vec2 size, float angleDegrees = 0,
                                         uint32_t layerMask = kAllLayers);
  /// The first collider along the ray within `distance`. A collider containing `origin` is hit
  /// at distance 0; a zero direction or distance makes this a point query.
  RaycastHit2D raycast(Vec2 origin, Vec2 direction, float distance = std::numeric_limits<float>::infinity(),
                       uint32_t layerMask = kAllLayers);

  // ---- layer collision matrix (solid pairs only; triggers see every layer) ----
  /// Stops (or restores) collisions between solid colliders on layers a and b (0..31).
  void ignoreLayerCollision(int a, int b, bool ignore = true);
  bool getIgnoreLayerCollision(int a, int b) const;

  // ---- inspection ----
  /// Fixed steps simulated so far.
  uint64_t stepCount() const;
  /// Collider pairs touching now (trigger and solid).
  size_t touchingPairCount() const;
  /// True while the two colliders touch (as delivered: after enter, before exit).
  bool isTouching(const Collider2D& a, const Collider2D& b) const;
  /// Bodies in the Box2D world (internal sensor bodies included).
  int bodyCount() const;

private:
  friend class Collider2D;
  friend class Rigidbody2D;
  std::unique_ptr<physics::WorldImpl> impl_;
};

}  // namespace pim
