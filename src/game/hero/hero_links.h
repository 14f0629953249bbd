#pragma once
// How the hero reaches level objects whose components live in other files or in folders above
// this one (passages, the target, the detective, the well-done badge, mini-game windows, the
// sound board): by component type name through the reflected operations and fields, so a scene
// that lacks an object, or a component still being written, costs one log line and no crash.
//
// Every failure is logged once per (component, operation) and level, naming what was missing;
// later calls of the same kind stay silent until the next level starts (`resetWarnings`).

#include <string>
#include <string_view>

#include "platform/core/engine.h"

namespace pim::game::links {

/// Calls `type.operation(args)` on `object`. Returns true when the call happened; `result`
/// receives the return value.
bool call(pim::GameObject* object, std::string_view type, std::string_view operation,
          const pim::Json& args = pim::Json::array(), pim::Json* result = nullptr);

/// Same, on the active object named `objectName`.
bool callNamed(pim::Engine& engine, std::string_view objectName, std::string_view type, std::string_view operation,
               const pim::Json& args = pim::Json::array(), pim::Json* result = nullptr);

/// Reads the reflected field `type.field` of `object`; null when the object, the component or the
/// field is missing (logged once).
pim::Json field(pim::GameObject* object, std::string_view type, std::string_view field);
bool boolField(pim::GameObject* object, std::string_view type, std::string_view name, bool fallback = false);
int intField(pim::GameObject* object, std::string_view type, std::string_view name, int fallback = 0);
std::string stringField(pim::GameObject* object, std::string_view type, std::string_view name,
                        std::string_view fallback = "");
/// The object an object-reference field names (found by that name, inactive included).
pim::GameObject* objectField(pim::GameObject* object, std::string_view type, std::string_view name);
/// Writes a reflected field; logged once when it cannot be written.
bool setField(pim::GameObject* object, std::string_view type, std::string_view name, const pim::Json& value);

/// Whether `object` carries a component of that registered type name.
bool has(pim::GameObject* object, std::string_view type);

/// One log line per distinct `key` until the next `resetWarnings`.
void warnOnce(std::string_view key, std::string_view message);
/// Forgets what was reported; the hero calls it when a level starts, so each level names what
/// it lacks once.
void resetWarnings();

/// Spawns the resource (prefab) `name` at `position`; a missing resource is logged once.
pim::GameObject* spawn(pim::Engine& engine, std::string_view name, pim::Vec3 position);

}  // namespace pim::game::links
