/*
 * Reaches components by the names in their reflected type information, so callers need no header
 * of the class they talk to. The two lookup functions pick the component, and the call, read and
 * write functions then work on that one alone. Failed lookups in `callPeer` and `setPeerField` go
 * through `logOnce`, which keeps calls repeated each frame from flooding the log.
 */
#include "game/enemies/peer_link.h"

#include <set>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace pim::game {

Component* componentWithField(GameObject* object, std::string_view field) {
  if (!object || object->isDestroyed()) return nullptr;
  // Component order decides: when two live components declare the same name, the earlier one is
  // taken.
  for (auto& c : object->components())
    if (!c->isDestroyed() && c->typeInfo().findField(field)) return c.get();
  return nullptr;
}

Component* componentWithOperation(GameObject* object, std::string_view operation) {
  if (!object || object->isDestroyed()) return nullptr;
  for (auto& c : object->components())
    if (!c->isDestroyed() && c->typeInfo().findOperation(operation)) return c.get();
  return nullptr;
}

void logOnce(const std::string& key, const std::string& message) {
  static std::set<std::string> logged;
  // `insert` reports true only for a key not yet in the set, so a later message under the same key
  // is dropped even if its text differs.
  if (logged.insert(key).second) log::warning(message);
}

bool callPeer(GameObject* object, std::string_view operation, const Json& args, Json* result,
              std::string_view caller) {
  // An object on its way out (a scene being unloaded) is no longer anyone's business.
  if (object && object->isDestroyed()) return false;
  Component* c = componentWithOperation(object, operation);
  if (!c) {
    std::string target = object ? "\"" + object->name() + "\"" : std::string("a missing object");
    logOnce(std::string(caller) + "/" + std::string(operation),
            std::string(caller) + ": cannot call " + std::string(operation) + " on " + target + "; skipped");
    return false;
  }
  FieldContext context;
  // Object names among the arguments are looked up with inactive objects included, so a
  // switched-off object can be passed too.
  context.resolveNow = [c](std::string_view name) { return c->engine().findIncludingInactive(name); };
  Json out;
  std::string error = callOperation(c->typeInfo(), c, operation, args, out, context);
  if (!error.empty()) {
    logOnce(std::string(caller) + "/" + std::string(operation) + "/args",
            std::string(caller) + ": " + std::string(operation) + " refused: " + error);
    return false;
  }
  // `result` is written only on success; after a false return it still holds what the caller put
  // there.
  if (result) *result = out;
  return true;
}

Json peerField(GameObject* object, std::string_view field) {
  Component* c = componentWithField(object, field);
  if (!c) return nullptr;
  Json out;
  getField(c->typeInfo(), c, field, out);
  return out;
}

bool setPeerField(GameObject* object, std::string_view field, const Json& value, std::string_view caller) {
  Component* c = componentWithField(object, field);
  if (!c) {
    std::string target = object ? "\"" + object->name() + "\"" : std::string("a missing object");
    logOnce(std::string(caller) + "/" + std::string(field),
            std::string(caller) + ": " + target + " has no field " + std::string(field) + "; skipped");
    return false;
  }
  FieldContext context;
  context.resolveNow = [c](std::string_view name) { return c->engine().findIncludingInactive(name); };
  // `setField` returns an error text, and an empty one means the value was written.
  return setField(c->typeInfo(), c, field, value, context).empty();
}

}  // namespace pim::game
