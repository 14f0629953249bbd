/*
 * Binds an ObjectRef to an object by storing its pointer, a watch on its life token and the name
 * it went by.
 */
#include "platform/core/object_ref.h"

#include "platform/core/game_object.h"

namespace pim {

ObjectRef::ObjectRef(GameObject* object) { set(object, object ? object->name() : std::string()); }

void ObjectRef::set(GameObject* object, std::string name) {
  object_ = object;
  alive_ = object ? object->lifeToken().watch() : std::weak_ptr<void>();
  name_ = std::move(name);
}

void ObjectRef::reset() { set(nullptr, ""); }

}  // namespace pim
