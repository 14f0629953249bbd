#include "platform/physics/rigidbody_2d.h"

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
        b.setIsKinematic(v.get<bool>());
        return "";
      });
  r.property(
      "velocity", "vec2", [](const Rigidbody2D& b) -> Json { return FieldCodec<Vec2>::toJson(b.velocity()); },
      [](Rigidbody2D& b, const Json& v) -> std::string {
        Vec2 value;
        FieldContext none;
        std::string err = FieldCodec<Vec2>::fromJson(value, v, none);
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
  if (!simulated && world_) world_->rigidbodyLeftSimulation(*this);
}

Vec2 Rigidbody2D::velocity() const { return world_ ? world_->velocityOf(*this) : velocity_; }

void Rigidbody2D::setVelocity(Vec2 velocity) {
  if (world_)
    world_->setVelocity(*this, velocity);
  else
    velocity_ = velocity;
}

Vec2 Rigidbody2D::position() const {
  Vec2 p;
  if (world_ && world_->bodyPosition(*this, p)) return p;
  return transform().position().xy();
}

void Rigidbody2D::MovePosition(Vec2 position) {
  Vec2 here;
  if (world_ && bodyType_ != RigidbodyType2D::Static && world_->bodyPosition(*this, here)) {
    moveTarget_ = position;  // the next step travels there
    return;
  }
  moveTarget_.reset();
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
