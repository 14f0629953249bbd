#pragma once
// The physics body of a scene object. Colliders on the same object move with it.
//
//   Dynamic   — moved by velocity and pushed by solid contacts; its position is written back to
//               the transform after every fixed step. Game code may also set the transform: the
//               body jumps there before the next step (triggers still fire).
//   Kinematic — moved by velocity or MovePosition, or by setting the transform; never pushed.
//   Static    — follows its transform; never moves by itself.
//
// The world has no gravity; `gravityScale` is kept for data but has no effect.

#include <optional>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace pim {

namespace physics {
class WorldImpl;
struct BodyRecord;
}  // namespace physics

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

class Rigidbody2D : public Component {
  PIM_COMPONENT(Rigidbody2D)
public:
  /// Accepted for data written for a world with gravity; the world has none.
  float gravityScale = 0;
  /// When true (the default) contacts never turn the body; applied at the next fixed step.
  bool fixedRotation = true;
  /// Linear damping per second; applied at the next fixed step.
  float drag = 0;

  /// Fields: bodyType ("Dynamic" | "Kinematic" | "Static"), simulated, isKinematic, velocity,
  /// gravityScale, fixedRotation, drag.
  template <class R>
  static void reflect(R& r);

  RigidbodyType2D bodyType() const { return bodyType_; }
  /// Takes effect at the next fixed step; contacts that still touch carry on without new
  /// begin callbacks (a contact no longer possible for the new type ends then).
  void setBodyType(RigidbodyType2D type) { bodyType_ = type; }
  bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }
  /// true → Kinematic, false → Dynamic.
  void setIsKinematic(bool kinematic) { bodyType_ = kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic; }

  bool simulated() const { return simulated_; }
  /// false takes the body and its colliders out of the world at once: every contact ends and
  /// the exit callbacks run before this returns. true puts them back at the next fixed step.
  void setSimulated(bool simulated);

  /// Linear velocity in units per second (kept while not simulated).
  Vec2 velocity() const;
  void setVelocity(Vec2 velocity);

  /// The body's position in the world (the transform's when not simulated).
  Vec2 position() const;
  /// Moves the body to `position` during the next fixed step by a one-step velocity (pushing
  /// dynamic bodies on the way for a kinematic body); the previous velocity returns after
  /// that step. Without a simulated body the transform is moved at once.
  void MovePosition(Vec2 position);

  void Awake() final;
  void OnEnable() final;
  void OnDisable() final;
  void OnDestroy() final;

private:
  friend class physics::WorldImpl;
  friend struct physics::BodyRecord;
  physics::WorldImpl* world_ = nullptr;
  physics::BodyRecord* record_ = nullptr;
  RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
  bool simulated_ = true;
  bool active_ = false;  // between OnEnable and OnDisable
  Vec2 velocity_{};
  std::optional<Vec2> moveTarget_;
};

}  // namespace pim
