/*
 * Connects a scene object's body settings to the Box2D body that the physics world builds for it.
 * Awake registers the component, and the enable, disable, simulated and destroy paths tell the
 * world when the body must go. Velocity and position come from the live body while there is one,
 * otherwise from the stored velocity and the transform. Type changes and move targets are only
 * recorded here, for the next fixed step to apply.
 */
#include "platform/physics/rigidbody_2d.h"

#include <box2d/b2_body.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/detail/world_impl.h"
#include "platform/physics/physics_world.h"

namespace pim {
namespace {

const std::pair<const char*, RigidbodyType2D> kBodyTypes[] = {
    {"Dynamic", RigidbodyType2D::Dynamic},
    {"Kinematic", RigidbodyType2D::Kinematic},
    {"Static", RigidbodyType2D::Static},
};

}  // namespace

template <class R>
void Rigidbody2D::reflect(R& r) {
  r.property(
      "bodyType", "enum",
      [](const Rigidbody2D& b) -> Json {
        for (auto& [name, type] : kBodyTypes)
          if (type == b.bodyType()) return name;
        // Reached only for a value outside the table; it becomes JSON null.
        return nullptr;
      },
      [](Rigidbody2D& b, const Json& v) -> std::string {
        if (!v.is_string())
          return "expected \"Dynamic\", \"Kinematic\" or \"Static\", got " + std::string(v.type_name());
        for (auto& [name, type] : kBodyTypes)
          if (v.get<std::string>() == name) {
            b.setBodyType(type);
            return "";
          }
        return "unknown body type \"" + v.get<std::string>() + "\" (Dynamic, Kinematic or Static)";
      });
  r.property(
      "simulated", "bool", [](const Rigidbody2D& b) -> Json { return b.simulated(); },
      [](Rigidbody2D& b, const Json& v) -> std::string {
        if (!v.is_boolean()) return typeMismatch("bool", v);
        b.setSimulated(v.get<bool>());
        return "";
      });
  r.property(
      "isKinematic", "bool", [](const Rigidbody2D& b) -> Json { return b.isKinematic(); },
      [](Rigidbody2D& b, const Json& v) -> std::string {
        if (!v.is_boolean()) return typeMismatch("bool", v);
        // Writes the same member as bodyType, so whichever property is applied later wins. False
        // also turns a Static body into a Dynamic one.
        b.setIsKinematic(v.get<bool>());
        return "";
      });
  r.property(
      "velocity", "vec2", [](const Rigidbody2D& b) -> Json { return FieldCodec<Vec2>::toJson(b.velocity()); },
      [](Rigidbody2D& b, const Json& v) -> std::string {
        Vec2 value;
        FieldContext none;
        std::string err = FieldCodec<Vec2>::fromJson(value, v, none);
        // The body is touched only after the whole value has parsed, so a bad vector leaves the
        // old velocity.
        if (err.empty()) b.setVelocity(value);
        return err;
      });
  r.field("gravityScale", &Rigidbody2D::gravityScale);
  r.field("fixedRotation", &Rigidbody2D::fixedRotation);
  r.field("drag", &Rigidbody2D::drag);
}

PIM_REGISTER_COMPONENT(Rigidbody2D)

void Rigidbody2D::setSimulated(bool simulated) {
  if (simulated_ == simulated) return;
  simulated_ = simulated;
  // The flag is already false here, so an exit callback that calls setSimulated(false) again
  // returns at the first check. Switching to true only sets the flag.
  if (!simulated && world_) world_->rigidbodyLeftSimulation(*this);
}

namespace {

// The Box2D body while the world has built one (game code asks for velocities every step, so
// these read the body here rather than through the world).
b2Body* liveBody(const physics::WorldImpl* world, const physics::BodyRecord* record) {
  // Null until a record exists and its body is built; callers then fall back to their stored
  // values.
  return world && record ? record->body : nullptr;
}

}  // namespace

Vec2 Rigidbody2D::velocity() const {
  if (const b2Body* body = liveBody(world_, record_)) {
    const b2Vec2 v = body->GetLinearVelocity();
    return {v.x, v.y};
  }
  return velocity_;
}

void Rigidbody2D::setVelocity(Vec2 velocity) {
  // The copy is stored even with a live body, so a value remains to read once that body is gone.
  velocity_ = velocity;
  if (b2Body* body = liveBody(world_, record_)) body->SetLinearVelocity({velocity.x, velocity.y});
}

Vec2 Rigidbody2D::position() const {
  if (const b2Body* body = liveBody(world_, record_)) {
    const b2Vec2 p = body->GetPosition();
    return {p.x, p.y};
  }
  return transform().position().xy();
}

void Rigidbody2D::MovePosition(Vec2 position) {
  // A Static body never travels by velocity, so it takes the direct path below even when it is
  // live.
  if (bodyType_ != RigidbodyType2D::Static && liveBody(world_, record_)) {
    moveTarget_ = position;  // the next step travels there
    return;
  }
  // Drops a target left from an earlier call, which would otherwise compete with the position set
  // now.
  moveTarget_.reset();
  // Physics is 2D, so the depth is carried over: moving to (3, 4) at z = -1 gives (3, 4, -1).
  transform().setPosition({position.x, position.y, transform().position().z});
}

void Rigidbody2D::Awake() {
  if (auto* world = engine().system<PhysicsWorld>()) world->impl_->rigidbodyAwake(*this);
}

void Rigidbody2D::OnEnable() { active_ = true; }

void Rigidbody2D::OnDisable() {
  active_ = false;
  if (world_) world_->rigidbodyLeftSimulation(*this);
}

void Rigidbody2D::OnDestroy() {
  if (world_) world_->rigidbodyDestroyed(*this);
}

}  // namespace pim
