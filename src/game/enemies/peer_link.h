#pragma once
// Reaching the components the enemies work with (the hero, stairs, lifts, door openers, the top
// bar, the sound collection) through their reflected fields and operations, by the game's names.
//
// Enemies only read a handful of the hero's flags and call a few of his operations; going
// through the reflection keeps the enemies independent of how those components are put together
// and lets tests stand in a small fixture that declares the same names. A `PeerLink` binds once
// (when the enemy starts) and keeps the field and operation entries, so a frame's reads are a
// pointer call each, not a name search.

#include <array>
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

/// Resolves reference names among the objects of `c`'s engine (inactive ones included).
FieldContext peerContext(Component& c);

/// A component found by a marker field, with `N` field names and `M` operation names looked up
/// once at bind time.
template <size_t N, size_t M>
class PeerLink {
public:
  PeerLink(std::array<const char*, N> fields, std::array<const char*, M> operations)
      : fieldNames_(fields), operationNames_(operations) {}

  /// Binds to the first component of `object` that declares the first field name. Returns false
  /// (and leaves the link empty) when there is none.
  bool bind(GameObject* object) {
    reset();
    Component* c = componentWithField(object, fieldNames_[0]);
    if (!c) return false;
    component_ = c;
    alive_ = c->lifeToken().watch();
    const TypeInfo& type = c->typeInfo();
    for (size_t i = 0; i < N; ++i) fields_[i] = type.findField(fieldNames_[i]);
    for (size_t i = 0; i < M; ++i) operations_[i] = type.findOperation(operationNames_[i]);
    return true;
  }
  void reset() {
    component_ = nullptr;
    alive_.reset();
    fields_.fill(nullptr);
    operations_.fill(nullptr);
  }
  Component* component() const { return alive_.expired() ? nullptr : component_; }
  GameObject* object() const { return component() ? &component_->gameObject() : nullptr; }
  explicit operator bool() const { return component() != nullptr; }

  Json get(size_t field) const {
    Component* c = component();
    if (!c || !fields_[field]) return nullptr;
    return fields_[field]->get(c);
  }
  bool getBool(size_t field) const {
    Json v = get(field);
    return v.is_boolean() && v.get<bool>();
  }
  float getFloat(size_t field) const {
    Json v = get(field);
    return v.is_number() ? v.get<float>() : 0.0f;
  }
  std::string getString(size_t field) const {
    Json v = get(field);
    return v.is_string() ? v.get<std::string>() : std::string();
  }
  bool set(size_t field, const Json& value) const {
    Component* c = component();
    if (!c || !fields_[field]) return false;
    FieldContext context = peerContext(*c);
    return fields_[field]->set(c, value, context).empty();
  }
  /// Calls an operation; `result` gets its value. False when the link or the operation is missing.
  bool call(size_t operation, const Json& args, Json* result = nullptr) const {
    Component* c = component();
    if (!c || !operations_[operation]) return false;
    FieldContext context = peerContext(*c);
    Json out;
    std::string error = operations_[operation]->call(c, args, out, context);
    if (result) *result = out;
    return error.empty();
  }
  bool hasOperation(size_t operation) const { return component() && operations_[operation]; }
  const char* operationName(size_t operation) const { return operationNames_[operation]; }

private:
  std::array<const char*, N> fieldNames_;
  std::array<const char*, M> operationNames_;
  std::array<const FieldInfo*, N> fields_{};
  std::array<const OperationInfo*, M> operations_{};
  Component* component_ = nullptr;
  std::weak_ptr<void> alive_;
};

/// Logs `message` once per key for the whole run (missing objects are reported, not repeated).
void logOnce(const std::string& key, const std::string& message);

}  // namespace pim::game
