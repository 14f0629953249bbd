#pragma once
// Calls from the enemies to level objects by their reflected field and operation names: stairs,
// lifts and door openers the detective uses, the top bar's alarm box, the sound collection and
// the flying money. A missing object or operation is logged once per caller and skipped, so a
// level without one of them still plays.

#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"

namespace pim::game {

/// The first live component of `object` whose type declares `field` (nullptr when none).
Component* componentWithField(GameObject* object, std::string_view field);
/// The first live component of `object` whose type declares the operation `operation`.
Component* componentWithOperation(GameObject* object, std::string_view operation);

/// Calls `operation` on the first component of `object` that has it. When the object or the
/// operation is missing it writes one log line per (caller, operation) and returns false.
bool callPeer(GameObject* object, std::string_view operation, const Json& args, Json* result,
              std::string_view caller);

/// Reads a field of the first component of `object` that declares it; null when none.
Json peerField(GameObject* object, std::string_view field);
/// Writes such a field; false (and one log line per caller and field) when it cannot.
bool setPeerField(GameObject* object, std::string_view field, const Json& value, std::string_view caller);

/// Logs `message` once per key for the whole run (missing objects are reported, not repeated).
void logOnce(const std::string& key, const std::string& message);

}  // namespace pim::game
