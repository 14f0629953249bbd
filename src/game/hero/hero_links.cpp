/*
 * Lets hero code use components it knows only by registered type name, going through reflected
 * operations and fields. callNamed looks up an object and hands it to call; the typed readers all
 * go through field and swap an unusable value for the caller's fallback. Failures become a false,
 * null or fallback result, and most also leave a warning. The warnings share one set of keys, so a
 * repeated failure stays quiet until resetWarnings empties it.
 */
#include "game/hero/hero_links.h"

#include <optional>
#include <set>

#include "platform/core/log.h"

namespace pim::game::links {

namespace {
// The set lives as long as the process, not the level, which is why resetWarnings has to be called
// for a new level to report again.
std::set<std::string>& warned() {
  static std::set<std::string> keys;
  return keys;
}

std::string key(std::string_view type, std::string_view what) { return std::string(type) + "." + std::string(what); }
}  // namespace

// insert reports whether the key was new, so only the first message under a key is logged; later
// ones are dropped even if their text differs.
void warnOnce(std::string_view k, std::string_view message) {
  if (warned().insert(std::string(k)).second) pim::log::warning(message);
}

void resetWarnings() { warned().clear(); }

bool has(pim::GameObject* object, std::string_view type) {
  return object != nullptr && object->getComponent(type) != nullptr;
}

// The reflection call returns an empty string on success and the reason otherwise. The key leaves
// out the object, so two objects failing the same operation produce one line between them.
bool call(pim::GameObject* object, std::string_view type, std::string_view operation, const pim::Json& args,
          pim::Json* result) {
  std::string why = pim::callComponentOperation(object, type, operation, args, result);
  if (why.empty()) return true;
  warnOnce(key(type, operation), "hero: skipped " + key(type, operation) + ": " + why);
  return false;
}

bool callNamed(pim::Engine& engine, std::string_view objectName, std::string_view type, std::string_view operation,
               const pim::Json& args, pim::Json* result) {
  // Handled before call so that the warning can name the absent object; the "@name" suffix gives
  // each absent object its own line.
  pim::GameObject* object = engine.find(objectName);
  if (object == nullptr) {
    warnOnce(key(type, operation) + "@" + std::string(objectName),
             "hero: skipped " + key(type, operation) + ": the scene has no object \"" + std::string(objectName) + "\"");
    return false;
  }
  return call(object, type, operation, args, result);
}

// A null object gives null without a log line, while an absent component or field is logged.
// Callers see the same JSON null in all three cases.
pim::Json field(pim::GameObject* object, std::string_view type, std::string_view name) {
  if (object == nullptr) return nullptr;
  pim::Component* c = object->getComponent(type);
  if (c == nullptr) {
    warnOnce(key(type, name) + "@" + object->name(),
             "hero: \"" + object->name() + "\" has no " + std::string(type) + " to read " + std::string(name) + " from");
    return nullptr;
  }
  pim::Json out;
  if (!pim::getField(c->typeInfo(), c, name, out)) {
    warnOnce(key(type, name), "hero: " + std::string(type) + " has no field " + std::string(name));
    return nullptr;
  }
  return out;
}

bool boolField(pim::GameObject* object, std::string_view type, std::string_view name, bool fallback) {
  pim::Json v = field(object, type, name);
  return v.is_boolean() ? v.get<bool>() : fallback;
}

// Accepts any JSON number, so a fractional field is converted to int instead of falling back.
int intField(pim::GameObject* object, std::string_view type, std::string_view name, int fallback) {
  pim::Json v = field(object, type, name);
  return v.is_number() ? v.get<int>() : fallback;
}

std::string stringField(pim::GameObject* object, std::string_view type, std::string_view name,
                        std::string_view fallback) {
  pim::Json v = field(object, type, name);
  return v.is_string() ? v.get<std::string>() : std::string(fallback);
}

// The field holds a name, not a pointer, so the object is looked up afresh on each call.
pim::GameObject* objectField(pim::GameObject* object, std::string_view type, std::string_view name) {
  pim::Json v = field(object, type, name);
  if (!v.is_string() || object == nullptr) return nullptr;
  return object->engine().findIncludingInactive(v.get<std::string>());
}

bool setField(pim::GameObject* object, std::string_view type, std::string_view name, const pim::Json& value) {
  if (object == nullptr) return false;
  pim::Component* c = object->getComponent(type);
  if (c == nullptr) {
    // The "=" in the key keeps failed writes apart from failed reads of the same field, so each
    // gets its own line.
    warnOnce(key(type, name) + "=@" + object->name(),
             "hero: \"" + object->name() + "\" has no " + std::string(type) + " to set " + std::string(name) + " on");
    return false;
  }
  pim::Engine& engine = object->engine();
  // Gives the field writer a way to turn an object name into an object, inactive ones included.
  pim::FieldContext context{[&engine](std::string_view n) { return engine.findIncludingInactive(n); }, nullptr};
  std::string why = pim::setField(c->typeInfo(), c, name, value, context);
  if (!why.empty()) {
    warnOnce(key(type, name) + "=", "hero: could not set " + key(type, name) + ": " + why);
    return false;
  }
  return true;
}

// Returns null on failure, so callers must check. The log uses the loader's own error when there
// is one.
pim::GameObject* spawn(pim::Engine& engine, std::string_view name, pim::Vec3 position) {
  std::optional<pim::LoadError> error;
  pim::GameObject* go = engine.instantiate(name, position, nullptr, error);
  if (go == nullptr)
    warnOnce("spawn." + std::string(name), "hero: cannot spawn \"" + std::string(name) + "\": " +
                                               (error ? error->describe() : std::string("unknown resource")));
  return go;
}

}  // namespace pim::game::links
